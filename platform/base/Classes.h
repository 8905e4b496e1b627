#pragma once
// Objects, components, events, sets and lists: the ground every other unit stands on.

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------
// Sets over small enumerations (up to 32 members), stored as bits.
template <typename E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E e : members)
            FBits |= Bit(e);
    }
    static constexpr TSet FromBits(uint32_t bits)
    {
        TSet s;
        s.FBits = bits;
        return s;
    }

    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr uint32_t Bits() const { return FBits; }
    constexpr TSet& Include(E e) { FBits |= Bit(e); return *this; }
    constexpr TSet& Exclude(E e) { FBits &= ~Bit(e); return *this; }

    constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
    constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
    constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
    constexpr TSet operator+(E e) const { return FromBits(FBits | Bit(e)); }
    constexpr TSet operator-(E e) const { return FromBits(FBits & ~Bit(e)); }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr uint32_t Bit(E e) { return uint32_t(1) << static_cast<unsigned>(e); }
    uint32_t FBits = 0;
};

// ---------------------------------------------------------------------------
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Objects with published properties that a form description can set.
class TPersistent : public TObject {};

// ---------------------------------------------------------------------------
enum class TComponentStateItem { csLoading, csReading, csDesigning, csDestroying };
using TComponentState = TSet<TComponentStateItem>;

enum class TOperation { opInsert, opRemove };

// A component owns the components created with it as owner and frees them with itself.
// Components that keep a reference to another component ask it for a free notification
// and drop the reference in Notification(..., opRemove).
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    const QString& Name() const { return FName; }
    virtual void SetName(const QString& value);
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;
    // Finds an owned component by name, without regard to case; nullptr when there is none.
    TComponent* FindComponent(const QString& name) const;

    TComponentState ComponentState() const { return FComponentState; }
    bool IsLoading() const { return FComponentState.Contains(TComponentStateItem::csLoading); }
    bool IsDesigning() const { return FComponentState.Contains(TComponentStateItem::csDesigning); }
    bool IsDestroying() const { return FComponentState.Contains(TComponentStateItem::csDestroying); }
    void SetDesigning(bool value);
    // Marks the component as being read from a description (set by the reader, cleared by Loaded).
    void BeginLoading();

    // Runs after the whole description that created the component has been read.
    virtual void Loaded();

    // The reader calls this with the component under which a child was described;
    // controls take it as their parent.
    virtual void SetParentComponent(TComponent* /*parent*/) {}

    // Asks for a notification when this component goes away (both ways).
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

protected:
    virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);

    TComponent* FOwner = nullptr;
    QString FName;
    int FTag = 0;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    TComponentState FComponentState;
};

// ---------------------------------------------------------------------------
// A list of object references (not owned).
class TList : public TObject {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void* Get(int index) const;       // raises EListError beyond the list
    void Put(int index, void* item);  // raises EListError beyond the list
    int Add(void* item);
    void Delete(int index);
    int IndexOf(void* item) const;
    int Remove(void* item);
    void Clear() { FItems.clear(); }

private:
    std::vector<void*> FItems;
};

// A growable set of bits.
class TBits : public TObject {
public:
    int Size() const { return static_cast<int>(FBits.size()); }
    void SetSize(int size);
    bool Get(int index) const;        // raises EListError for a negative index
    void Set(int index, bool value);  // grows the set when the index is beyond it
    int OpenBit() const;              // the first clear bit; Size() when every bit is set

private:
    std::vector<bool> FBits;
};

// A list of lines, used for statement texts and multi-line settings.
class TStrings : public TPersistent {
public:
    int Count() const { return static_cast<int>(FLines.size()); }
    const QString& operator[](int index) const;
    void Add(const QString& line);
    void Clear();
    // All lines joined by CR LF, each line followed by it (as the text of a list of lines).
    QString Text() const;
    // Replaces the lines with those of the text, split at CR LF, LF or CR.
    void SetText(const QString& text);
    void Assign(const TStrings& other);
    const std::vector<QString>& Lines() const { return FLines; }
    TNotifyEvent OnChange;

private:
    void Changed();
    std::vector<QString> FLines;
};

// ---------------------------------------------------------------------------
// Collections: owned items that a description lists under one property (grid columns).
class TCollection;

class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* collection) : FCollection(collection) {}
    TCollection* Collection() const { return FCollection; }
    int Index() const;

private:
    TCollection* FCollection;
};

class TCollection : public TPersistent {
public:
    using TItemFactory = std::function<std::unique_ptr<TCollectionItem>(TCollection*)>;
    explicit TCollection(TItemFactory factory) : FFactory(std::move(factory)) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const;  // raises EListError beyond the list
    TCollectionItem* Add();
    void Clear();
    int IndexOf(const TCollectionItem* item) const;
    // Called after every change of the list or of an item that calls Changed().
    TNotifyEvent OnChange;
    void Changed();

private:
    TItemFactory FFactory;
    std::vector<std::unique_ptr<TCollectionItem>> FItems;
};
