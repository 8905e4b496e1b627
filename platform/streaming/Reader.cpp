/*
 * Builds a component tree from a text description, on top of a root object that exists already.
 * The text is decoded, lexed and parsed in full before the root is touched; TReader then walks the
 * parsed tree, creating components and setting properties through the class registry. References
 * to components and event methods are collected on the way and resolved once the whole tree
 * exists, followed by the root's fields and the Loaded calls. Errors found while reading are
 * reported with the source name and a line.
 */
#include "platform/streaming/Reader.h"

#include "platform/base/Classes.h"
#include "platform/base/QtBytes.h"
#include "platform/base/Resources.h"
#include "platform/base/SysUtils.h"
#include "platform/streaming/ReaderSyntax.h"
#include "platform/streaming/TypeInfo.h"

#include <QFile>
#include <QStringDecoder>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace ReaderSyntax;

namespace {

QString Quoted(const QString& s)
{
    return u'"' + s + u'"';
}

// ---------------------------------------------------------------------------
// Applying the description to the root and the components it creates

class TReader {
public:
    // The base gets a trailing slash so that SetBinary can simply join it with a file name: "pics"
    // and "a.bmp" give "pics/a.bmp". An empty base stays empty, which leaves the name as the
    // description gives it.
    TReader(TComponent* root, const QString& source, const QString& binaryBase)
        : FRoot(root), FSource(source), FBinaryBase(binaryBase)
    {
        if (!FBinaryBase.isEmpty() && !FBinaryBase.endsWith(u'/'))
            FBinaryBase += u'/';
    }

    // Runs the phases in a fixed order: check the root's class, read the tree, resolve component
    // references, bind events, fill the root's fields, call Loaded. A TReader serves one Run,
    // since its lists keep what they have gathered.
    void Run(const TComponentNode& top)
    {
        FRootClass = TClassRegistry::ClassOf(FRoot);
        if (!FRootClass)
            Fail(top.Line, QStringLiteral("the class of the root object is not registered"));
        const TClassInfo* described = TClassRegistry::Find(top.ClassName);
        if (!described)
            Fail(top.Line, QStringLiteral("unknown class ") + top.ClassName);
        // The root may be of a class derived from the described one, but not the other way round.
        if (!FRootClass->InheritsFrom(described))
            Fail(top.Line, QStringLiteral("the description is of class ") + described->Name +
                               QStringLiteral(", the root is a ") + FRootClass->Name);

        // Loading starts before the first setter runs, so that the root's setters already work in
        // the loading state; Child keeps the same order.
        FRoot->BeginLoading();
        // The root is named before its entries are read, because the duplicate check in Child and
        // the lookup in FindByName compare with this name.
        Guard(top.Line, top.Name, [&] { FRoot->SetName(top.Name); });
        FRead.push_back({FRoot, top.Line});
        Entries(FRoot, FRootClass, top);

        // References wait until here so that a property can name a component described further
        // down. Event binding comes second, when all component references are in place.
        for (const TFixup& f : FFixups)
            if (f.Prop->Kind == TPropKind::Component)
                ResolveComponent(f);
        for (const TFixup& f : FFixups)
            if (f.Prop->Kind == TPropKind::Event)
                BindEvent(f);
        // Starts at 1 because entry 0 is the root itself, which is not a field of its own.
        for (size_t i = 1; i < FRead.size(); ++i)
            AssignField(FRead[i]);

        // Loaded: what it raises reaches the caller as it is.
        for (const TRead& r : FRead)
            r.Component->Loaded();
    }

private:
    // A property whose value is a name that cannot be resolved yet. Target is a plain pointer, so
    // the object, which may be a collection item, has to live until Run has gone through the
    // fixups.
    struct TFixup {
        TObject* Target;
        const TPropInfo* Prop;
        QString Name;   // the component or method named
        QString Place;  // Component.Path, for messages
        int Line;
    };
    // The line is kept so that AssignField can still point at the component's description after
    // the tree has been read.
    struct TRead {
        TComponent* Component;
        int Line;
    };

