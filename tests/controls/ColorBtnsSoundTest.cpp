// Button sounds: PlaySoundByName finds files and sound resources and hands them to the
// sound output, which a recorder stands in for.
#include "ColorBtnsFixture.h"

#include "controls/APIMan.h"
#include "platform/base/QtBytes.h"
#include "platform/base/Resources.h"
#include "platform/base/Sound.h"

#include <QFile>
#include <QTemporaryDir>

using namespace FormsTesting;

namespace {

// What the output was asked to do: "stop", or "start" with the bytes of the file it got.
struct TSoundCall {
    QString Kind;
    QString File;
    QByteArray Data;
};

// Puts a recording output in place of the sound device while it lives.
class TRecordedSounds {
public:
    explicit TRecordedSounds(bool deviceWorks = true)
    {
        auto output = std::make_unique<TRecorder>();
        output->Calls = &Calls;
        output->DeviceWorks = deviceWorks;
        SetSoundOutput(std::move(output));
    }
    ~TRecordedSounds() { SetSoundOutput(nullptr); }

    // The files started, each right after a stop of the sound before it.
    QStringList Started() const
    {
        QStringList files;
        for (size_t i = 0; i < Calls.size(); ++i) {
            if (Calls[i].Kind != QStringLiteral("start"))
                continue;
            EXPECT_TRUE(i > 0 && Calls[i - 1].Kind == QStringLiteral("stop")) << "start " << i;
            files << Calls[i].File;
        }
        return files;
    }

    std::vector<TSoundCall> Calls;

private:
    class TRecorder : public TSoundOutput {
    public:
        void Stop() override { Calls->push_back({QStringLiteral("stop"), {}, {}}); }
        bool Start(const QString& fileName) override
        {
            QFile f(fileName);
            Calls->push_back({QStringLiteral("start"), fileName,
                              f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()});
            return DeviceWorks;
        }
        std::vector<TSoundCall>* Calls = nullptr;
        bool DeviceWorks = true;
    };
};

QByteArray ClickSound() { return ToQByteArray(LoadResource(ResourceType::Wave, QStringLiteral("TESTCLICK"))); }

QString WriteWave(const QTemporaryDir& dir)
{
    const QString name = dir.filePath("klick.wav");
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    f.write(ClickSound());
    return name;
}

TEST(PlaySoundByName, FindsFilesThenResources)
{
    QTemporaryDir dir;
    const QString file = WriteWave(dir);
    for (bool deviceWorks : {true, false}) {
        SCOPED_TRACE(deviceWorks ? "with a sound device" : "without a sound device");
        TRecordedSounds sounds(deviceWorks);
        EXPECT_FALSE(PlaySoundByName(QString()));
        EXPECT_FALSE(PlaySoundByName(QStringLiteral("keine-solche-datei.wav")));
        EXPECT_TRUE(sounds.Calls.empty());

        // A file, as named; a resource of the program (any case), from a copy of its data.
        // Found is True whether or not the device plays it.
        EXPECT_TRUE(PlaySoundByName(file));
        EXPECT_TRUE(PlaySoundByName(QStringLiteral("testclick")));
        const QStringList started = sounds.Started();
        ASSERT_EQ(started.size(), 2);
        EXPECT_EQ(started[0], file);
        EXPECT_NE(started[1], file);
        EXPECT_EQ(sounds.Calls.back().Data, ClickSound());
    }
}

TEST_F(ButtonFixture, ClickAndHoverPlayTheirSounds)
{
    TRecordedSounds sounds;
    QTemporaryDir dir;
    const QString file = WriteWave(dir);
    Button->SetSoundClick(file);
    for (int i = 0; i < 5; ++i)
        Click(Button);
    EXPECT_EQ(Button->Clicks, 5);
    EXPECT_EQ(sounds.Started(), QStringList(5, file));

    sounds.Calls.clear();
    Button->SetSoundClick(QString());
    Button->SetSoundMouseOver(QStringLiteral("TESTCLICK"));
    Move(250, 180);
    At(Button, TMouseAction::Move, 10, 10);  // the start of a hover
    At(Button, TMouseAction::Move, 12, 10);  // no new hover
    Click(Button);                           // no click sound
    ASSERT_EQ(sounds.Started().size(), 1);
    EXPECT_EQ(sounds.Calls.back().Data, ClickSound());
}

}  // namespace
