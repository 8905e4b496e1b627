// The main window's article grid under a real X server (Xvfb), worked by real input
// (xdotool): widening a column keeps the first column on the screen and brings the
// horizontal scroll bar, the wheel and a drag below the rows move the current row.
// Skipped where Xvfb, xdotool or ImageMagick's import is not installed.
#include "AppFixture.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <map>

using namespace apptest;

namespace {
// An X server of its own on the first free display, ended with the object.
class TXServer {
public:
    TXServer()
    {
        FServer.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (FServer.waitForStarted() && FServer.waitForReadyRead(10000))
            FDisplay = QStringLiteral(":") + QString::fromLatin1(FServer.readLine()).trimmed();
    }
    ~TXServer()
    {
        FServer.terminate();
        if (!FServer.waitForFinished(5000)) {
            FServer.kill();
            FServer.waitForFinished();
        }
    }
    // ":N", or empty when the server did not start.
    const QString& Display() const { return FDisplay; }

private:
    QProcess FServer;
    QString FDisplay;
};

// "step: key=value key=value" lines, by step and key.
using TReport = std::map<QString, std::map<QString, QString>>;

TReport ParseReport(const QString& out)
{
    TReport report;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(u':');
        const QString step = colon < 0 ? line : line.left(colon);
        auto& values = report[step];
        if (colon < 0)
            continue;
        for (const QString& pair : line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(u'=');
            values[eq < 0 ? pair : pair.left(eq)] = eq < 0 ? QString() : pair.mid(eq + 1);
        }
    }
    return report;
}
}  // namespace

TEST(GridUnderX, WideningAColumnKeepsTheFirstOnScreenAndTheWheelAndADragScroll)
{
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    TXServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";

    Hotel hotel;
    hotel.Db->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                   "INSERT INTO Artikel (A_ArtikelNr, A_ArtikelName, A_Steuer) "
                   "SELECT 900 + i, 'Übernachtung Zimmer ' || i, 1 FROM n");
    hotel.Db.reset();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), server.Display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(hotel.Dir / "config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(hotel.Dir.Path().string()));
    const QString shots = QString::fromStdString(hotel.Dir.Path().string());
    p.start(QStringLiteral(KELVANE_GRID_DRIVER), {shots});
    ASSERT_TRUE(p.waitForFinished(120000)) << "the driver hangs";
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    std::printf("%s", out.toUtf8().constData());
    ASSERT_EQ(p.exitCode(), 0) << out.toStdString() << p.readAllStandardError().toStdString();

    TReport r = ParseReport(out);
    ASSERT_TRUE(r.count(QStringLiteral("end")));
    auto at = [&](const char* step, const char* key) {
        return r[QString::fromLatin1(step)][QString::fromLatin1(key)].toInt();
    };
    EXPECT_EQ(at("start", "hbar"), 0);
    EXPECT_EQ(at("start", "painted"), 1);
    EXPECT_EQ(at("click", "col"), 2);
    EXPECT_EQ(at("resize", "widened"), 100);
    EXPECT_EQ(at("resize", "leftcol"), 1);
    EXPECT_EQ(at("resize", "firstcell"), 14);
    EXPECT_EQ(at("resize", "hbar"), 1);
    EXPECT_EQ(at("screen", "painted"), 1);
    EXPECT_EQ(at("hbar", "right"), 2);
    EXPECT_EQ(at("hbar", "left"), 1);
    EXPECT_EQ(at("hbar", "recno"), 3);
    const int lines = at("wheel", "lines");
    EXPECT_EQ(at("wheel", "down"), 3 + lines);
    EXPECT_EQ(at("wheel", "up"), 3);
    EXPECT_GT(at("drag", "released"), at("drag", "from") + 10);
    EXPECT_EQ(at("drag", "after"), at("drag", "released"));

    // The screenshots before and after widening: the first column's title right of the
    // indicator shows the same dark ink of "ArtikelNr" on the title face.
    const QImage start(shots + QStringLiteral("/start.png")), resized(shots + QStringLiteral("/resized.png"));
    ASSERT_FALSE(start.isNull());
    ASSERT_EQ(start.size(), resized.size());
    const int x0 = at("start", "x"), y0 = at("start", "y");
    int ink = 0, differ = 0;
    for (int y = y0 + 3; y < y0 + 15; ++y)
        for (int x = x0 + 15; x < x0 + 64; ++x) {
            ink += qGray(resized.pixel(x, y)) < 64;
            differ += (resized.pixel(x, y) & 0xFFFFFF) != (start.pixel(x, y) & 0xFFFFFF);
        }
    EXPECT_GT(ink, 40) << "no caption in the first column's title";
    EXPECT_EQ(differ, 0) << "the first column's title changed on the screen";
}