    // Being noreturn, it lets callers use a checked pointer or value straight after the test,
    // without an else branch.
    [[noreturn]] void Fail(int line, const QString& what) const { ReaderSyntax::Fail(FSource, line, what); }

    // Runs a step that calls into a component; a platform error in it names the place.
    template <class F>
    void Guard(int line, const QString& place, F step)
    {
        // The EReadError handler must stand first: such an error already names its line and place,
        // and the second handler would wrap it again. Exceptions that are not platform ones pass
        // through untouched.
        try {
            step();
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            Fail(line, place + QStringLiteral(": ") + e.Message());
        }
    }

    // Handles properties and children in the order written, so a setter sees just what was set
    // before it. Together with Child it recurses down the tree: self becomes the parent of each
    // child found here.
    void Entries(TComponent* self, const TClassInfo* cls, const TComponentNode& node)
    {
        for (const TEntry& e : node.Entries) {
            if (e.Child)
                Child(self, *e.Child);
            else
                Property(self, cls, e.Prop, node.Name);
        }
    }

    void Child(TComponent* parent, const TComponentNode& node)
    {
        const TClassInfo* cls = TClassRegistry::Find(node.ClassName);
        if (!cls)
            Fail(node.Line, QStringLiteral("unknown class ") + node.ClassName);
        // A class can be registered without a Create function; it may then serve as a base or as
        // the root's class, but not as a child.
        if (!cls->Create)
            Fail(node.Line, QStringLiteral("class ") + cls->Name + QStringLiteral(" cannot be created from a description"));
        // Names are unique across the whole root, not per parent, because references are looked up
        // from the root alone. Two buttons called OK in different panels are therefore refused.
        if (node.Name.compare(FRoot->Name(), Qt::CaseInsensitive) == 0 || FRoot->FindComponent(node.Name))
            Fail(node.Line, QStringLiteral("a component named ") + node.Name + QStringLiteral(" exists already"));

        TComponent* c = nullptr;
        // The root is passed to Create at whatever depth the child stands; the visual nesting
        // comes from SetParentComponent below.
        Guard(node.Line, node.Name, [&] { c = cls->Create(FRoot); });
        if (!c)
            Fail(node.Line, QStringLiteral("class ") + cls->Name + QStringLiteral(" created nothing"));
        // The created object's own class decides its properties (normally cls itself).
        const TClassInfo* actual = TClassRegistry::ClassOf(c);
        // An object whose own class is not registered is read with the properties of the class
        // named in the description.
        if (!actual)
            actual = cls;
        // Recorded before its own entries are read, so a parent precedes its children in FRead and
        // gets its Loaded call before them.
        FRead.push_back({c, node.Line});
        // Loading begins first, so that naming and parenting already happen in that state; both
        // are done before any property of the component is set.
        Guard(node.Line, node.Name, [&] {
            c->BeginLoading();
            c->SetName(node.Name);
            c->SetParentComponent(parent);
        });
        Entries(c, actual, node);
    }

    // Follows the property path to the object that holds its last name and sets it there.
    void Property(TObject* obj, const TClassInfo* cls, const TPropNode& p, const QString& owner)
    {
        // For Bar1 and the path LabelFont.Name, the first round fetches the LabelFont object and
        // goes on with its class, and the second sets Name there. The place grows along, from
        // Bar1.LabelFont to Bar1.LabelFont.Name, so a message shows how far the path got.
        QString place = owner;
        for (qsizetype i = 0; i < p.Path.size(); ++i) {
            const QString& name = p.Path[i];
            place += u'.' + name;
            const TPropInfo* prop = cls->FindProperty(name);
            if (!prop)
                Fail(p.Line, place + QStringLiteral(": unknown property of class ") + cls->Name);
            if (i + 1 == p.Path.size()) {
                Set(obj, *prop, p.Value, place);
                return;
            }
            // The last name has been dealt with above, so Path[i + 1] exists here.
            if (prop->Kind != TPropKind::Object || !prop->GetObject)
                Fail(p.Line, place + QStringLiteral(": not an object, so it has no property ") + p.Path[i + 1]);
            TPersistent* sub = nullptr;
            Guard(p.Line, place, [&] { sub = prop->GetObject(obj); });
            // The class comes from the object actually held, so a property of a derived class can
            // be reached too. The message tells a missing object from one of an unregistered
            // class.
            const TClassInfo* subClass = TClassRegistry::ClassOf(sub);
            if (!subClass)
                Fail(p.Line, place + (sub ? QStringLiteral(": the object's class is not registered")
                                          : QStringLiteral(": holds no object")));
            obj = sub;
            cls = subClass;
        }
    }

