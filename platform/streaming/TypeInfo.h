#pragma once
// Class registry and published properties. Each class registers, in its unit's start
// procedure, its name, its parent class, how to create it, and its published properties
// (name, kind, accessors, the range of an integer), methods and component fields, so that
// the form description reader can create components and set their properties by name.
// A property's default is the value the object's constructor gives it (what a
// description leaves out); the registry does not hold it again.

#include "platform/base/Classes.h"
#include "platform/base/SysUtils.h"

#include <QString>

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

// Names of the members of an enumeration (or of a set's element type), and of the
// constants that an integer property accepts besides numbers (colour names).
class TEnumInfo {
public:
    TEnumInfo() = default;
    TEnumInfo(std::initializer_list<std::pair<QString, int64_t>> items) : FItems(items) {}
    void Add(const QString& name, int64_t value) { FItems.emplace_back(name, value); }
    // Looks a name up without regard to case.
    std::optional<int64_t> ValueOf(const QString& name) const;
    // The first name of the value, or an empty string.
    QString NameOf(int64_t value) const;
    const std::vector<std::pair<QString, int64_t>>& Items() const { return FItems; }

private:
    std::vector<std::pair<QString, int64_t>> FItems;
};

enum class TPropKind {
    Integer,     // a number, or one of Names (colour constants)
    Float,
    String,
    Boolean,
    Enum,        // one of Names
    Set,         // [a, b] of Names; the value is the set's bits
    Object,      // a persistent object owned by the instance; nested properties are read into it
    Strings,     // a list of lines (TStrings owned by the instance)
    Collection,  // a list of items, each with properties of its own (TCollection owned by the instance)
    Component,   // a reference to another component by name, resolved after the whole description is read
    Event,       // a method of the description's root, bound by name
    Binary,      // data from a resource file that the description names
};

struct TPropInfo {
    QString Name;
    TPropKind Kind = TPropKind::Integer;
    const TEnumInfo* Names = nullptr;     // Enum, Set; Integer: optional constant names
    // Integer: the values the object can hold; a description's value outside is an error.
    std::optional<std::pair<int64_t, int64_t>> Range;

    std::function<int64_t(TObject*)> GetOrd;               // Integer, Boolean, Enum, Set (bits)
    std::function<void(TObject*, int64_t)> SetOrd;
    std::function<double(TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<QString(TObject*)> GetStr;
    std::function<void(TObject*, const QString&)> SetStr;
    std::function<TPersistent*(TObject*)> GetObject;       // Object, Strings, Collection
    std::function<bool(TComponent*)> AcceptsComponent;     // Component: the referenced class fits
    std::function<void(TObject*, TComponent*)> SetComponent;
    std::function<TComponent*(TObject*)> GetComponent;
    std::type_index EventType = typeid(void);              // Event: the std::function type
    std::function<void(TObject*, const std::any&)> SetEvent;
    std::function<void(TObject*, const TBytes& data, const QString& source)> LoadBinary;
};

// A published method of a root class (an event handler), bound to an instance by name.
struct TMethodInfo {
    QString Name;
    std::type_index Type = typeid(void);                   // the std::function type it binds to
    std::function<std::any(TObject* instance)> Bind;
};

// A published component field of a root class: set to the component of that name.
struct TFieldInfo {
    QString Name;
    std::function<bool(TObject* root, TComponent* c)> Assign;  // false when the class does not fit
};

class TClassInfo {
public:
    QString Name;
    const TClassInfo* Parent = nullptr;
    std::type_index Type = typeid(void);
    std::function<TComponent*(TComponent* owner)> Create;  // empty for classes that a description cannot create
    std::vector<TPropInfo> Properties;
    std::vector<TMethodInfo> Methods;
    std::vector<TFieldInfo> Fields;
    // True when the class publishes only its own properties (those it publishes again
    // included): property lookups stop here instead of walking on to the parents.
    bool HidesInherited = false;

    // Lookups walk up to the parent classes; names compare without regard to case.
    const TPropInfo* FindProperty(const QString& name) const;
    // The property as the parent classes registered it, hidden or not.
    const TPropInfo* FindInheritedProperty(const QString& name) const;
    const TMethodInfo* FindMethod(const QString& name) const;
    const TFieldInfo* FindField(const QString& name) const;
    bool InheritsFrom(const TClassInfo* other) const;
};

class TClassRegistry {
public:
    // Registers a class; registering a name again replaces its entry.
    static TClassInfo& Register(const QString& name, std::type_index type, const TClassInfo* parent);
    static const TClassInfo* Find(const QString& name);
    static const TClassInfo* Find(std::type_index type);
    // The registered class of the object's dynamic type; nullptr when that type is not
    // registered (every class whose properties a description sets is registered).
    static const TClassInfo* ClassOf(const TObject* object);
};

// ---------------------------------------------------------------------------
// Registration builder:
//
//   RegisterClass<TPanel, TCustomControl>("TPanel")
//       .Enum("BevelOuter", BevelCutNames, &TPanel::BevelOuter, &TPanel::SetBevelOuter)
//       .Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
//       .InRange(MinCoordinate, MaxCoordinate)
//       .Event("OnClick", &TControl::OnClick);
//
// Getters and setters are member functions (or anything std::invoke takes with the object).

template <class C>
class TClassBuilder {
public:
    explicit TClassBuilder(TClassInfo& info) : FInfo(info) {}

