// The main window's description, mutated: every mutation reads, or fails with an error of
// the platform's family, and a window that reads paints. Under the sanitizers this finds
// overflows, out-of-range accesses and leaks in the reader and in what it sets.
#include "AppFixture.h"

#include "platform/base/Resources.h"
#include "platform/streaming/Reader.h"

#include <QRegularExpression>

#include <cstdint>
#include <random>

using namespace apptest;

namespace {

// Values at and beyond the limits of what a setting can hold.
const char* const Extremes[] = {"2147483647", "-2147483648", "2147483648", "-2147483649", "32767",  "32768",
                                "-32768",     "-32769",      "65535",      "0",           "-1",     "$7FFFFFFF",
                                "$80000000",  "$FFFFFFFF",   "1e308",      "99999999999", "-0.5"};

class TMutator {
public:
    explicit TMutator(uint32_t seed) : FRandom(seed) {}

    QString Mutate(QString text)
    {
        const int count = 1 + static_cast<int>(Below(2));
        for (int i = 0; i < count; ++i) {
            switch (Below(5)) {
            case 0:
            case 1: text = ReplaceNumber(text); break;
            case 2: text.remove(static_cast<qsizetype>(Below(uint32_t(text.size()))), 1 + Below(12)); break;
            case 3: text.insert(static_cast<qsizetype>(Below(uint32_t(text.size()))), QChar(u"{}()[],;=:.-\"$#"[Below(15)])); break;
            default: text = CopyLine(text); break;
            }
        }
        return text;
    }

private:
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(FRandom() % n); }

    QString ReplaceNumber(const QString& text)
    {
        static const QRegularExpression number(QStringLiteral("(?<![A-Za-z_0-9$])-?\\$?[0-9A-Fa-f]*[0-9][0-9A-Fa-f]*"));
        std::vector<std::pair<qsizetype, qsizetype>> spans;
        for (auto it = number.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            spans.emplace_back(m.capturedStart(), m.capturedLength());
        }
        if (spans.empty())
            return text;
        const auto [at, length] = spans[Below(uint32_t(spans.size()))];
        QString out = text;
        out.replace(at, length, QLatin1String(Extremes[Below(std::size(Extremes))]));
        return out;
    }

    // A line written once more after another line.
    QString CopyLine(const QString& text)
    {
        QStringList lines = text.split(u'\n');
        const QString line = lines[Below(uint32_t(lines.size()))];
        lines.insert(Below(uint32_t(lines.size())), line);
        return lines.join(u'\n');
    }

    std::mt19937 FRandom;
};

TEST(MainWindowDescription, MutationsReadOrFailWithAnErrorOfThePlatform)
{
    Hotel hotel;
    const QString original = QString::fromUtf8(LoadResource(ResourceType::Form, QStringLiteral("TFRMKELVANE")));
    TMutator mutator(20100101);
    int read = 0, failed = 0;
    for (int i = 0; i < 120; ++i) {
        const QString text = mutator.Mutate(original);
        SCOPED_TRACE(testing::Message() << "mutation " << i);
        auto form = std::make_unique<TfrmKelvane>(nullptr);
        try {
            ReadComponent(form.get(), text, QStringLiteral("Kelvane_Main.form"));
            form->RenderBackBuffer();
            ++read;
        } catch (const Exception&) {
            ++failed;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not an error of the platform: " << e.what();
        }
    }
    // Both roads are taken.
    EXPECT_GT(read, 10);
    EXPECT_GT(failed, 10);
}

}  // namespace
