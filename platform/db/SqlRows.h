#pragma once
// TSqlRows: the rows of a statement's result, packed into one block of bytes. Each value
// is a kind byte and its data (integers as variable-length numbers, text as UTF-8), so a
// result of many short rows takes little more memory than its text. Values are read back
// as TVariant by row and column.

#include "platform/db/Variant.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TSqlRows {
public:
    explicit TSqlRows(int columnCount = 0) : FColumnCount(columnCount) {}

    int ColumnCount() const { return FColumnCount; }
    size_t Count() const { return FRowStarts.size(); }
    bool IsEmpty() const { return FRowStarts.empty(); }

    // A row is begun and then given exactly ColumnCount values, in column order.
    void BeginRow() { FRowStarts.push_back(FData.size()); }
    void AddNull();
    void AddInteger(int64_t value);
    void AddFloat(double value);
    void AddText(const char* utf8, size_t bytes);
    void AddText(const QString& value);
    void AddBytes(const uint8_t* data, size_t bytes);
    void Add(const TVariant& value);
    void AddRow(const std::vector<TVariant>& values);

    // The value at a 0-based row and column (both must lie inside the rows).
    TVariant Value(size_t row, int column) const;
    std::vector<TVariant> Row(size_t row) const;

    // Gives back the room reserved for further rows.
    void Compact();
    // The memory the rows hold, in bytes.
    size_t MemoryBytes() const;

private:
    void AddLength(uint64_t value);
    size_t Skip(size_t at) const;  // the position after the value at `at`
    TVariant Read(size_t& at) const;  // moves past the value

    int FColumnCount;
    std::string FData;
    std::vector<size_t> FRowStarts;
};