    template <class G, class S>
    TClassBuilder& Integer(const QString& name, G get, S set, const TEnumInfo* constants = nullptr)
    {
        TPropInfo p = Base(name, TPropKind::Integer);
        p.Names = constants;
        p.GetOrd = [get](TObject* o) -> int64_t { return static_cast<int64_t>(std::invoke(get, Self(o))); };
        p.SetOrd = [set](TObject* o, int64_t v) { Call(set, Self(o), v); };
        return Add(std::move(p));
    }

    template <class G, class S>
    TClassBuilder& Boolean(const QString& name, G get, S set)
    {
        TPropInfo p = Base(name, TPropKind::Boolean);
        p.GetOrd = [get](TObject* o) -> int64_t { return std::invoke(get, Self(o)) ? 1 : 0; };
        p.SetOrd = [set](TObject* o, int64_t v) { std::invoke(set, Self(o), v != 0); };
        return Add(std::move(p));
    }

    template <class G, class S>
    TClassBuilder& Float(const QString& name, G get, S set)
    {
        TPropInfo p = Base(name, TPropKind::Float);
        p.GetFloat = [get](TObject* o) -> double { return static_cast<double>(std::invoke(get, Self(o))); };
        p.SetFloat = [set](TObject* o, double v) { std::invoke(set, Self(o), v); };
        return Add(std::move(p));
    }

    template <class G, class S>
    TClassBuilder& String(const QString& name, G get, S set)
    {
        TPropInfo p = Base(name, TPropKind::String);
        p.GetStr = [get](TObject* o) -> QString { return QString(std::invoke(get, Self(o))); };
        p.SetStr = [set](TObject* o, const QString& v) { std::invoke(set, Self(o), v); };
        return Add(std::move(p));
    }

    template <class G, class S, class E = std::decay_t<std::invoke_result_t<G, C*>>>
    TClassBuilder& Enum(const QString& name, const TEnumInfo& names, G get, S set)
    {
        TPropInfo p = Base(name, TPropKind::Enum);
        p.Names = &names;
        p.GetOrd = [get](TObject* o) -> int64_t { return static_cast<int64_t>(std::invoke(get, Self(o))); };
        p.SetOrd = [set](TObject* o, int64_t v) { std::invoke(set, Self(o), static_cast<E>(v)); };
        return Add(std::move(p));
    }

    template <class G, class S, class SetT = std::decay_t<std::invoke_result_t<G, C*>>>
    TClassBuilder& Set(const QString& name, const TEnumInfo& names, G get, S set)
    {
        TPropInfo p = Base(name, TPropKind::Set);
        p.Names = &names;
        p.GetOrd = [get](TObject* o) -> int64_t { return static_cast<int64_t>(std::invoke(get, Self(o)).Bits()); };
        p.SetOrd = [set](TObject* o, int64_t v) { std::invoke(set, Self(o), SetT::FromBits(static_cast<uint32_t>(v))); };
        return Add(std::move(p));
    }

    // An owned persistent object whose own properties the description sets (Font, BackObj).
    template <class G>
    TClassBuilder& Object(const QString& name, G get)
    {
        TPropInfo p = Base(name, TPropKind::Object);
        p.GetObject = [get](TObject* o) -> TPersistent* { return std::invoke(get, Self(o)); };
        return Add(std::move(p));
    }

    template <class G>
    TClassBuilder& Strings(const QString& name, G get)
    {
        TPropInfo p = Base(name, TPropKind::Strings);
        p.GetObject = [get](TObject* o) -> TPersistent* { return std::invoke(get, Self(o)); };
        return Add(std::move(p));
    }

    template <class G>
    TClassBuilder& Collection(const QString& name, G get)
    {
        TPropInfo p = Base(name, TPropKind::Collection);
        p.GetObject = [get](TObject* o) -> TPersistent* { return std::invoke(get, Self(o)); };
        return Add(std::move(p));
    }

    template <class G, class S, class T = std::remove_pointer_t<std::decay_t<std::invoke_result_t<G, C*>>>>
    TClassBuilder& Component(const QString& name, G get, S set)
    {
        TPropInfo p = Base(name, TPropKind::Component);
        p.AcceptsComponent = [](TComponent* c) { return c == nullptr || dynamic_cast<T*>(c) != nullptr; };
        p.GetComponent = [get](TObject* o) -> TComponent* { return std::invoke(get, Self(o)); };
        p.SetComponent = [set](TObject* o, TComponent* c) { std::invoke(set, Self(o), dynamic_cast<T*>(c)); };
        return Add(std::move(p));
    }

