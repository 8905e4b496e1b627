#pragma once
// Data sources and data links: a TDataSource joins a data set to the controls that show it;
// each control holds a TDataLink and hears through it when the data set opens or closes,
// scrolls, jumps to another row or changes its layout.

#include "platform/base/Classes.h"
#include "platform/db/DataSet.h"

#include <vector>

class TDataSource;

class TDataLink : public TObject {
public:
    TDataLink() = default;
    ~TDataLink() override;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* value);
    TDataSet* DataSet() const;
    // The link has an open data set behind it.
    bool Active() const;

protected:
    friend class TDataSource;
    // The data set opened or closed, or the link now leads to another data set.
    virtual void ActiveChanged() {}
    // The current row jumped (First, Last, Locate, SetRecNo): everything shown may differ.
    virtual void DataSetChanged() {}
    // The current row moved by distance rows (Next, Prior, MoveBy).
    virtual void DataSetScrolled(int /*distance*/) {}
    // A value of the current row changed (field, or nullptr for the whole row).
    virtual void RecordChanged(TField* /*field*/) {}
    // The fields' display settings changed.
    virtual void LayoutChanged() {}

private:
    TDataSource* FDataSource = nullptr;
};

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* AOwner) : TComponent(AOwner) {}
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event, int info);
    void NotifyActiveChanged();

    TDataSet* FDataSet = nullptr;
    std::vector<TDataLink*> FLinks;
};
