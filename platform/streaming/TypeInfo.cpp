/*
 * Holds the table of registered classes and answers lookups in it by name, by C++ type and by an
 * object's dynamic type. One table serves the whole program; its entries are filled through the
 * reference that Register returns. They are linked by Parent, which the member lookups follow
 * upward, so a class's own entry wins over an inherited one. A parent has to be registered before
 * its descendants, since RegisterClass looks it up at that moment.
 */
#include "platform/streaming/TypeInfo.h"

#include <map>
#include <memory>
#include <unordered_map>

std::optional<int64_t> TEnumInfo::ValueOf(const QString& name) const
{
    for (const auto& [n, v] : FItems)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

QString TEnumInfo::NameOf(int64_t value) const
{
    for (const auto& [n, v] : FItems)
        if (v == value)
            return n;
    return {};
}

namespace {
// The first match wins. The result points into the vector, so adding entries to it later can
// invalidate the pointer.
template <class T>
const T* FindByName(const std::vector<T>& items, const QString& name)
{
    for (const T& item : items)
        if (item.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

struct Registry {
    std::map<QString, std::unique_ptr<TClassInfo>> ByName;  // key: upper-case name
    std::unordered_map<std::type_index, TClassInfo*> ByType;
};

Registry& TheRegistry()
{
    // Built on the first call, so registration works however early it runs.
    static Registry registry;
    return registry;
}
}  // namespace

const TPropInfo* TClassInfo::FindProperty(const QString& name) const
{
    // A class that hides inherited properties is still searched itself; only the walk beyond it
    // stops, also when the lookup began at a descendant.
    for (const TClassInfo* c = this; c; c = c->HidesInherited ? nullptr : c->Parent)
        if (const TPropInfo* p = FindByName(c->Properties, name))
            return p;
    return nullptr;
}

const TPropInfo* TClassInfo::FindInheritedProperty(const QString& name) const
{
    for (const TClassInfo* c = Parent; c; c = c->Parent)
        if (const TPropInfo* p = FindByName(c->Properties, name))
            return p;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(const QString& name) const
{
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (const TMethodInfo* m = FindByName(c->Methods, name))
            return m;
    return nullptr;
}

const TFieldInfo* TClassInfo::FindField(const QString& name) const
{
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (const TFieldInfo* f = FindByName(c->Fields, name))
            return f;
    return nullptr;
}

// A class counts as inheriting from itself. Entries are compared by address, which Register keeps
// when a name is registered again.
bool TClassInfo::InheritsFrom(const TClassInfo* other) const
{
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == other)
            return true;
    return false;
}

TClassInfo& TClassRegistry::Register(const QString& name, std::type_index type, const TClassInfo* parent)
{
    Registry& r = TheRegistry();
    // The upper-case key makes TPanel and TPANEL the same entry.
    auto& slot = r.ByName[name.toUpper()];
    if (!slot)
        slot = std::make_unique<TClassInfo>();
    // Registering a name again starts its entry afresh; the object stays, so that
    // classes registered with it as their parent keep pointing at it.
    TClassInfo& info = *slot;
    info.Name = name;
    info.Parent = parent;
    info.Type = type;
    // RegisterClass sets Create only for classes it can construct, so without this an earlier
    // creator would survive.
    info.Create = nullptr;
    info.Properties.clear();
    info.Methods.clear();
    info.Fields.clear();
    info.HidesInherited = false;
    r.ByType[type] = &info;
    return info;
}

const TClassInfo* TClassRegistry::Find(const QString& name)
{
    Registry& r = TheRegistry();
    auto it = r.ByName.find(name.toUpper());
    return it == r.ByName.end() ? nullptr : it->second.get();
}

const TClassInfo* TClassRegistry::Find(std::type_index type)
{
    Registry& r = TheRegistry();
    auto it = r.ByType.find(type);
    return it == r.ByType.end() ? nullptr : it->second;
}

const TClassInfo* TClassRegistry::ClassOf(const TObject* object)
{
    if (!object)
        return nullptr;
    return Find(std::type_index(typeid(*object)));
}
