#include "platform/base/Sound.h"

#include "platform/base/QtBytes.h"
#include "platform/base/Resources.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {
struct TPlayer {
    QString Program = QStringLiteral("aplay");
    QStringList Arguments{QStringLiteral("-q")};
};

TPlayer& Player()
{
    static TPlayer player;
    return player;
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

void SetSoundPlayer(const QString& program, const std::vector<QString>& arguments)
{
    Player() = {program, QStringList(arguments.begin(), arguments.end())};
}

bool PlaySoundFile(const QString& fileName)
{
    const TPlayer& p = Player();
    QString program = p.Program;
    if (!program.contains(u'/'))
        program = QStandardPaths::findExecutable(program);
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        return false;
    QStringList arguments = p.Arguments;
    arguments << fileName;
    return QProcess::startDetached(program, arguments);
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