    // Kinds without a wording of their own, such as numbers and names, are quoted by their text.
    [[noreturn]] void Expected(const TValueNode& v, const QString& place, const QString& what) const
    {
        QString found;
        switch (v.Kind) {
        case TValueKind::String: found = QStringLiteral("a string"); break;
        case TValueKind::Set: found = QStringLiteral("a set"); break;
        case TValueKind::List: found = QStringLiteral("a list"); break;
        case TValueKind::File: found = QStringLiteral("file ") + Quoted(v.Text); break;
        case TValueKind::Block: found = QStringLiteral("an item"); break;
        default: found = v.Text; break;
        }
        Fail(v.Line, place + QStringLiteral(": expected ") + what + QStringLiteral(", found ") + found);
    }

    // Turns a constant name into its number through the property's table. An unknown name, or a
    // property without a table, fails; the message lists the accepted names if there are any.
    int64_t NameValue(const TPropInfo& prop, const TValueNode& v, const QString& place) const
    {
        std::optional<int64_t> value;
        if (prop.Names)
            value = prop.Names->ValueOf(v.Text);
        if (!value) {
            QStringList names;
            if (prop.Names)
                for (const auto& item : prop.Names->Items())
                    names << item.first;
            Fail(v.Line, place + QStringLiteral(": ") + v.Text + QStringLiteral(" is not one of ") +
                             (names.isEmpty() ? QStringLiteral("the property's names") : names.join(QStringLiteral(", "))));
        }
        return *value;
    }

