/*
 * Packs rows one after another into a byte string and reads them back by walking it. BeginRow
 * notes where a row starts, and each Add call appends a kind byte and then the data, with a
 * variable-length count before text and bytes. No column position is stored, so Value has to step
 * over the columns before the one it wants, while Row decodes a whole row in one pass. The readers
 * check neither bounds nor format and rely on rows filled exactly as BeginRow and the Add methods
 * lay them out.
 */
#include "platform/db/SqlRows.h"

#include <QByteArray>

#include <cstring>

namespace {
enum TTag : char { tNull, tInteger, tFloat, tText, tBytes };

// Small magnitudes of either sign take few bytes.
uint64_t ZigZag(int64_t v)
{
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}

// Undoes ZigZag, which maps 0, -1, 1, -2 to 0, 1, 2, 3. For 3, the half is 1 and the low bit gives
// a mask of all ones, so the result is -2.
int64_t UnZigZag(uint64_t u)
{
    return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
}

uint64_t ReadLength(const std::string& data, size_t& at)
{
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(data[at++]);
        v |= static_cast<uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return v;
    }
}
}  // namespace

// Writes seven bits a byte, lowest first, with the high bit set on all but the last. 300 becomes
// 0xAC 0x02, which ReadLength adds up as 44 + (2 << 7).
void TSqlRows::AddLength(uint64_t value)
{
    while (value >= 0x80) {
        FData.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    FData.push_back(static_cast<char>(value));
}

void TSqlRows::AddNull()
{
    FData.push_back(tNull);
}

void TSqlRows::AddInteger(int64_t value)
{
    FData.push_back(tInteger);
    AddLength(ZigZag(value));
}

void TSqlRows::AddFloat(double value)
{
    FData.push_back(tFloat);
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    FData.append(bytes, sizeof value);
}

void TSqlRows::AddText(const char* utf8, size_t bytes)
{
    FData.push_back(tText);
    AddLength(bytes);
    FData.append(utf8, bytes);
}

void TSqlRows::AddText(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    AddText(utf8.constData(), static_cast<size_t>(utf8.size()));
}

void TSqlRows::AddBytes(const uint8_t* data, size_t bytes)
{
    FData.push_back(tBytes);
    AddLength(bytes);
    FData.append(reinterpret_cast<const char*>(data), bytes);
}

void TSqlRows::Add(const TVariant& value)
{
    switch (value.Kind()) {
    case TVariant::TKind::Null:
        AddNull();
        break;
    case TVariant::TKind::Integer:
        AddInteger(value.ToInteger());
        break;
    case TVariant::TKind::Float:
        AddFloat(value.ToFloat());
        break;
    case TVariant::TKind::String:
        AddText(value.ToString());
        break;
    case TVariant::TKind::Bytes: {
        const TBytes b = value.ToBytes();
        AddBytes(b.data(), b.size());
        break;
    }
    }
}

void TSqlRows::AddRow(const std::vector<TVariant>& values)
{
    BeginRow();
    for (const TVariant& v : values)
        Add(v);
}

// Must step over exactly the bytes that Read consumes for each kind. A null is its kind byte
// alone.
size_t TSqlRows::Skip(size_t at) const
{
    switch (FData[at++]) {
    case tInteger:
        ReadLength(FData, at);
        return at;
    case tFloat:
        return at + sizeof(double);
    case tText:
    case tBytes: {
        const uint64_t n = ReadLength(FData, at);
        return at + n;
    }
    default:
        return at;
    }
}

TVariant TSqlRows::Read(size_t& at) const
{
    switch (FData[at++]) {
    case tInteger:
        return TVariant(static_cast<long long>(UnZigZag(ReadLength(FData, at))));
    case tFloat: {
        double v;
        std::memcpy(&v, FData.data() + at, sizeof v);
        at += sizeof v;
        return TVariant(v);
    }
    case tText: {
        const auto n = static_cast<qsizetype>(ReadLength(FData, at));
        const char* text = FData.data() + at;
        at += static_cast<size_t>(n);
        return TVariant(QString::fromUtf8(text, n));
    }
    case tBytes: {
        const auto n = static_cast<size_t>(ReadLength(FData, at));
        const auto* data = reinterpret_cast<const uint8_t*>(FData.data() + at);
        at += n;
        return TVariant(TBytes(data, data + n));
    }
    default:
        return {};
    }
}

// The cost grows with the column number; Row is cheaper for reading several columns of one row.
TVariant TSqlRows::Value(size_t row, int column) const
{
    size_t at = FRowStarts[row];
    for (int i = 0; i < column; ++i)
        at = Skip(at);
    return Read(at);
}

std::vector<TVariant> TSqlRows::Row(size_t row) const
{
    std::vector<TVariant> values;
    values.reserve(static_cast<size_t>(FColumnCount));
    size_t at = FRowStarts[row];
    for (int i = 0; i < FColumnCount; ++i)
        values.push_back(Read(at));
    return values;
}

void TSqlRows::Compact()
{
    FData.shrink_to_fit();
    FRowStarts.shrink_to_fit();
}

// Counts reserved capacity, not just the bytes in use, so Compact can lower it.
size_t TSqlRows::MemoryBytes() const
{
    return FData.capacity() + FRowStarts.capacity() * sizeof(size_t);
}
