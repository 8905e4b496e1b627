// Button sounds: PlaySoundByName finds files and sound resources and hands them to the
// background player, which a recording script stands in for.
#include "ColorBtnsFixture.h"

#include "controls/APIMan.h"
#include "platform/base/QtBytes.h"
#include "platform/base/Resources.h"
#include "platform/base/Sound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace FormsTesting;

namespace {

// A player that waits for a gate file, then writes its arguments and a copy of the file
// it was given. Restores the system's player when done.
class TRecordingPlayer {
public:
    TRecordingPlayer()
    {
        const QString script = Dir.filePath("player.sh");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\n"
                               "i=0\n"
                               "while [ ! -e '%1' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                               "cp \"$2\" '%2'\n"
                               "printf '%s\\n' \"$@\" > '%3.tmp'\n"
                               "mv '%3.tmp' '%3'\n")
                    .arg(Gate(), Played(), Out())
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetSoundPlayer(script, {QStringLiteral("-q")});
    }
    ~TRecordingPlayer() { SetSoundPlayer(QStringLiteral("aplay"), {QStringLiteral("-q")}); }

    QString Gate() const { return Dir.filePath("gate"); }
    QString Out() const { return Dir.filePath("out"); }
    QString Played() const { return Dir.filePath("played"); }
    void Open() const
    {
        QFile g(Gate());
        g.open(QIODevice::WriteOnly);
    }
    bool Finished() const { return QFile::exists(Out()); }
    QStringList Arguments() const
    {
        QFile f(Out());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    TBytes PlayedData() const
    {
        QFile f(Played());
        f.open(QIODevice::ReadOnly);
        return ToBytes(f.readAll());
    }
    void Reset() const
    {
        QFile::remove(Gate());
        QFile::remove(Out());
        QFile::remove(Played());
    }

    QTemporaryDir Dir;
};

QString WriteWave(const QTemporaryDir& dir)
{
    const QString name = dir.filePath("klick.wav");
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    f.write(ToQByteArray(LoadResource(ResourceType::Wave, QStringLiteral("TESTCLICK"))));
    return name;
}

TEST(PlaySoundByName, FindsFilesThenResources)
{
    TRecordingPlayer player;
    EXPECT_FALSE(PlaySoundByName(QString()));
    EXPECT_FALSE(PlaySoundByName(QStringLiteral("keine-solche-datei.wav")));

    // A file: played as named, in the background.
    const QString file = WriteWave(player.Dir);
    EXPECT_TRUE(PlaySoundByName(file));
    EXPECT_FALSE(player.Finished());
    player.Open();
    ASSERT_TRUE(WaitFor([&] { return player.Finished(); }));
    EXPECT_EQ(player.Arguments(), (QStringList{QStringLiteral("-q"), file}));

    // A resource of the program (any case): the player gets a copy of its data.
    player.Reset();
    player.Open();
    EXPECT_TRUE(PlaySoundByName(QStringLiteral("testclick")));
    ASSERT_TRUE(WaitFor([&] { return player.Finished(); }));
    EXPECT_EQ(player.PlayedData(), LoadResource(ResourceType::Wave, QStringLiteral("TESTCLICK")));

    // Found but no player installed: still found, nothing plays.
    SetSoundPlayer(player.Dir.filePath("no-such-player"), {});
    EXPECT_TRUE(PlaySoundByName(file));
    EXPECT_TRUE(PlaySoundByName(QStringLiteral("TESTCLICK")));
    EXPECT_FALSE(PlaySoundFile(file));
}

TEST_F(ButtonFixture, ClickAndHoverPlayTheirSounds)
{
    TRecordingPlayer player;
    const QString file = WriteWave(player.Dir);
    Button->SetSoundClick(file);
    Click(Button);  // returns while the sound waits to play
    EXPECT_EQ(Button->Clicks, 1);
    EXPECT_FALSE(player.Finished());
    player.Open();
    ASSERT_TRUE(WaitFor([&] { return player.Finished(); }));
    EXPECT_EQ(player.Arguments().value(1), file);

    player.Reset();
    player.Open();
    Move(250, 180);
    Button->SetSoundClick(QString());
    Button->SetSoundMouseOver(QStringLiteral("TESTCLICK"));
    At(Button, TMouseAction::Move, 10, 10);  // the start of a hover
    ASSERT_TRUE(WaitFor([&] { return player.Finished(); }));
    EXPECT_EQ(player.PlayedData(), LoadResource(ResourceType::Wave, QStringLiteral("TESTCLICK")));
}

}  // namespace
