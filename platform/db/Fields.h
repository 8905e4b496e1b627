#pragma once
// Fields: the columns of an open data set, read in its current row.

#include "platform/base/Classes.h"
#include "platform/db/Variant.h"

#include <QString>

class TDataSet;

enum class TFieldType {
    ftUnknown,
    ftString,    // text (fixed or variable length); read without trailing blanks
    ftInteger,
    ftFloat,
    ftAutoInc,   // an integer the database numbers itself
    ftMemo,      // long text
    ftGraphic,   // a picture stored as blob data
    ftBlob,      // other binary data
    ftDate,
    ftTime,
    ftDateTime,
};

// A field belongs to its data set and lives while the data set is open; closing the data
// set frees its fields.
class TField : public TObject {
public:
    TField(TDataSet* dataSet, int index, const QString& fieldName, TFieldType dataType, int size);

    TDataSet* DataSet() const { return FDataSet; }
    int Index() const { return FIndex; }
    const QString& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    // Declared length of a text column (0 when the database gives none).
    int Size() const { return FSize; }

    QString DisplayLabel() const;  // the field name unless set
    void SetDisplayLabel(const QString& value);
    int DisplayWidth() const;      // in characters
    void SetDisplayWidth(int value);

    // The value in the data set's current row (null when the data set has no current row).
    TVariant Value() const;
    bool IsNull() const { return Value().IsNull(); }
    QString AsString() const { return TextOf(Value()); }
    int AsInteger() const;     // EConvertError when the value is no integer
    double AsFloat() const;    // EConvertError when the value is no number
    TBytes AsBytes() const { return Value().ToBytes(); }
    QString DisplayText() const { return DisplayTextOf(Value()); }

    // How this field reads a value of some row: text columns without trailing blanks,
    // floats with the application's decimal separator, dates in its short date format.
    QString TextOf(const TVariant& value) const;
    // The text a grid shows: as TextOf, and nothing for binary data.
    QString DisplayTextOf(const TVariant& value) const;

private:
    TDataSet* FDataSet;
    int FIndex;
    QString FFieldName;
    TFieldType FDataType;
    int FSize;
    QString FDisplayLabel;
    int FDisplayWidth = -1;
};
