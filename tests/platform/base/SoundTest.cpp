// Sounds through libcanberra to an ALSA device that records what it is given: ALSA reads
// a configuration of the test's own whose default device writes the samples to a file.
#include "platform/base/QtBytes.h"
#include "platform/base/Resources.h"
#include "platform/base/Sound.h"
#include "support/FormsTesting.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using FormsTesting::WaitFor;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

void PutLE(QByteArray& d, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        d.append(char((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAVE file of 8000 samples per second holding the samples given.
QByteArray Wave(const QByteArray& samples)
{
    QByteArray d("RIFF");
    PutLE(d, 36 + uint32_t(samples.size()), 4);
    d.append("WAVEfmt ");
    PutLE(d, 16, 4);
    PutLE(d, 1, 2);          // PCM
    PutLE(d, 1, 2);          // one channel
    PutLE(d, 8000, 4);       // samples per second
    PutLE(d, 16000, 4);      // bytes per second
    PutLE(d, 2, 2);          // bytes per frame
    PutLE(d, 16, 2);         // bits per sample
    d.append("data");
    PutLE(d, uint32_t(samples.size()), 4);
    return d + samples;
}

// The samples of a WAVE file: what follows the header of its data chunk.
QByteArray Samples(const QByteArray& wave)
{
    const int at = wave.indexOf("data");
    return at < 0 ? QByteArray() : wave.mid(at + 8);
}

// Points ALSA at a configuration of its own while it lives: with a recording device the
// default device writes every sound's samples to Recorded(); without one there is no
// sound device at all.
class TAlsaConfig {
public:
    explicit TAlsaConfig(bool withDevice)
    {
        const QString conf = Dir.filePath("alsa.conf");
        WriteAll(conf, withDevice ? QStringLiteral("pcm.default { type file slave.pcm { type null } "
                                                   "file \"%1\" format \"raw\" }\n")
                                        .arg(Recorded())
                                        .toUtf8()
                                  : QByteArray());
        setenv("ALSA_CONFIG_PATH", conf.toUtf8().constData(), 1);
        SetSoundOutput(nullptr);
    }
    ~TAlsaConfig()
    {
        StopSound();
        unsetenv("ALSA_CONFIG_PATH");
    }
    QString Recorded() const { return Dir.filePath("recorded.raw"); }

    QTemporaryDir Dir;
};

TEST(Sound, FilesAndResourcesReachTheSoundDevice)
{
    TAlsaConfig alsa(true);
    QByteArray samples;
    for (int i = 0; i < 800; ++i)
        samples.append(char(i * 37 % 251));
    const QString file = alsa.Dir.filePath("ton.wav");
    WriteAll(file, Wave(samples));

    EXPECT_TRUE(PlaySoundFile(file));
    EXPECT_TRUE(WaitFor([&] { return ReadAll(alsa.Recorded()) == samples; }));

    const QByteArray click = Samples(ToQByteArray(LoadResource(ResourceType::Wave, QStringLiteral("TESTCLICK"))));
    ASSERT_FALSE(click.isEmpty());
    EXPECT_TRUE(PlaySoundResource(QStringLiteral("testclick")));
    EXPECT_TRUE(WaitFor([&] { return ReadAll(alsa.Recorded()) == click; }));
    EXPECT_FALSE(PlaySoundResource(QStringLiteral("NOSUCHSOUND")));
}

TEST(Sound, NothingIsReportedWithoutADeviceOrAPlayableFile)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("gut.wav");
    const QString corrupt = dir.filePath("kaputt.wav");
    WriteAll(good, Wave(QByteArray(200, '\x10')));
    WriteAll(corrupt, QByteArray("RIFF\x10\0\0\0WAVEjunk", 16));

    testing::internal::CaptureStderr();
    {
        TAlsaConfig alsa(false);
        EXPECT_FALSE(PlaySoundFile(good));
    }
    {
        TAlsaConfig alsa(true);
        EXPECT_FALSE(PlaySoundFile(corrupt));
        EXPECT_FALSE(PlaySoundFile(dir.filePath("fehlt.wav")));
        EXPECT_FALSE(PlaySoundFile(dir.path()));
        EXPECT_TRUE(PlaySoundFile(good));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
