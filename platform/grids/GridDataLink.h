#pragma once
// The data grid's link to its data source: it hands the data set's events to the grid.

#include "platform/db/DataSource.h"

class TDBGrid;

class TGridDataLink : public TDataLink {
public:
    explicit TGridDataLink(TDBGrid* grid) : FGrid(grid) {}
    // The grid goes away: no event reaches it from here on.
    void Detach() { FGrid = nullptr; }

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void RecordChanged(TField* field) override;
    void LayoutChanged() override;

private:
    TDBGrid* FGrid;
};
