/*
 * Moves a cursor through rows that a subclass reads in pages. FWindow holds a run of neighbouring
 * records with the current one at FWindowIndex, and stepping past either end reads the next page
 * from the subclass. Moves finish by setting FBof and FEof and then telling the data sources
 * through DataEvent. Reads by row number go through FindRecord and its separate FCache page, so
 * they leave the cursor alone. Positions inside records count from 0, with a negative one for
 * unknown, while row numbers given to callers count from 1.
 */
#include "platform/db/DataSet.h"

#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"

#include <algorithm>

namespace {
constexpr int LocatePageSize = 256;

// Gives rows read next to a row of known place their places.
void Number(std::vector<TDataRecord>& rows, int64_t first, int step)
{
    // A negative start means that the neighbour's place is unknown, and the rows then stay without
    // one.
    if (first < 0)
        return;
    // A step of -1 serves rows read backward: from 9 they get 9, 8, 7. Places already known are
    // kept.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Position < 0)
            rows[i].Position = first + step * static_cast<int64_t>(i);
}

bool IsNumericField(TFieldType t)
{
    return t == TFieldType::ftInteger || t == TFieldType::ftAutoInc || t == TFieldType::ftFloat;
}

bool AsNumber(const TVariant& v, TVariant& out)
{
    if (v.IsNumber()) {
        out = v;
        return true;
    }
    if (v.Kind() != TVariant::TKind::String)
        return false;
    const QString t = v.ToString().trimmed();
    bool ok = false;
    // Whole numbers are tried first, so that long ones keep all their digits instead of being
    // rounded as floating point. Text that is no number at all makes the key fail to match rather
    // than raise an error.
    const qlonglong i = t.toLongLong(&ok);
    if (ok) {
        out = TVariant(i);
        return true;
    }
    try {
        out = TVariant(v.ToFloat());
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool Matches(const TField& field, const TVariant& stored, const TVariant& key, TLocateOptions options)
{
    // Null matches null and nothing else; in particular it does not match an empty text.
    if (key.IsNull() || stored.IsNull())
        return key.IsNull() && stored.IsNull();
    // Numbers are compared by value, so the key "07" finds 7 in a numeric field. The options for
    // case and partial keys have no effect here.
    if (IsNumericField(field.DataType()) || (stored.IsNumber() && key.IsNumber())) {
        TVariant a, b;
        if (!AsNumber(stored, a) || !AsNumber(key, b))
            return false;
        if (a.Kind() == TVariant::TKind::Integer && b.Kind() == TVariant::TKind::Integer)
            return a.ToInteger() == b.ToInteger();
        return a.ToFloat() == b.ToFloat();
    }
    if (stored.Kind() == TVariant::TKind::Bytes)
        return stored.ToBytes() == key.ToBytes();
    const QString text = field.TextOf(stored);
    const QString wanted = key.ToString();
    const Qt::CaseSensitivity cs =
        options.Contains(TLocateOption::loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // An empty key with loPartialKey matches each text that is not null, because every text starts
    // with it.
    if (options.Contains(TLocateOption::loPartialKey))
        return text.startsWith(wanted, cs);
    return text.compare(wanted, cs) == 0;
}
}  // namespace

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner)
{
}

TDataSet::~TDataSet()
{
    // Subclasses close in their own destructors; what is left here is the bookkeeping.
    FFields.clear();
    FWindow.clear();
}

void TDataSet::SetActive(bool value)
{
    // While a description is being read, other properties may still be unset, so the wish to open
    // is only remembered and carried out in Loaded.
    if (IsLoading()) {
        FStreamedActive = value;
        return;
    }
    if (value == FActive)
        return;
    if (value)
        DoOpen();
    else
        DoClose();
}

void TDataSet::Loaded()
{
    TComponent::Loaded();
    // SetActive opens only if IsLoading() is false by now, which is why the inherited Loaded runs
    // first; otherwise the wish would just be stored again.
    if (FStreamedActive) {
        FStreamedActive = false;
        SetActive(true);
    }
}

void TDataSet::DoOpen()
{
    FFields.clear();
    FCache.clear();
    std::vector<TDataRecord> rows;
    // InternalOpen creates the fields and returns the first page. It may fail halfway, so
    // InternalClose has to cope with a partly opened state. After a failure the data set is still
    // inactive, and no event has been sent.
    try {
        rows = InternalOpen(PageSize);
    } catch (...) {
        InternalClose();
        FFields.clear();
        throw;
    }
    Number(rows, 0, 1);
    SetWindow(std::move(rows), 0);
    // The state is complete before the event goes out, because data sources may read from the data
    // set while they handle it.
    FActive = true;
    FBof = true;
    FEof = FWindow.empty();
    DataEvent(TDataEvent::deActiveChanged);
}

void TDataSet::DoClose()
{
    InternalClose();
    FActive = false;
    FWindow.clear();
    FWindowIndex = 0;
    FCache.clear();
    // The fields are owned here and destroyed on closing, so pointers from FieldByName or Fields
    // must not be kept beyond this point. Reopening creates new ones.
    FFields.clear();
    FBof = true;
    FEof = true;
    DataEvent(TDataEvent::deActiveChanged);
}

void TDataSet::SetWindow(std::vector<TDataRecord> rows, int index)
{
    FWindow = std::move(rows);
    // The index is forced into the window. For an empty window it is 0, which points at no row, so
    // users of the index have to check for emptiness first, as Current does.
    FWindowIndex = FWindow.empty() ? 0 : std::clamp(index, 0, static_cast<int>(FWindow.size()) - 1);
}

const TDataRecord* TDataSet::Current() const
{
    if (!FActive || FWindow.empty())
        return nullptr;
    return &FWindow[static_cast<size_t>(FWindowIndex)];
}

bool TDataSet::StepForward()
{
    if (FWindow.empty())
        return false;
    if (FWindowIndex + 1 < static_cast<int>(FWindow.size())) {
        ++FWindowIndex;
        return true;
    }
    // At the window's end the current row is copied and put in front of the page that follows it.
    // The cursor then stands at index 1, and one step back needs no reading. If no rows follow,
    // the window stays as it is.
    TDataRecord current = FWindow[static_cast<size_t>(FWindowIndex)];
    std::vector<TDataRecord> rows = ReadRows(&current, true, PageSize);
    if (rows.empty())
        return false;
    Number(rows, current.Position + 1, 1);
    rows.insert(rows.begin(), std::move(current));
    SetWindow(std::move(rows), 1);
    return true;
}

bool TDataSet::StepBack()
{
    if (FWindow.empty())
        return false;
    if (FWindowIndex > 0) {
        --FWindowIndex;
        return true;
    }
    TDataRecord current = FWindow[static_cast<size_t>(FWindowIndex)];
    std::vector<TDataRecord> rows = ReadRows(&current, false, PageSize);
    if (rows.empty())
        return false;
    if (current.Position >= 0)
        Number(rows, current.Position - 1, -1);
    // The rows arrive nearest first and are turned into display order, with the old current row at
    // the end. From row 10, the reads 9, 8, 7 become 7, 8, 9, 10, and the index 4 - 2 = 2 selects
    // row 9.
    std::reverse(rows.begin(), rows.end());
    rows.push_back(std::move(current));
    const int index = static_cast<int>(rows.size()) - 2;
    SetWindow(std::move(rows), index);
    return true;
}

void TDataSet::First()
{
    CheckActive();
    // The page is read again even if the first row is already in the window, so First also shows
    // rows that have changed.
    std::vector<TDataRecord> rows = ReadRows(nullptr, true, PageSize);
    Number(rows, 0, 1);
    SetWindow(std::move(rows), 0);
    FBof = true;
    FEof = FWindow.empty();
    DataEvent(TDataEvent::deDataSetChanged);
}

void TDataSet::Last()
{
    CheckActive();
    // Reads backward from the end and so needs no row count. The places of these rows remain
    // unknown until RecNo asks for one. On an empty table the index becomes -1, which SetWindow
    // turns into 0.
    std::vector<TDataRecord> rows = ReadRows(nullptr, false, PageSize);
    std::reverse(rows.begin(), rows.end());
    const int index = static_cast<int>(rows.size()) - 1;
    SetWindow(std::move(rows), index);
    FEof = true;
    FBof = FWindow.empty();
    DataEvent(TDataEvent::deDataSetChanged);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

// Returns the steps really made, negative when going back. The end flag is set by a failed step,
// not by arriving at the last row: on the second to last row, MoveBy(5) returns 1 and sets FEof,
// while MoveBy(1) leaves FEof unset. A call that moves nowhere sends no event, even if it sets a
// flag.
int TDataSet::MoveBy(int distance)
{
    CheckActive();
    int moved = 0;
    if (distance > 0 && !FEof) {
        while (moved < distance) {
            if (!StepForward()) {
                FEof = true;
                break;
            }
            ++moved;
        }
        if (moved > 0)
            FBof = false;
    } else if (distance < 0 && !FBof) {
        while (moved > distance) {
            if (!StepBack()) {
                FBof = true;
                break;
            }
            --moved;
        }
        if (moved < 0)
            FEof = false;
    }
    if (moved != 0)
        DataEvent(TDataEvent::deDataSetScroll, moved);
    return moved;
}

int TDataSet::RecordCount()
{
    CheckActive();
    // The rows are counted anew on each call, which can be slow on a large table.
    return static_cast<int>(CountRows());
}

int TDataSet::RecNo()
{
    CheckActive();
    if (FWindow.empty())
        return 0;
    TDataRecord& current = FWindow[static_cast<size_t>(FWindowIndex)];
    // The place is worked out only when asked for, as it takes a counting query. One answer
    // numbers the whole window: with index 2 and position 10 the rows become 8, 9, 10, 11 and so
    // on, so neighbours need no further query.
    if (current.Position < 0) {
        const int64_t p = PositionOf(current);
        for (size_t i = 0; i < FWindow.size(); ++i)
            FWindow[i].Position = p + static_cast<int64_t>(i) - FWindowIndex;
    }
    return static_cast<int>(current.Position + 1);
}

void TDataSet::SetRecNo(int value)
{
    CheckActive();
    // Numbers below 1 mean the first row, and numbers past the end lead to the last one. Unlike
    // First, reaching row 1 this way leaves FBof unset.
    const int64_t position = std::max(value, 1) - 1;
    std::vector<TDataRecord> rows = ReadRowsAt(position, PageSize);
    if (rows.empty()) {
        Last();
        return;
    }
    Number(rows, position, 1);
    SetWindow(std::move(rows), 0);
    FBof = false;
    FEof = false;
    DataEvent(TDataEvent::deDataSetChanged);
}

// Searches from the first row, wherever the cursor stands, and compares the rows here rather than
// in the database. If nothing matches, the window, the flags and the cursor stay untouched and no
// event is sent. An unknown field name raises an error.
bool TDataSet::Locate(const QString& fieldName, const TVariant& value, TLocateOptions options)
{
    CheckActive();
    const TField* field = FieldByName(fieldName);
    const size_t column = static_cast<size_t>(field->Index());
    std::vector<TDataRecord> page = ReadRows(nullptr, true, LocatePageSize);
    Number(page, 0, 1);
    for (;;) {
        for (size_t i = 0; i < page.size(); ++i) {
            if (Matches(*field, page[i].Values[column], value, options)) {
                SetWindow(std::move(page), static_cast<int>(i));
                FBof = false;
                FEof = false;
                DataEvent(TDataEvent::deDataSetChanged);
                return true;
            }
        }
        // A page that is not full is the last one. With exactly 256 rows, one more read returns an
        // empty page and ends the search here.
        if (static_cast<int>(page.size()) < LocatePageSize)
            return false;
        // This has to be a copy, since its position is still needed after the page it came from
        // has been replaced.
        const TDataRecord last = page.back();
        page = ReadRows(&last, true, LocatePageSize);
        Number(page, last.Position + 1, 1);
    }
}

TField* TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        ListIndexError(index);
    return FFields[static_cast<size_t>(index)].get();
}

TField* TDataSet::FindField(const QString& fieldName) const
{
    for (const auto& f : FFields)
        if (f->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& fieldName) const
{
    // Raises an error instead of returning null, so callers may use the result unchecked;
    // FindField is the one to call where a field may be missing.
    if (TField* f = FindField(fieldName))
        return f;
    if (!FActive)
        DatabaseError(QStringLiteral("Field '%1' not found: the data set is not open").arg(fieldName));
    DatabaseError(QStringLiteral("Field '%1' not found in %2").arg(fieldName, Origin()));
}

const TDataRecord* TDataSet::FindRecord(int64_t position)
{
    for (const TDataRecord& r : FWindow)
        if (r.Position == position)
            return &r;
    for (const TDataRecord& r : FCache)
        if (r.Position == position)
            return &r;
    // Pages start at multiples of PageSize, so that reading neighbouring rows in turn hits the
    // same page. If PageSize were 50, position 120 would load the rows from 100 on. The returned
    // pointer lasts only until the window or the cache is replaced, which the next call may do.
    const int64_t start = position / PageSize * PageSize;
    FCache = ReadRowsAt(start, PageSize);
    Number(FCache, start, 1);
    for (const TDataRecord& r : FCache)
        if (r.Position == position)
            return &r;
    return nullptr;
}

TVariant TDataSet::RecordValue(int recNo, const TField* field)
{
    CheckActive();
    // A field of another data set or a row number below 1 gives an empty value, as does a row past
    // the end. A closed data set raises an error instead.
    if (!field || field->DataSet() != this || recNo < 1)
        return {};
    const TDataRecord* r = FindRecord(recNo - 1);
    return r ? r->Values[static_cast<size_t>(field->Index())] : TVariant();
}

QString TDataSet::RecordDisplayText(int recNo, const TField* field)
{
    const TVariant v = RecordValue(recNo, field);
    return field ? field->DisplayTextOf(v) : QString();
}

bool TDataSet::SetDisplayRecNo(int recNo)
{
    // Makes CurrentValue answer from the given row without moving the cursor. Zero or less ends
    // this, and so does any DataEvent. If the row does not exist, false is returned and the values
    // come from the cursor's row again.
    FDisplayRecord.reset();
    if (recNo <= 0)
        return true;
    if (!FActive)
        return false;
    const TDataRecord* r = FindRecord(recNo - 1);
    if (!r)
        return false;
    // Kept as a copy, because the record found may vanish with the next change of window or cache.
    FDisplayRecord = *r;
    return true;
}

TVariant TDataSet::CurrentValue(int fieldIndex) const
{
    const TDataRecord* r = FDisplayRecord ? &*FDisplayRecord : Current();
    if (!r || fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= r->Values.size())
        return {};
    return r->Values[static_cast<size_t>(fieldIndex)];
}

void TDataSet::FieldLayoutChanged()
{
    DataEvent(TDataEvent::deLayoutChange);
}

QString TDataSet::Origin() const
{
    return QStringLiteral("'%1'").arg(Name());
}

TField* TDataSet::AddField(const QString& fieldName, TFieldType dataType, int size)
{
    // The new field's index is the number of fields so far, and values are looked up by it. A
    // subclass therefore has to add fields in the same order as the values in its records.
    FFields.push_back(std::make_unique<TField>(this, FieldCount(), fieldName, dataType, size));
    return FFields.back().get();
}

void TDataSet::CheckActive() const
{
    if (!FActive)
        DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const
{
    if (FActive)
        DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TDataSet::DatabaseError(const QString& message) const
{
    throw EDatabaseError(Name().isEmpty() ? message : Name() + QStringLiteral(": ") + message);
}

void TDataSet::EnableControls()
{
    // Calls may be nested, and only the one that brings the count back to zero sends an event,
    // which stands for all those held back. A surplus call does nothing.
    if (FDisableCount > 0 && --FDisableCount == 0)
        DataEvent(TDataEvent::deDataSetChanged);
}

void TDataSet::DataEvent(TDataEvent event, int info)
{
    FDisplayRecord.reset();
    // Opening, closing and layout changes are reported even while controls are disabled, since
    // closing destroys the fields that listeners may be using.
    if (FDisableCount > 0 && event != TDataEvent::deActiveChanged && event != TDataEvent::deLayoutChange)
        return;
    // A handler may add or remove data sources, so the loop runs over a copy and calls a source
    // only if it is still registered. One removed by an earlier handler is thus not touched.
    const std::vector<TDataSource*> sources = FDataSources;
    for (TDataSource* s : sources)
        if (std::find(FDataSources.begin(), FDataSources.end(), s) != FDataSources.end())
            s->DataEvent(event, info);
}

void TDataSet::AddDataSource(TDataSource* source)
{
    if (std::find(FDataSources.begin(), FDataSources.end(), source) == FDataSources.end())
        FDataSources.push_back(source);
}

void TDataSet::RemoveDataSource(TDataSource* source)
{
    FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), source), FDataSources.end());
}

void TDataSet::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove)
        return;
    // A component that is being removed drops out of the list, so that no later event reaches it.
    // The comparison is made on base pointers, which avoids having to know whether the component
    // is a data source at all.
    FDataSources.erase(std::remove_if(FDataSources.begin(), FDataSources.end(),
                                      [AComponent](TDataSource* s) { return static_cast<TComponent*>(s) == AComponent; }),
                       FDataSources.end());
}