    // Checks that the value's kind suits the property, converts it and passes it to the setter.
    // Component and event names go to FFixups instead, and an Object property is refused, since it
    // can only be entered by path.
    void Set(TObject* obj, const TPropInfo& prop, const TValueNode& v, const QString& place)
    {
        // The key is the object together with the property, so Color may be set on two labels but
        // not twice on one. The pair is recorded before the value is looked at.
        if (!FAssigned.insert({obj, &prop}).second)
            Fail(v.Line, place + QStringLiteral(": set twice"));
        switch (prop.Kind) {
        case TPropKind::Integer: {
            int64_t value = 0;
            if (v.Kind == TValueKind::Integer)
                value = v.Int;
            else if (v.Kind == TValueKind::Ident && prop.Names)
                value = NameValue(prop, v, place);
            else
                Expected(v, place, prop.Names ? QStringLiteral("an integer or a constant name") : QStringLiteral("an integer"));
            // Both limits are allowed values. The test uses the resolved number, so a constant
            // name is held to the range as well.
            if (prop.Range && (value < prop.Range->first || value > prop.Range->second))
                Fail(v.Line, place + QStringLiteral(": ") + v.Text + QStringLiteral(" is outside ") +
                                 QString::number(prop.Range->first) + QStringLiteral("..") +
                                 QString::number(prop.Range->second));
            SetOrd(obj, prop, value, v, place);
            return;
        }
        case TPropKind::Boolean:
            if (v.Kind == TValueKind::Ident && v.Text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                SetOrd(obj, prop, 1, v, place);
            else if (v.Kind == TValueKind::Ident && v.Text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                SetOrd(obj, prop, 0, v, place);
            else
                Expected(v, place, QStringLiteral("True or False"));
            return;
        case TPropKind::Enum:
            // Only names are taken: for a bevel, bvRaised is accepted and its number 2 is not.
            if (v.Kind != TValueKind::Ident)
                Expected(v, place, QStringLiteral("a name"));
            SetOrd(obj, prop, NameValue(prop, v, place), v, place);
            return;
        case TPropKind::Set: {
            if (v.Kind != TValueKind::Set)
                Expected(v, place, QStringLiteral("a set [a, b]"));
            // Each member sets the bit of its number: members 0 and 2 give 1 + 4 = 5, and an empty
            // set gives 0. Naming a member twice changes nothing.
            uint32_t bits = 0;
            for (const TValueNode& m : v.Items) {
                int64_t ord = NameValue(prop, m, place);
                // The mask has 32 bits, and shifting by 32 or more, or by a negative number, would
                // be undefined.
                if (ord < 0 || ord > 31)
                    Fail(m.Line, place + QStringLiteral(": ") + m.Text + QStringLiteral(" cannot be a set member"));
                bits |= uint32_t(1) << ord;
            }
            // Widening from unsigned keeps bit 31 positive: it arrives as 2147483648, not as a
            // negative number.
            SetOrd(obj, prop, static_cast<int64_t>(bits), v, place);
            return;
        }
        case TPropKind::Float: {
            // Whole numbers are accepted too, so 2 need not be written as 2.0.
            double value = 0;
            if (v.Kind == TValueKind::Float)
                value = v.Float;
            else if (v.Kind == TValueKind::Integer)
                value = static_cast<double>(v.Int);
            else
                Expected(v, place, QStringLiteral("a number"));
            Require(bool(prop.SetFloat), v, place);
            Guard(v.Line, place, [&] { prop.SetFloat(obj, value); });
            return;
        }
        case TPropKind::String:
            if (v.Kind != TValueKind::String)
                Expected(v, place, QStringLiteral("a string"));
            Require(bool(prop.SetStr), v, place);
            Guard(v.Line, place, [&] { prop.SetStr(obj, v.Text); });
            return;
        case TPropKind::Object:
            // The hint uses the last part of the place: for Bar1.LabelFont it reads LabelFont.Name
            // = ...
            Fail(v.Line, place + QStringLiteral(": an object; set its properties by path (") +
                             place.section(u'.', -1) + QStringLiteral(".Name = ...)"));
        case TPropKind::Strings:
            SetStrings(obj, prop, v, place);
            return;
        case TPropKind::Collection:
            SetCollection(obj, prop, v, place);
            return;
        case TPropKind::Component:
            if (v.Kind != TValueKind::Ident)
                Expected(v, place, QStringLiteral("a component name"));
            // Checked now rather than when resolving, so a property without a setter is reported
            // before the rest is read.
            Require(bool(prop.SetComponent), v, place);
            FFixups.push_back({obj, &prop, v.Text, place, v.Line});
            return;
        case TPropKind::Event:
            if (v.Kind != TValueKind::Ident)
                Expected(v, place, QStringLiteral("a method name"));
            Require(bool(prop.SetEvent), v, place);
            FFixups.push_back({obj, &prop, v.Text, place, v.Line});
            return;
        case TPropKind::Binary:
            SetBinary(obj, prop, v, place);
            return;
        }
        // Every case above returns or fails, so this is reached only by a Kind that the switch
        // does not list.
        Fail(v.Line, place + QStringLiteral(": a property of an unknown kind"));
    }

    // Takes whether the property has the accessor a step needs; the accessors are optional, and
    // calling an empty one must be avoided.
    void Require(bool can, const TValueNode& v, const QString& place) const
    {
        if (!can)
            Fail(v.Line, place + QStringLiteral(": cannot be set"));
    }

    // The common way out for integers, booleans, enums and sets, which all reach their setter as
    // one 64-bit number.
    void SetOrd(TObject* obj, const TPropInfo& prop, int64_t value, const TValueNode& v, const QString& place)
    {
        Require(bool(prop.SetOrd), v, place);
        Guard(v.Line, place, [&] { prop.SetOrd(obj, value); });
    }

    template <class T>
    T* Held(TObject* obj, const TPropInfo& prop, const TValueNode& v, const QString& place, const char* what)
    {
        // Used for properties whose object is filled in place rather than replaced. A null object
        // and one of another type end in the same error, because dynamic_cast gives null for both.
        Require(bool(prop.GetObject), v, place);
        TPersistent* held = nullptr;
        Guard(v.Line, place, [&] { held = prop.GetObject(obj); });
        T* typed = dynamic_cast<T*>(held);
        if (!typed)
            Fail(v.Line, place + QStringLiteral(": holds no ") + QLatin1String(what));
        return typed;
    }

    void SetStrings(TObject* obj, const TPropInfo& prop, const TValueNode& v, const QString& place)
    {
        if (v.Kind != TValueKind::List)
            Expected(v, place, QStringLiteral("a list of lines (\"...\", \"...\")"));
        // The lines are gathered in a local list first, so an item of the wrong kind fails before
        // the target is changed.
        TStrings lines;
        for (const TValueNode& item : v.Items) {
            if (item.Kind != TValueKind::String)
                Expected(item, place, QStringLiteral("a string"));
            lines.Add(item.Text);
        }
        TStrings* target = Held<TStrings>(obj, prop, v, place, "list of lines");
        Guard(v.Line, place, [&] { target->Assign(lines); });
    }

    void SetCollection(TObject* obj, const TPropInfo& prop, const TValueNode& v, const QString& place)
    {
        if (v.Kind != TValueKind::List)
            Expected(v, place, QStringLiteral("a list of items ({ ... }, { ... })"));
        // All items are checked before Clear, so a wrong kind of item leaves the collection as it
        // was.
        for (const TValueNode& item : v.Items)
            if (item.Kind != TValueKind::Block)
                Expected(item, place, QStringLiteral("an item { ... }"));
        TCollection* target = Held<TCollection>(obj, prop, v, place, "collection");
        // The described items replace those the object came with; an empty list leaves the
        // collection empty.
        Guard(v.Line, place, [&] { target->Clear(); });
        for (size_t i = 0; i < v.Items.size(); ++i) {
            const TValueNode& item = v.Items[i];
            // Items count from 0 in messages, as in Grid1.Columns[0].
            QString itemPlace = place + u'[' + QString::number(i) + u']';
            TCollectionItem* added = nullptr;
            Guard(item.Line, itemPlace, [&] { added = target->Add(); });
            const TClassInfo* cls = TClassRegistry::ClassOf(added);
            if (!cls)
                Fail(item.Line, itemPlace + QStringLiteral(": the item's class is not registered"));
            // Item properties take the same route as component properties, so paths, references
            // and events work inside items too.
            for (const TPropNode& p : item.Props)
                Property(added, cls, p, itemPlace);
        }
    }

    void SetBinary(TObject* obj, const TPropInfo& prop, const TValueNode& v, const QString& place)
    {
        if (v.Kind != TValueKind::File)
            Expected(v, place, QStringLiteral("file \"<name>\""));
        Require(bool(prop.LoadBinary), v, place);
        if (v.Text.isEmpty())
            Fail(v.Line, place + QStringLiteral(": file without a name"));
        QFile f(FBinaryBase + v.Text);
        if (!f.open(QIODevice::ReadOnly))
            Fail(v.Line, place + QStringLiteral(": cannot open file ") + Quoted(v.Text));
        const TBytes data = ToBytes(f.readAll());
        // The loader gets the name as written in the description, without the base folder.
        Guard(v.Line, place, [&] { prop.LoadBinary(obj, data, v.Text); });
    }

    // The root is compared separately because FindComponent searches the components it owns, not
    // the root itself.
    TComponent* FindByName(const QString& name) const
    {
        if (name.compare(FRoot->Name(), Qt::CaseInsensitive) == 0)
            return FRoot;
        return FRoot->FindComponent(name);
    }

    void ResolveComponent(const TFixup& f)
    {
        TComponent* c = FindByName(f.Name);
        if (!c)
            Fail(f.Line, f.Place + QStringLiteral(": no component named ") + f.Name);
        // A property without an AcceptsComponent test takes any component. Where there is one, it
        // runs before the setter, so a component of the wrong class is not handed over.
        if (f.Prop->AcceptsComponent && !f.Prop->AcceptsComponent(c)) {
            const TClassInfo* cls = TClassRegistry::ClassOf(c);
            Fail(f.Line, f.Place + QStringLiteral(": ") + f.Name + QStringLiteral(" (") +
                             (cls ? cls->Name : QStringLiteral("an unregistered class")) +
                             QStringLiteral(") is not of the property's class"));
        }
        Guard(f.Line, f.Place, [&] { f.Prop->SetComponent(f.Target, c); });
    }

    // Methods are looked up in the root's own class and bound to the root, whichever component
    // raises the event. The method's type must equal the event's type exactly.
    void BindEvent(const TFixup& f)
    {
        const TMethodInfo* m = FRootClass->FindMethod(f.Name);
        if (!m || !m->Bind)
            Fail(f.Line, f.Place + QStringLiteral(": class ") + FRootClass->Name + QStringLiteral(" has no method ") + f.Name);
        if (m->Type != f.Prop->EventType)
            Fail(f.Line, f.Place + QStringLiteral(": method ") + m->Name + QStringLiteral(" does not fit the event's type"));
        Guard(f.Line, f.Place, [&] { f.Prop->SetEvent(f.Target, m->Bind(FRoot)); });
    }

    void AssignField(const TRead& r)
    {
        const TFieldInfo* field = FRootClass->FindField(r.Component->Name());
        // A component without a matching field is fine: not every component needs one. Only a
        // field that exists but refuses the component is an error.
        if (!field || !field->Assign)
            return;
        if (!field->Assign(FRoot, r.Component)) {
            const TClassInfo* cls = TClassRegistry::ClassOf(r.Component);
            Fail(r.Line, QStringLiteral("field ") + field->Name + QStringLiteral(" of ") + FRootClass->Name +
                             QStringLiteral(" does not fit the component ") + r.Component->Name() +
                             (cls ? QStringLiteral(" of class ") + cls->Name : QString()));
        }
    }

    // Borrowed from the caller and not deleted here.
    TComponent* FRoot;
    // Set at the start of Run; methods and fields are looked up in this class, not in the
    // described one, so those added by a derived class are found.
    const TClassInfo* FRootClass = nullptr;
    QString FSource;
    QString FBinaryBase;
    std::vector<TRead> FRead;  // the root first, then the components in the order read
    std::vector<TFixup> FFixups;
    std::set<std::pair<const TObject*, const TPropInfo*>> FAssigned;
};

}  // namespace

void ReadComponent(TComponent* root, const QString& text, const QString& sourceName, const QString& binaryBase)
{
    if (!root)
        throw EReadError(sourceName + QStringLiteral(": no root component to read into"));
    std::vector<TToken> tokens = Lex(text, sourceName);
    TComponentNode top = Parse(tokens, sourceName);
    // A fresh reader for each call, so no fixups or set properties carry over from an earlier one.
    TReader(root, sourceName, binaryBase).Run(top);
}

void ReadComponentResource(TComponent* root, const QString& resourceName)
{
    const QByteArray bytes = ToQByteArray(LoadResource(ResourceType::Form, resourceName));
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    if (decode.hasError()) {
        // Name the first line that does not decode.
        int line = 1;
        // Each line gets a decoder of its own, so an error cannot carry over to the next.
        // Splitting the bytes is sound because a line feed never occurs inside a multi-byte UTF-8
        // character. With the first bad byte in the third line, two lines pass and line is 3.
        for (const QByteArray& l : bytes.split('\n')) {
            QStringDecoder d(QStringDecoder::Utf8);
            (void)QString(d(l));
            if (d.hasError())
                break;
            ++line;
        }
        Fail(resourceName, line, QStringLiteral("the text is not UTF-8"));
    }
    ReadComponent(root, text, resourceName);
}
