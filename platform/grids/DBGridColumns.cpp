// The data grid's columns and their titles.
#include "platform/grids/DBGrids.h"

#include <memory>

namespace {
// Copies the font that a column or title follows into its own, unless its own was set;
// `adopting` tells the font's change handler that the change is not the column's own.
void AdoptFollowedFont(TFont& own, const TFont& followed, bool assigned, bool& adopting)
{
    if (assigned)
        return;
    // Raised before the assignment because the font's change handler reads it while Assign runs.
    adopting = true;
    // Lowers the flag on every way out, even if Assign throws; a flag left up would make a later
    // font of the column's own look adopted.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{adopting};
    own.Assign(followed);
}
}  // namespace

TColumnTitle::TColumnTitle(TColumn* column) : FColumn(column), FFont(std::make_unique<TFont>())
{
    FFont->OnChange = [this](TObject*) {
        // A change made outside AdoptFont marks the font as the title's own, and from then on the
        // followed font no longer replaces it.
        if (!FAdopting)
            FFontAssigned = true;
        FColumn->Changed(true);
    };
}

TColumnTitle::~TColumnTitle()
{
    FFont->OnChange = nullptr;
}

QString TColumnTitle::Caption() const
{
    // An empty caption means none was set: the field's label is shown, or the field name while no
    // field is bound.
    if (!FCaption.isEmpty())
        return FCaption;
    if (const TField* f = FColumn->Field())
        return f->DisplayLabel();
    return FColumn->FieldName();
}

void TColumnTitle::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    // The caption counts in the default column width, so a layout is needed, whereas colour and
    // alignment only need a repaint.
    FColumn->Changed(true);
}

void TColumnTitle::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    FColumn->Changed(false);
}

void TColumnTitle::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    FColumn->Changed(false);
}

void TColumnTitle::AdoptFont(const TFont& font)
{
    AdoptFollowedFont(*FFont, font, FFontAssigned, FAdopting);
}

// ---------------------------------------------------------------------------
TColumn::TColumn(TCollection* collection)
    : TCollectionItem(collection), FFont(std::make_unique<TFont>()), FTitle(std::make_unique<TColumnTitle>(this))
{
    // The column's own font is copied before its handler is attached, so this copy is not reported
    // as a change.
    if (TDBGrid* grid = Grid()) {
        AdoptFont(*grid->Font());
        FTitle->AdoptFont(*grid->TitleFont());
    }
    FFont->OnChange = [this](TObject*) {
        if (!FAdopting)
            FFontAssigned = true;
        Changed(false);
    };
}

TColumn::~TColumn()
{
    FFont->OnChange = nullptr;
}

TDBGrid* TColumn::Grid() const
{
    auto* columns = static_cast<TDBGridColumns*>(Collection());
    return columns ? columns->Grid() : nullptr;
}

void TColumn::Changed(bool layout)
{
    // A column with a negative index, not placed in its list, reports nothing.
    if (TDBGrid* grid = Grid(); grid && Index() >= 0)
        grid->ColumnChanged(layout);
}

void TColumn::SetFieldName(const QString& Value)
{
    if (Value == FFieldName)
        return;
    FFieldName = Value;
    // The layout started here looks up the field for the new name; until one runs, FField keeps
    // its former value.
    Changed(true);
}

int TColumn::Width() const
{
    // A negative FWidth means that no width was set, while 0 is a real width.
    return FWidth >= 0 ? FWidth : FDefaultWidth;
}

void TColumn::SetWidth(int Value)
{
    // A negative value becomes 0, so -5 gives a column of no width and does not bring back the
    // default.
    Value = std::max(Value, 0);
    if (Value == FWidth)
        return;
    FWidth = Value;
    Changed(true);
}

TColor TColumn::Color() const
{
    if (FColorAssigned)
        return FColor;
    // Until a colour is assigned the column follows the grid's colour, read afresh on each call.
    const TDBGrid* grid = Grid();
    return grid ? grid->Color() : clWindow;
}

void TColumn::SetColor(TColor Value)
{
    FColorAssigned = true;
    if (Value == FColor)
        return;
    FColor = Value;
    Changed(false);
}

TAlignment TColumn::Alignment() const
{
    // Without an assigned alignment the field's type decides: numbers go right, everything else
    // left.
    if (FAlignmentAssigned || !FField)
        return FAlignment;
    switch (FField->DataType()) {
    case TFieldType::ftInteger:
    case TFieldType::ftFloat:
    case TFieldType::ftAutoInc: return TAlignment::taRightJustify;
    default: return TAlignment::taLeftJustify;
    }
}

void TColumn::SetAlignment(TAlignment Value)
{
    FAlignmentAssigned = true;
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    Changed(false);
}

void TColumn::AdoptFont(const TFont& font)
{
    AdoptFollowedFont(*FFont, font, FFontAssigned, FAdopting);
}

// ---------------------------------------------------------------------------
TDBGridColumns::TDBGridColumns(TDBGrid* grid)
    : TCollection([](TCollection* c) { return std::make_unique<TColumn>(c); }), FGrid(grid)
{
}
