#include "platform/base/DateUtils.h"

#include "platform/base/SysUtils.h"

#include <QDateTime>

namespace {
std::function<TDateTime()>& Clock()
{
    static std::function<TDateTime()> clock;
    return clock;
}

QString Pad(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}
}  // namespace

TDateTime Now()
{
    if (Clock())
        return Clock()();
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

void SetClock(std::function<TDateTime()> clock)
{
    Clock() = std::move(clock);
}

QString FormatDateTime(const QString& format, const TDateTime& m)
{
    const TFormatSettings& fs = FormatSettings();
    QString out;
    const auto at = [&](qsizetype i, const char* token) {
        return format.mid(i, qsizetype(qstrlen(token))).compare(QLatin1String(token), Qt::CaseInsensitive) == 0;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'"' || c == u'\'') {
            qsizetype end = format.indexOf(c, i + 1);
            if (end < 0)
                end = format.size();
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (at(i, "yyyy")) {
            out += Pad(m.Year, 4);
            i += 4;
        } else if (at(i, "yy")) {
            out += Pad(m.Year % 100, 2);
            i += 2;
        } else if (at(i, "mm")) {
            out += Pad(m.Month, 2);
            i += 2;
        } else if (at(i, "dd")) {
            out += Pad(m.Day, 2);
            i += 2;
        } else if (at(i, "hh")) {
            out += Pad(m.Hour, 2);
            i += 2;
        } else if (at(i, "nn")) {
            out += Pad(m.Minute, 2);
            i += 2;
        } else if (at(i, "ss")) {
            out += Pad(m.Second, 2);
            i += 2;
        } else if (c == u':') {
            out += fs.TimeSeparator;
            ++i;
        } else if (c == u'/') {
            out += fs.DateSeparator;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
