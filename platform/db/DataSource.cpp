/*
 * Passes the events of a data set through its data source to the links held by the controls. A
 * link's FDataSource and the source's FLinks are changed together in SetDataSource, and a source
 * registers with its data set both for events and for free notification. The pointers own nothing,
 * so the destructors only detach.
 */
#include "platform/db/DataSource.h"

#include <algorithm>

TDataLink::~TDataLink()
{
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* value)
{
    if (value == FDataSource)
        return;
    // Taken before the pointer changes, so that a link leaving an open data set for a closed one,
    // or for none, still hears of it. From the destructor this reaches only TDataLink's own empty
    // ActiveChanged.
    const bool wasActive = Active();
    if (FDataSource) {
        auto& links = FDataSource->FLinks;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    FDataSource = value;
    if (FDataSource)
        FDataSource->FLinks.push_back(this);
    if (wasActive || Active())
        ActiveChanged();
}

TDataSet* TDataLink::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

bool TDataLink::Active() const
{
    TDataSet* ds = DataSet();
    return ds && ds->Active();
}

// ---------------------------------------------------------------------------
TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    // Each pass shortens FLinks, because SetDataSource(nullptr) erases the link from it.
    while (!FLinks.empty()) {
        TDataLink* link = FLinks.back();
        link->SetDataSource(nullptr);
    }
}

void TDataSource::SetDataSet(TDataSet* value)
{
    if (value == FDataSet)
        return;
    const bool wasActive = FDataSet && FDataSet->Active();
    if (FDataSet) {
        FDataSet->RemoveDataSource(this);
        RemoveFreeNotification(FDataSet);
    }
    FDataSet = value;
    if (FDataSet) {
        FDataSet->AddDataSource(this);
        FreeNotification(FDataSet);
    }
    if (wasActive || (FDataSet && FDataSet->Active()))
        NotifyActiveChanged();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && FDataSet && AComponent == static_cast<TComponent*>(FDataSet)) {
        // The data set closed itself before it went, so the links have heard of that.
        FDataSet = nullptr;
    }
}

void TDataSource::NotifyActiveChanged()
{
    DataEvent(TDataEvent::deActiveChanged, 0);
}

void TDataSource::DataEvent(TDataEvent event, int info)
{
    // A handler may attach or detach links, so the walk uses a copy. A link detached meanwhile may
    // already be destroyed and is skipped by the search below; one attached meanwhile misses this
    // event.
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* link : links) {
        if (std::find(FLinks.begin(), FLinks.end(), link) == FLinks.end())
            continue;
        switch (event) {
        case TDataEvent::deActiveChanged:
            link->ActiveChanged();
            break;
        case TDataEvent::deDataSetChanged:
            link->DataSetChanged();
            break;
        case TDataEvent::deDataSetScroll:
            link->DataSetScrolled(info);
            break;
        case TDataEvent::deRecordChange:
            link->RecordChanged(nullptr);
            break;
        case TDataEvent::deLayoutChange:
            link->LayoutChanged();
            break;
        }
    }
}