    // An event held in a public std::function field of the class (or of a base).
    template <class B, class F>
    TClassBuilder& Event(const QString& name, F B::*field)
    {
        static_assert(std::is_base_of_v<B, C>);
        TPropInfo p = Base(name, TPropKind::Event);
        p.EventType = typeid(F);
        p.SetEvent = [field](TObject* o, const std::any& v) { Self(o)->*field = std::any_cast<F>(v); };
        return Add(std::move(p));
    }

    // Data from a resource file: the loader gets the bytes and the file's name.
    template <class L>
    TClassBuilder& Binary(const QString& name, L load)
    {
        TPropInfo p = Base(name, TPropKind::Binary);
        p.LoadBinary = [load](TObject* o, const TBytes& data, const QString& source) {
            std::invoke(load, Self(o), data, source);
        };
        return Add(std::move(p));
    }

    // Limits the integer property registered last to Min..Max.
    TClassBuilder& InRange(int64_t Min, int64_t Max)
    {
        FInfo.Properties.back().Range = std::make_pair(Min, Max);
        return *this;
    }

    // Publishes again properties that a parent class registered, as they are there, also
    // ones that a class in between hides.
    TClassBuilder& Publish(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            FInfo.Properties.push_back(Inherited(QString::fromLatin1(name)));
        return *this;
    }

    // Publishes only the properties named here and those registered after it: the parent
    // classes' other properties are hidden from this class and its descendants.
    TClassBuilder& PublishOnly(std::initializer_list<const char*> names)
    {
        FInfo.HidesInherited = true;
        return Publish(names);
    }

    // A published method, bound to the root by an event property of the same signature.
    template <class B, class... A>
    TClassBuilder& Method(const QString& name, void (B::*method)(A...))
    {
        static_assert(std::is_base_of_v<B, C>);
        using F = std::function<void(A...)>;
        TMethodInfo m;
        m.Name = name;
        m.Type = typeid(F);
        m.Bind = [method](TObject* instance) -> std::any {
            C* self = Self(instance);
            return F([self, method](A... args) { (self->*method)(std::forward<A>(args)...); });
        };
        FInfo.Methods.push_back(std::move(m));
        return *this;
    }

    // A published component field of the root, set to the component of the same name.
    template <class B, class T>
    TClassBuilder& Field(const QString& name, T* B::*field)
    {
        static_assert(std::is_base_of_v<B, C>);
        TFieldInfo f;
        f.Name = name;
        f.Assign = [field](TObject* root, TComponent* c) {
            T* typed = dynamic_cast<T*>(c);
            if (c && !typed)
                return false;
            Self(root)->*field = typed;
            return true;
        };
        FInfo.Fields.push_back(std::move(f));
        return *this;
    }

    TClassInfo& Info() { return FInfo; }

private:
    static C* Self(TObject* o) { return static_cast<C*>(o); }
    template <class S, class V>
    static void Call(S set, C* self, V v)
    {
        if constexpr (std::is_member_function_pointer_v<S>) {
            using Arg = typename FirstArg<S>::type;
            (self->*set)(static_cast<Arg>(v));
        } else {
            std::invoke(set, self, v);
        }
    }
    template <class S>
    struct FirstArg;
    template <class R, class B, class A>
    struct FirstArg<R (B::*)(A)> {
        using type = std::decay_t<A>;
    };

    const TPropInfo& Inherited(const QString& name) const
    {
        const TPropInfo* p = FInfo.FindInheritedProperty(name);
        if (!p)
            throw Exception(FInfo.Name + QStringLiteral(" publishes again ") + name +
                            QStringLiteral(", which no parent class registers"));
        return *p;
    }

    TPropInfo Base(const QString& name, TPropKind kind)
    {
        TPropInfo p;
        p.Name = name;
        p.Kind = kind;
        return p;
    }
    TClassBuilder& Add(TPropInfo p)
    {
        FInfo.Properties.push_back(std::move(p));
        return *this;
    }

    TClassInfo& FInfo;
};

// Registers class C under its name with the already registered class Parent as its parent
// (void for a root class). C is creatable from a description when it is a component that
// can be constructed from its owner.
template <class C, class Parent = void>
TClassBuilder<C> RegisterClass(const QString& name)
{
    const TClassInfo* parent = nullptr;
    if constexpr (!std::is_void_v<Parent>) {
        static_assert(std::is_base_of_v<Parent, C>);
        parent = TClassRegistry::Find(std::type_index(typeid(Parent)));
    }
    TClassInfo& info = TClassRegistry::Register(name, typeid(C), parent);
    if constexpr (std::is_base_of_v<TComponent, C> && std::is_constructible_v<C, TComponent*> &&
                  !std::is_abstract_v<C>) {
        info.Create = [](TComponent* owner) -> TComponent* { return new C(owner); };
    }
    return TClassBuilder<C>(info);
}
