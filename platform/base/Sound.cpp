#include "platform/base/Sound.h"

#include "platform/base/QtBytes.h"
#include "platform/base/Resources.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <alsa/error.h>
#include <canberra.h>

namespace {

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// The process's libcanberra context once it is open, else nullptr. It is never destroyed:
// its driver's playing threads may outlive a cancel, and destroying the context unloads
// the driver under them.
ca_context*& OpenContext()
{
    static ca_context* context = nullptr;
    return context;
}

// The context, opened on first use.
ca_context* Context()
{
    ca_context*& context = OpenContext();
    if (context)
        return context;
    // ALSA writes its own complaints (no card, unknown device) to stderr; a missing
    // sound device is no error here.
    snd_lib_error_set_handler(&Quiet);
    ca_context* c = nullptr;
    if (ca_context_create(&c) != CA_SUCCESS)
        return nullptr;
    ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "Kelvane", nullptr);
    if (ca_context_open(c) != CA_SUCCESS) {
        ca_context_destroy(c);
        return nullptr;
    }
    context = c;
    return context;
}

// libcanberra, through whichever driver it finds (ALSA on a plain install). Every sound of the process plays under one id, so
// cancelling that id stops whatever is still playing.
class TCanberraOutput final : public TSoundOutput {
public:
    // Nothing plays before the context is open: stopping does not open it.
    void Stop() override
    {
        if (ca_context* c = OpenContext())
            ca_context_cancel(c, SoundId);
    }

    bool Start(const QString& fileName) override
    {
        ca_context* c = Context();
        if (!c)
            return false;
        const QByteArray path = QFile::encodeName(fileName);
        return ca_context_play(c, SoundId, CA_PROP_MEDIA_FILENAME, path.constData(), nullptr) == CA_SUCCESS;
    }

private:
    static constexpr uint32_t SoundId = 1;
};

std::unique_ptr<TSoundOutput>& Output()
{
    static std::unique_ptr<TSoundOutput> output;
    if (!output)
        output = std::make_unique<TCanberraOutput>();
    return output;
}

// Copies of sound resources, written once per name; removed when the process ends.
QTemporaryDir* ResourceCopies()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir)
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kelvane-sounds-XXXXXX"));
    return dir->isValid() ? dir.get() : nullptr;
}
}  // namespace

void SetSoundOutput(std::unique_ptr<TSoundOutput> output)
{
    Output() = std::move(output);
}

void StopSound()
{
    Output()->Stop();
}

TUnitEntry SoundUnit()
{
    return {"Sound", nullptr, StopSound};
}

bool PlaySoundFile(const QString& fileName)
{
    TSoundOutput& output = *Output();
    output.Stop();
    return output.Start(fileName);
}

bool PlaySoundResource(const QString& name)
{
    if (!ResourceExists(ResourceType::Wave, name))
        return false;
    QTemporaryDir* dir = ResourceCopies();
    if (!dir)
        return false;
    // Resource names may hold any character: the copy is named by a hash of the name.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(name.toUpper().toUtf8(), QCryptographicHash::Sha1).toHex());
    const QString path = dir->filePath(hash + QStringLiteral(".wav"));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        const QByteArray data = ToQByteArray(LoadResource(ResourceType::Wave, name));
        if (f.write(data) != data.size()) {
            f.close();
            f.remove();
            return false;
        }
    }
    return PlaySoundFile(path);
}
