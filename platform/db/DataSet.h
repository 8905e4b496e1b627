#pragma once
// TDataSet: rows read through a database engine, one current row at a time. A table reads
// its rows in small pages and keeps only those; a query keeps the result it read when it
// opened. Nothing reads a whole table, and no statement stays open between two calls.

#include "platform/base/Classes.h"
#include "platform/db/Fields.h"
#include "platform/db/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum class TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

// A row as a data set read it: the fields' values, then whatever the data set needs to find
// the row again (a table's row key).
struct TDataRecord {
    std::vector<TVariant> Values;
    int64_t Position = -1;  // 0-based place in the active order; -1 while unknown
};

enum class TDataEvent { deActiveChanged, deDataSetChanged, deDataSetScroll, deRecordChange, deLayoutChange };

class TDataSource;

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    // Opening reads the first page and stands on the first row. Set while the component is
    // read from a description, Active takes effect in Loaded.
    bool Active() const { return FActive; }
    void SetActive(bool value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    void First();
    void Last();
    void Next();
    void Prior();
    // Moves up to distance rows (back when negative); returns how far it moved.
    int MoveBy(int distance);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const { return FWindow.empty(); }

    // The number of rows: a table's as the database counts them now, a query's result's.
    int RecordCount();
    // The current row's 1-based place in the active order (0 when the data set is empty).
    int RecNo();
    // Moves to the row at that place (to the last row when there are fewer).
    void SetRecNo(int value);

    // Finds the first row, in the active order over the whole data set, whose field equals
    // the value and makes it current; leaves the current row alone when none does. Numbers
    // compare numerically (an integer 7 matches a float 7.0), text as text.
    bool Locate(const QString& fieldName, const TVariant& value, TLocateOptions options);

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TField* Fields(int index) const;       // raises EListError beyond the list
    TField* FindField(const QString& fieldName) const;   // without regard to case; nullptr when missing
    TField* FieldByName(const QString& fieldName) const; // raises EDatabaseError when missing

    // A field's value and display text in the row at a 1-based place, without moving the
    // current row (for grids showing rows around it); null beyond the data set.
    TVariant RecordValue(int recNo, const TField* field);
    QString RecordDisplayText(int recNo, const TField* field);

    // While a grid draws the rows around the current one, the fields read the row at that
    // 1-based place instead, without moving the current row or telling the data links; 0
    // reads the current row again, and so does every move or event of the data set.
    // False (the fields then read the current row) when there is no such row.
    bool SetDisplayRecNo(int recNo);

    // While disabled (the calls nest), moves and changes tell no data link: a walk over the
    // rows repaints no grid. Enabled again, the links hear that the data set changed.
    void DisableControls() { ++FDisableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    void Loaded() override;

    // The current row's value of a field (null without a current row). Used by TField.
    TVariant CurrentValue(int fieldIndex) const;
    // A field's display settings changed. Used by TField.
    void FieldLayoutChanged();

protected:
    static constexpr int PageSize = 64;

    // Describes the fields (AddField) and reads the first rows of the active order.
    virtual std::vector<TDataRecord> InternalOpen(int count) = 0;
    virtual void InternalClose() {}
    // Up to count rows after (forward) or before the given row, nearest first; from the
    // start (forward) or the end when from is null.
    virtual std::vector<TDataRecord> ReadRows(const TDataRecord* from, bool forward, int count) = 0;
    // Up to count rows from a 0-based place on.
    virtual std::vector<TDataRecord> ReadRowsAt(int64_t position, int count) = 0;
    virtual int64_t CountRows() = 0;
    // The 0-based place of a row.
    virtual int64_t PositionOf(const TDataRecord& record) = 0;
    // What the data set reads, for messages ("table 'Mandant' of SQLite database '/x/hotel.db'").
    virtual QString Origin() const;

    TField* AddField(const QString& fieldName, TFieldType dataType, int size);
    void CheckActive() const;
    void CheckInactive() const;
    // Raises EDatabaseError, the message led by the component's name.
    [[noreturn]] void DatabaseError(const QString& message) const;
    void DataEvent(TDataEvent event, int info = 0);
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataSource;
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);

    void DoOpen();
    void DoClose();
    void SetWindow(std::vector<TDataRecord> rows, int index);
    bool StepForward();
    bool StepBack();
    const TDataRecord* Current() const;
    const TDataRecord* FindRecord(int64_t position);

    bool FActive = false;
    bool FStreamedActive = false;
    bool FBof = true;
    bool FEof = true;
    std::vector<std::unique_ptr<TField>> FFields;
    std::vector<TDataRecord> FWindow;  // the page around the current row
    int FWindowIndex = 0;
    std::vector<TDataRecord> FCache;   // a page read for RecordValue
    std::optional<TDataRecord> FDisplayRecord;  // the row the fields read while a grid draws
    std::vector<TDataSource*> FDataSources;
    int FDisableCount = 0;
};
