/*
 * Turns the raw values of a row into numbers and into the text that controls show. A field stores
 * no value: Value asks the data set by the field's index each time, so one field serves whichever
 * row is being read. TextOf chooses the format by the declared type, and falls back to the value's
 * own text when it does not fit that type.
 */
#include "platform/db/Fields.h"

#include "platform/base/SysUtils.h"
#include "platform/db/DataSet.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace {
QString WithoutTrailingBlanks(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    s.truncate(n);
    return s;
}

QString FloatText(double v)
{
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads 0.3. QString::number
    // writes a point whatever the locale, which is why the separator is replaced afterwards.
    QString s = QString::number(v, 'g', 15);
    const QChar sep = FormatSettings().DecimalSeparator;
    if (sep != u'.')
        s.replace(u'.', sep);
    return s;
}

// Date and time values as SQLite keeps them: ISO text, or a Julian day number.
bool ReadDateTime(const TVariant& v, QDateTime& out)
{
    if (v.IsNumber()) {
        const double jd = v.ToFloat();
        // Julian days begin at noon, so half a day is added to reach the calendar day: 2451545.0
        // gives day 2451545 and a remainder of 0.5, or 43200000 ms, which is noon on 2000-01-01.
        const double day = std::floor(jd + 0.5);
        const qint64 msecs = std::llround((jd + 0.5 - day) * 86400000.0);
        out = QDateTime(QDate::fromJulianDay(static_cast<qint64>(day)), QTime(0, 0)).addMSecs(msecs);
        return out.isValid();
    }
    const QString t = v.ToString().trimmed();
    out = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!out.isValid())
        out = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODateWithMs);
    if (!out.isValid()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            out = QDateTime(d, QTime(0, 0));
    }
    if (!out.isValid()) {
        // A time alone needs some date to fit into a QDateTime; for an ftTime field TextOf drops
        // that date again.
        const QTime tm = QTime::fromString(t, Qt::ISODateWithMs);
        if (tm.isValid())
            out = QDateTime(QDate(1899, 12, 30), tm);
    }
    return out.isValid();
}

QString TimeText(const QTime& t)
{
    const QString sep(FormatSettings().TimeSeparator);
    return t.toString(QStringLiteral("hh") + sep + QStringLiteral("mm") + sep + QStringLiteral("ss"));
}
}  // namespace

TField::TField(TDataSet* dataSet, int index, const QString& fieldName, TFieldType dataType, int size)
    : FDataSet(dataSet), FIndex(index), FFieldName(fieldName), FDataType(dataType), FSize(size)
{
}

QString TField::DisplayLabel() const
{
    return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel;
}

void TField::SetDisplayLabel(const QString& value)
{
    if (value == FDisplayLabel)
        return;
    FDisplayLabel = value;
    FDataSet->FieldLayoutChanged();
}

int TField::DisplayWidth() const
{
    // -1 means not set, so a width of 0 counts as set.
    if (FDisplayWidth >= 0)
        return FDisplayWidth;
    switch (FDataType) {
    case TFieldType::ftString:
    case TFieldType::ftUnknown:
        return FSize > 0 ? FSize : 20;
    case TFieldType::ftDateTime:
        return 19;
    default:
        return 10;
    }
}

void TField::SetDisplayWidth(int value)
{
    if (value == FDisplayWidth)
        return;
    FDisplayWidth = value;
    FDataSet->FieldLayoutChanged();
}

TVariant TField::Value() const
{
    return FDataSet->CurrentValue(FIndex);
}

int TField::AsInteger() const
{
    const TVariant v = Value();
    const int64_t i = v.ToInteger();
    // Checked in 64 bits before narrowing: 3000000000 raises the error instead of turning into
    // another number.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("%1 is not a valid integer value for field '%2'")
                                .arg(v.ToString(), FFieldName));
    return static_cast<int>(i);
}

double TField::AsFloat() const
{
    return Value().ToFloat();
}

QString TField::TextOf(const TVariant& v) const
{
    if (v.IsNull())
        return {};
    switch (FDataType) {
    case TFieldType::ftString:
    case TFieldType::ftUnknown:
        return WithoutTrailingBlanks(v.ToString());
    case TFieldType::ftFloat:
        return v.IsNumber() ? FloatText(v.ToFloat()) : v.ToString();
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: {
        QDateTime dt;
        if (!ReadDateTime(v, dt))
            return v.ToString();
        if (FDataType == TFieldType::ftTime)
            return TimeText(dt.time());
        const QString date = dt.date().toString(FormatSettings().ShortDateFormat);
        // A date-time at exactly midnight shows its date alone.
        if (FDataType == TFieldType::ftDate || dt.time() == QTime(0, 0))
            return date;
        return date + u' ' + TimeText(dt.time());
    }
    default:
        return v.ToString();
    }
}

QString TField::DisplayTextOf(const TVariant& v) const
{
    if (FDataType == TFieldType::ftGraphic || FDataType == TFieldType::ftBlob)
        return {};
    return TextOf(v);
}
