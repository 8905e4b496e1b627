/*
 * Converts a variant to the type a caller asks for, whatever kind it holds. A null becomes zero or
 * an empty value, and text is parsed when a number is wanted. Text that is no number raises
 * EConvertError, as do bytes read as a number. ToBytes goes through ToString for numbers and text,
 * so the integer 42 becomes the two characters "42".
 */
#include "platform/db/Variant.h"

#include "platform/base/QtBytes.h"

#include <cmath>

namespace {
// Reads a number with '.' or the application's decimal separator.
bool ParseNumber(const QString& text, double& out)
{
    const QString t = text.trimmed();
    bool ok = false;
    out = t.toDouble(&ok);
    // The point is tried first, so "1.5" reads the same under any setting. With a comma as
    // separator, "1,5" is read as 1.5, but "1.234,5" turns into "1.234.5" and fails.
    if (!ok && FormatSettings().DecimalSeparator != u'.') {
        QString c = t;
        c.replace(FormatSettings().DecimalSeparator, u'.');
        out = c.toDouble(&ok);
    }
    return ok;
}
}  // namespace

int64_t TVariant::ToInteger() const
{
    switch (Kind()) {
    case TKind::Null:
        return 0;
    case TKind::Integer:
        return std::get<int64_t>(FValue);
    case TKind::Float:
        // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. Text is stricter, as "2.5"
        // raises an error below.
        return static_cast<int64_t>(std::llround(std::get<double>(FValue)));
    case TKind::String: {
        const QString t = std::get<QString>(FValue).trimmed();
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t));
        return v;
    }
    case TKind::Bytes:
        break;
    }
    throw EConvertError(QStringLiteral("Binary data cannot be read as an integer"));
}

double TVariant::ToFloat() const
{
    switch (Kind()) {
    case TKind::Null:
        return 0.0;
    case TKind::Integer:
        return static_cast<double>(std::get<int64_t>(FValue));
    case TKind::Float:
        return std::get<double>(FValue);
    case TKind::String: {
        double v = 0;
        if (!ParseNumber(std::get<QString>(FValue), v))
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value")
                                    .arg(std::get<QString>(FValue).trimmed()));
        return v;
    }
    case TKind::Bytes:
        break;
    }
    throw EConvertError(QStringLiteral("Binary data cannot be read as a number"));
}

QString TVariant::ToString() const
{
    switch (Kind()) {
    case TKind::Null:
        return {};
    case TKind::Integer:
        return QString::number(std::get<int64_t>(FValue));
    case TKind::Float:
        // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads "0.3"; the text may
        // not convert back to the identical double.
        return QString::number(std::get<double>(FValue), 'g', 15);
    case TKind::String:
        return std::get<QString>(FValue);
    case TKind::Bytes:
        return QString::fromUtf8(::ToQByteArray(std::get<TBytes>(FValue)));
    }
    return {};
}

TBytes TVariant::ToBytes() const
{
    switch (Kind()) {
    case TKind::Null:
        return {};
    case TKind::Bytes:
        return std::get<TBytes>(FValue);
    default:
        return ::ToBytes(ToString().toUtf8());
    }
}
