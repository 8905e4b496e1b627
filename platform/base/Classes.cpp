#include "platform/base/Classes.h"

#include "platform/base/SysUtils.h"

#include <algorithm>

// ---------------------------------------------------------------------------
TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    FComponentState.Include(TComponentStateItem::csDestroying);
    // Tell everyone who keeps a reference to us.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& back = other->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        other->Notification(this, TOperation::opRemove);
    }
    // Free the owned components, the last created first.
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        delete c;  // its destructor removes it from FComponents
    }
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::SetName(const QString& value)
{
    FName = value;
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        ListIndexError(index);
    return FComponents[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : FComponents)
        if (c->FName.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::SetDesigning(bool value)
{
    if (value)
        FComponentState.Include(TComponentStateItem::csDesigning);
    else
        FComponentState.Exclude(TComponentStateItem::csDesigning);
}

void TComponent::BeginLoading()
{
    FComponentState.Include(TComponentStateItem::csLoading);
    FComponentState.Include(TComponentStateItem::csReading);
}

void TComponent::Loaded()
{
    FComponentState.Exclude(TComponentStateItem::csLoading);
    FComponentState.Exclude(TComponentStateItem::csReading);
}

void TComponent::FreeNotification(TComponent* other)
{
    if (!other || other == this)
        return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), other) == FFreeNotifies.end())
        FFreeNotifies.push_back(other);
    if (std::find(other->FFreeNotifies.begin(), other->FFreeNotifies.end(), this) == other->FFreeNotifies.end())
        other->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other)
{
    if (!other)
        return;
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), other), FFreeNotifies.end());
    other->FFreeNotifies.erase(std::remove(other->FFreeNotifies.begin(), other->FFreeNotifies.end(), this),
                               other->FFreeNotifies.end());
}

void TComponent::Notification(TComponent* /*AComponent*/, TOperation /*Operation*/)
{
}

void TComponent::InsertComponent(TComponent* c)
{
    c->FOwner = this;
    FComponents.push_back(c);
}

void TComponent::RemoveComponent(TComponent* c)
{
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), c), FComponents.end());
    c->FOwner = nullptr;
    // The owner and every sibling hear of the removal, also while the owner goes away.
    Notification(c, TOperation::opRemove);
    for (TComponent* sibling : FComponents)
        sibling->Notification(c, TOperation::opRemove);
}

// ---------------------------------------------------------------------------
void* TList::Get(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return FItems[static_cast<size_t>(index)];
}

void TList::Put(int index, void* item)
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    FItems[static_cast<size_t>(index)] = item;
}

int TList::Add(void* item)
{
    FItems.push_back(item);
    return Count() - 1;
}

void TList::Delete(int index)
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    FItems.erase(FItems.begin() + index);
}

int TList::IndexOf(void* item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TList::Remove(void* item)
{
    int i = IndexOf(item);
    if (i >= 0)
        Delete(i);
    return i;
}

// ---------------------------------------------------------------------------
void TBits::SetSize(int size)
{
    if (size < 0)
        ListIndexError(size);
    FBits.resize(static_cast<size_t>(size), false);
}

bool TBits::Get(int index) const
{
    if (index < 0)
        ListIndexError(index);
    return index < Size() && FBits[static_cast<size_t>(index)];
}

void TBits::Set(int index, bool value)
{
    if (index < 0)
        ListIndexError(index);
    if (index >= Size())
        SetSize(index + 1);
    FBits[static_cast<size_t>(index)] = value;
}

int TBits::OpenBit() const
{
    for (int i = 0; i < Size(); ++i)
        if (!FBits[static_cast<size_t>(i)])
            return i;
    return Size();
}

// ---------------------------------------------------------------------------
const QString& TStrings::operator[](int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return FLines[static_cast<size_t>(index)];
}

void TStrings::Add(const QString& line)
{
    FLines.push_back(line);
    Changed();
}

void TStrings::Clear()
{
    if (FLines.empty())
        return;
    FLines.clear();
    Changed();
}

QString TStrings::Text() const
{
    QString s;
    for (const QString& line : FLines) {
        s += line;
        s += QStringLiteral("\r\n");
    }
    return s;
}

void TStrings::SetText(const QString& text)
{
    FLines.clear();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            FLines.push_back(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        FLines.push_back(text.mid(start));
    Changed();
}

void TStrings::Assign(const TStrings& other)
{
    FLines = other.FLines;
    Changed();
}

void TStrings::Changed()
{
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------------------
int TCollectionItem::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

TCollectionItem* TCollection::Items(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return FItems[static_cast<size_t>(index)].get();
}

TCollectionItem* TCollection::Add()
{
    FItems.push_back(FFactory(this));
    Changed();
    return FItems.back().get();
}

void TCollection::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

int TCollection::IndexOf(const TCollectionItem* item) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

void TCollection::Changed()
{
    if (OnChange)
        OnChange(this);
}
