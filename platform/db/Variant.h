#pragma once
// A small value type for database values and search keys: null, integer, float, text or
// bytes (blob data).

#include "platform/base/SysUtils.h"

#include <QString>

#include <cstdint>
#include <variant>

class TVariant {
public:
    enum class TKind { Null, Integer, Float, String, Bytes };

    TVariant() = default;
    TVariant(int value) : FValue(int64_t(value)) {}
    TVariant(long value) : FValue(int64_t(value)) {}
    TVariant(long long value) : FValue(int64_t(value)) {}
    TVariant(double value) : FValue(value) {}
    TVariant(const QString& value) : FValue(value) {}
    TVariant(const char* value) : FValue(QString::fromUtf8(value)) {}
    TVariant(const TBytes& value) : FValue(value) {}
    TVariant(bool) = delete;  // no Boolean kind: say 0 or 1

    TKind Kind() const { return static_cast<TKind>(FValue.index()); }
    bool IsNull() const { return Kind() == TKind::Null; }
    bool IsNumber() const { return Kind() == TKind::Integer || Kind() == TKind::Float; }

    // Conversions: null gives 0, 0.0 and an empty text; a float rounds to the nearest
    // integer; text is read as a number (EConvertError when it is none).
    int64_t ToInteger() const;
    double ToFloat() const;
    // Numbers as decimal text with '.' (floats with up to 15 significant digits).
    QString ToString() const;
    TBytes ToBytes() const;

    // Same kind and same value (1 and 1.0 differ here; Locate compares numerically).
    bool operator==(const TVariant& other) const { return FValue == other.FValue; }

private:
    std::variant<std::monostate, int64_t, double, QString, TBytes> FValue;
};
