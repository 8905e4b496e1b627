/*
 * Checks on real files in temporary folders how TFileStreamW creates and opens files and what
 * FileExists counts as a file. Create mode empties what is there, holds the file against other
 * streams and raises EFCreateError where it cannot make a plain file; opening for reading needs an
 * existing file and raises EFOpenError. Content is read back through QFile in ReadAll, so most
 * checks judge the file on disk and not the stream's own view.
 */
#include "app/StreamUtils.h"
#include "platform/base/SysUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// A text of its own for a file that cannot be read keeps that case apart from an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
}  // namespace

TEST(FileStreamW, CreateEmptiesAnExistingFileAndWritesFromOffsetZero)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Splitt.xxx");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Longer than the new content, so a file that was not emptied would keep a tail after
        // "new".
        f.write("a much longer old content");
    }
    {
        TFileStreamW s(path, fmCreate);
        EXPECT_EQ(s.Write("new", 3), 3);
    }
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
}

TEST(FileStreamW, NoSharingWhileOpenAndTheHeldFileIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Splitt.xxx");
    TFileStreamW first(path, fmCreate);
    first.Write("kept", 4);
    try {
        TFileStreamW second(path, fmCreate);
        FAIL() << "a second create of a held file succeeded";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path));
    }
    EXPECT_THROW(TFileStreamW(path, fmOpenRead | fmShareDenyWrite), EFOpenError);
    // Read while first is still open: its text is already in the file, and the refused create did
    // not empty it.
    EXPECT_EQ(ReadAll(path), QByteArray("kept"));
}

TEST(FileStreamW, CreateFailsOnADirectoryAndInAMissingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Splitt.xxx"));
    EXPECT_THROW(TFileStreamW(dir.filePath("Splitt.xxx"), fmCreate), EFCreateError);
    const QString missing = dir.filePath("no/such/folder/Splitt.xxx");
    EXPECT_THROW(TFileStreamW(missing, fmCreate), EFCreateError);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(FileStreamW, CreateFollowsNoLinkOfThatName)
{
    QTemporaryDir dir, elsewhere;
    const QString kept = elsewhere.filePath("kept.txt");
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const QString missing = elsewhere.filePath("missing.txt");
    const struct {
        const char* Name;
        QString Target;
    } links[] = {{"dangling", missing}, {"to a file", kept}};
    for (const auto& l : links) {
        SCOPED_TRACE(l.Name);
        const QString path = dir.filePath(QStringLiteral("Splitt-%1.xxx").arg(QLatin1String(l.Name)));
        ASSERT_TRUE(QFile::link(l.Target, path));
        // Following the first link would create missing.txt, following the second would empty
        // kept.txt; the two checks after the loop look for that.
        EXPECT_THROW(TFileStreamW(path, fmCreate), EFCreateError);
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(ReadAll(kept), QByteArray("kept"));
}

TEST(FileExists, LooksAtTheEntryItself)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("file");
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(QFile::link(dir.filePath("nothing"), dir.filePath("dangling")));
    ASSERT_TRUE(QFile::link(file, dir.filePath("to-file")));
    // A link counts as existing whether or not its target does, while a folder does not count.
    const struct {
        QString Name;
        bool Exists;
    } cases[] = {{file, true},           {dir.filePath("dangling"), true}, {dir.filePath("to-file"), true},
                 {dir.filePath("folder"), false}, {dir.filePath("nothing"), false}, {QString(), false}};
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.Name), c.Exists) << c.Name.toStdString();
}

TEST(FileStreamW, OtherModesOpenExistingFilesOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
    EXPECT_THROW(TFileStreamW(path, fmOpenRead), EFOpenError);
    { TFileStreamW s(path, fmCreate); s.Write("abc", 3); }
    TFileStreamW s(path, fmOpenRead | fmShareDenyNone);
    char buf[8] = {};
    // The read asks for 8 bytes of a 3-byte file and reports 3; the zeroed buffer ends the text
    // for the comparison below.
    EXPECT_EQ(s.Read(buf, 8), 3);
    EXPECT_STREQ(buf, "abc");
}
