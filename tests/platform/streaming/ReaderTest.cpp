/*
 * Reads textual component descriptions into small test classes and checks the objects, the order
 * of calls and the error messages that result. The classes are registered once with their
 * properties, events, methods and fields; Read then hands a root object and a text to
 * ReadComponent. Constructors, setters and Loaded write to a shared Log, which makes the order of
 * the reader's steps visible and must be cleared between tests. Bad input has to end in an
 * EReadError that names the text and the line, down to truncated, randomly damaged and very deeply
 * nested texts.
 */
#include "platform/base/Classes.h"
#include "platform/base/SysUtils.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/Panel.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/TypeInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <ostream>
#include <random>
#include <vector>

// Readable failures for QString comparisons.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Shared by all test classes, so entries of different objects appear in the order they happened.
// SetUp empties it; a test that reads several texts and checks the log after each must clear it in
// between.
QStringList Log;

enum class TShape { shCircle, shSquare, shHorizonal };
enum class TOpt { opA, opB, opC };
using TOpts = TSet<TOpt>;

// The name tables are function-local statics because registration receives them by reference or
// pointer; they stay valid for the whole run. The numbers must match the order of the enumerators
// above.
const TEnumInfo& ShapeNames()
{
    static const TEnumInfo names{{"shCircle", 0}, {"shSquare", 1}, {"shHorizonal", 2}};
    return names;
}
const TEnumInfo& OptNames()
{
    static const TEnumInfo names{{"opA", 0}, {"opB", 1}, {"opC", 2}};
    return names;
}
const TEnumInfo& ColourNames()
{
    // 0x8000000F is beyond the positive range of int32_t, so the cast stores it as the negative
    // number with the same bits. The check of V's Color uses the same cast.
    static const TEnumInfo names{{"clRed", 0x0000FF}, {"clBtnFace", int32_t(0x8000000F)}};
    return names;
}

// The far end of the path BackObj.Gradient.Color1. It is no component and has no name, so its log
// entry carries a fixed prefix.
class TGradientObj : public TPersistent {
public:
    int Color1() const { return FColor1; }
    void SetColor1(int v) { FColor1 = v; Log << QStringLiteral("Gradient.Color1=%1").arg(v); }

private:
    int FColor1 = 0;
};

class TBackObj : public TPersistent {
public:
    // There is a getter but no setter: a path passes through the existing object and sets
    // properties on it, and the object itself is never replaced.
    TGradientObj* Gradient() const { return FGradient.get(); }

private:
    std::unique_ptr<TGradientObj> FGradient = std::make_unique<TGradientObj>();
};

class TFontObj : public TPersistent {
public:
    int Height() const { return FHeight; }
    void SetHeight(int v) { FHeight = v; }
    TOpts Style() const { return FStyle; }
    void SetStyle(TOpts v) { FStyle = v; }

private:
    int FHeight = 0;
    // Starts with opB set, so that reading an empty set has to clear something; with an empty
    // start the check of Font.Style would pass even if the value were ignored.
    TOpts FStyle{TOpt::opB};
};

class TTitle : public TPersistent {
public:
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }

private:
    QString FCaption;
};

class TColumnItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString& v) { FFieldName = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    TTitle* Title() { return &FTitle; }

private:
    QString FFieldName;
    // The second column in AllKinds gives no Width, and the test expects this 64 to be left alone.
    int FWidth = 64;
    TTitle FTitle;
};

// A component with a property of every kind; its setters and its steps log.
class TWidget : public TComponent {
public:
    // Logged without a name, since the name is given only after construction; the entry that
    // follows, from SetParentComponent, already shows it.
    explicit TWidget(TComponent* owner) : TComponent(owner) { Log << QStringLiteral("create"); }

    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; LogSet("Width", QString::number(v)); }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }
    // Limit stores nothing. It exists for its setter, whose exception must come out as a read
    // error with line and place: t.kel:2: W.Limit: no negative limit.
    int Limit() const { return 0; }
    void SetLimit(int v)
    {
        if (v < 0)
            throw EConvertError(QStringLiteral("no negative limit"));
    }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; LogSet("Visible", v ? "1" : "0"); }
    bool FailLoaded() const { return FFailLoaded; }
    void SetFailLoaded(bool v) { FFailLoaded = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    TShape Shape() const { return FShape; }
    void SetShape(TShape v) { FShape = v; }
    TOpts Options() const { return FOptions; }
    void SetOptions(TOpts v) { FOptions = v; }
    TFontObj* Font() { return &FFont; }
    TBackObj* BackObj() { return &FBackObj; }
    TStrings* SQL() { return &FSQL; }
    TCollection* Columns() { return &FColumns; }
    TWidget* Buddy() const { return FBuddy; }
    // Reads the name of v, so it must not be called with null. The log entry shows that the
    // referenced component has its name by then.
    void SetBuddy(TWidget* v) { FBuddy = v; LogSet("Buddy", v->Name()); }
    // Keeps the name as written in the description, pics/p.bin, not the full path the bytes were
    // read from.
    void LoadPicture(const TBytes& data, const QString& name) { PictureData = data; PictureName = name; }

    // Records the parent and whether loading is under way, without calling the base. The entry
    // proves that the name is set and the loading state is on before the first property arrives.
    void SetParentComponent(TComponent* parent) override
    {
        Log << QStringLiteral("parent %1<-%2 %3").arg(Name(), parent->Name(), IsLoading() ? "loading" : "not loading");
    }
    void Loaded() override
    {
        TComponent::Loaded();
        // Logged before the throw, so the component that fails still appears in the log and the
        // test can tell where the sequence stopped.
        Log << QStringLiteral("loaded ") + Name();
        if (FFailLoaded)
            throw EDatabaseError(QStringLiteral("Error 7041: File not found"));
    }

    // The two events differ in signature, one taking the sender and the other an int, so that
    // binding a method of the wrong type can be tested in both directions.
    TNotifyEvent OnClick;
    std::function<void(int)> OnValue;
    TBytes PictureData;
    QString PictureName;

private:
    void LogSet(const char* prop, const QString& v) { Log << Name() + u'.' + QLatin1String(prop) + u'=' + v; }

    int FWidth = 0, FColor = 0;
    bool FVisible = true, FFailLoaded = false;
    double FRatio = 0;
    QString FCaption;
    TShape FShape = TShape::shCircle;
    TOpts FOptions;
    TFontObj FFont;
    TBackObj FBackObj;
    TStrings FSQL;
    // The collection makes its items through this function, so each { ... } in a Columns list
    // becomes a TColumnItem. The casts in the tests rely on it.
    TCollection FColumns{[](TCollection* c) { return std::make_unique<TColumnItem>(c); }};
    TWidget* FBuddy = nullptr;
};

// Registered without properties and unrelated to TWidget, so it serves as the component of the
// wrong class for the Buddy property and the Child1 field.
class TOther : public TComponent {
public:
    using TComponent::TComponent;
};

// The extra int leaves no constructor that takes an owner alone, so the class can be registered
// but not created from a description.
class TNoCreate : public TComponent {
public:
    TNoCreate(TComponent* owner, int) : TComponent(owner) {}
};

// The root object of most tests. Its two methods are the targets that events name, and its two
// pointers are filled with the components of the same name. Those components are owned through
// TComponent, so the pointers need no cleanup.
class TTestForm : public TComponent {
public:
    TTestForm() : TComponent(nullptr) {}
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; Log << QStringLiteral("Form1.Caption=") + v; }
    void ButtonClick(TObject* sender) { Clicks.push_back(sender); }
    void ValueChanged(int v) { Values.push_back(v); }
    void Loaded() override
    {
        TComponent::Loaded();
        Log << QStringLiteral("loaded ") + Name();
        // Noted at the moment of the call, since looking at Child1 after reading could not tell
        // whether it was set before or after Loaded.
        FieldsAtLoaded = Child1 != nullptr;
    }

    TWidget* Child1 = nullptr;
    TWidget* Child2 = nullptr;
    std::vector<TObject*> Clicks;
    std::vector<int> Values;
    bool FieldsAtLoaded = false;

private:
    QString FCaption;
};

// Adds one method to the base, enough to tell whether methods are looked up in the class of the
// actual root object or in the class the text names.
class TDerivedForm : public TTestForm {
public:
    void Extra(TObject* sender) { Clicks.push_back(sender); }
};

// Object, Strings and Collection properties are registered with a getter only, as the reader fills
// the object it gets back. Color passes a name table and so accepts clRed or a number; Width
// passes none, and clRed there is an error. The registered names are the ones that the texts and
// messages use.
void RegisterTestClasses()
{
    RegisterClass<TGradientObj>("TGradientObj").Integer("Color1", &TGradientObj::Color1, &TGradientObj::SetColor1);
    RegisterClass<TBackObj>("TBackObj").Object("Gradient", &TBackObj::Gradient);
    RegisterClass<TFontObj>("TFontObj")
        .Integer("Height", &TFontObj::Height, &TFontObj::SetHeight)
        .Set("Style", OptNames(), &TFontObj::Style, &TFontObj::SetStyle);
    RegisterClass<TTitle>("TTitle").String("Caption", &TTitle::Caption, &TTitle::SetCaption);
    RegisterClass<TColumnItem>("TColumnItem")
        .String("FieldName", &TColumnItem::FieldName, &TColumnItem::SetFieldName)
        .Integer("Width", &TColumnItem::Width, &TColumnItem::SetWidth)
        .Object("Title", &TColumnItem::Title);
    RegisterClass<TWidget>("TWidget")
        .Integer("Width", &TWidget::Width, &TWidget::SetWidth)
        .Integer("Color", &TWidget::Color, &TWidget::SetColor, &ColourNames())
        .Integer("Limit", &TWidget::Limit, &TWidget::SetLimit)
        .Boolean("Visible", &TWidget::Visible, &TWidget::SetVisible)
        .Boolean("FailLoaded", &TWidget::FailLoaded, &TWidget::SetFailLoaded)
        .Float("Ratio", &TWidget::Ratio, &TWidget::SetRatio)
        .String("Caption", &TWidget::Caption, &TWidget::SetCaption)
        .Enum("Shape", ShapeNames(), &TWidget::Shape, &TWidget::SetShape)
        .Set("Options", OptNames(), &TWidget::Options, &TWidget::SetOptions)
        .Object("Font", &TWidget::Font)
        .Object("BackObj", &TWidget::BackObj)
        .Strings("SQL", &TWidget::SQL)
        .Collection("Columns", &TWidget::Columns)
        .Component("Buddy", &TWidget::Buddy, &TWidget::SetBuddy)
        .Event("OnClick", &TWidget::OnClick)
        .Event("OnValue", &TWidget::OnValue)
        .Binary("Picture", &TWidget::LoadPicture);
    RegisterClass<TOther>("TOther");
    RegisterClass<TNoCreate>("TNoCreate");
    RegisterClass<TTestForm>("TTestForm")
        .String("Caption", &TTestForm::Caption, &TTestForm::SetCaption)
        .Method("ButtonClick", &TTestForm::ButtonClick)
        .Method("ValueChanged", &TTestForm::ValueChanged)
        .Field("Child1", &TTestForm::Child1)
        .Field("Child2", &TTestForm::Child2);
    // The second template argument names the registered base class. Through it a TDerivedForm is
    // accepted where the text says TTestForm.
    RegisterClass<TDerivedForm, TTestForm>("TDerivedForm").Method("Extra", &TDerivedForm::Extra);
}

class Reader : public ::testing::Test {
protected:
    // Registration is global to the process, so it runs once for the suite and not before each
    // test.
    static void SetUpTestSuite() { RegisterTestClasses(); }

    void SetUp() override
    {
        Log.clear();
        ASSERT_TRUE(FDir.isValid());
        QDir().mkpath(FDir.path() + QStringLiteral("/pics"));
        QFile f(FDir.path() + QStringLiteral("/pics/p.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the data begins with a zero byte; without it the array would
        // be built as an empty string.
        f.write(QByteArray("\x00\x01\xFFpixels", 9));
    }

    // The name t.kel opens every error message, and Base is the directory in which a file value
    // such as pics/p.bin is looked up.
    void Read(TComponent* root, const QString& text) { ReadComponent(root, text, QStringLiteral("t.kel"), Base()); }
    QString Base() const { return FDir.path() + u'/'; }

    QTemporaryDir FDir;
};

// Also the source text for the truncation and damage test, so a new kind of value added here is
// covered there too. It mixes separators on purpose: line ends, semicolons, a comma after the last
// list entry, and two string literals that join into one.
const char* const AllKinds = R"(# every kind of value
Form1: TTestForm {
    W: TWidget {
        Width = -2147483648
        Color = $804000
        Limit = 3;  Visible = false
        Ratio = -2.5e1
        Caption = "line 1\r\n"
                  "\"line\"\t2 \\ äöü"
        Shape = shHorizonal
        Options = [opA, opC]
        Font.Height = -11
        Font.Style = []
        BackObj.Gradient.Color1 = $FFFFFFFF
        SQL = ("select * from Artikel ", "where A = 'Ü'",)
        Columns = (
            { FieldName = "A_ArtikelNr"; Title.Caption = "ArtikelNr"; Width = 53 },
            { FieldName = "A_ArtikelName" }
        )
        Picture = file "pics/p.bin"
        OnClick = buttonclick     # names compare without regard to case
        OnValue = ValueChanged
    }
    V: TWidget { Color = clBtnFace }
}
)";

TEST_F(Reader, SetsEveryKindOfValue)
{
    TTestForm form;
    Read(&form, QString::fromUtf8(AllKinds));
    auto* w = dynamic_cast<TWidget*>(form.FindComponent("W"));
    ASSERT_NE(w, nullptr);
    // The lowest int has to be read together with its sign: 2147483648 alone is out of range, as
    // the error table shows.
    EXPECT_EQ(w->Width(), INT32_MIN);
    EXPECT_EQ(w->Color(), 0x804000);
    EXPECT_FALSE(w->Visible());
    EXPECT_DOUBLE_EQ(w->Ratio(), -25.0);
    EXPECT_EQ(w->Caption(), QStringLiteral("line 1\r\n\"line\"\t2 \\ äöü"));
    EXPECT_EQ(w->Shape(), TShape::shHorizonal);
    EXPECT_EQ(w->Options(), (TOpts{TOpt::opA, TOpt::opC}));
    EXPECT_EQ(w->Font()->Height(), -11);
    EXPECT_TRUE(w->Font()->Style().Empty());
    // Eight hex digits fill all 32 bits, so $FFFFFFFF is the int -1 and not an overflow.
    EXPECT_EQ(w->BackObj()->Gradient()->Color1(), -1);
    EXPECT_EQ(w->SQL()->Lines(), (std::vector<QString>{"select * from Artikel ", "where A = 'Ü'"}));
    ASSERT_EQ(w->Columns()->Count(), 2);
    auto* c0 = static_cast<TColumnItem*>(w->Columns()->Items(0));
    auto* c1 = static_cast<TColumnItem*>(w->Columns()->Items(1));
    EXPECT_EQ(c0->FieldName(), QStringLiteral("A_ArtikelNr"));
    EXPECT_EQ(c0->Title()->Caption(), QStringLiteral("ArtikelNr"));
    EXPECT_EQ(c0->Width(), 53);
    EXPECT_EQ(c1->FieldName(), QStringLiteral("A_ArtikelName"));
    EXPECT_EQ(c1->Width(), 64);
    EXPECT_EQ(w->PictureData, BytesOf(std::string_view("\x00\x01\xFFpixels", 9)));
    EXPECT_EQ(w->PictureName, QStringLiteral("pics/p.bin"));
    EXPECT_EQ(static_cast<TWidget*>(form.FindComponent("V"))->Color(), int32_t(0x8000000F));

    ASSERT_TRUE(w->OnClick);
    // Calling the event shows that it is bound to this form: the text says buttonclick, the method
    // is ButtonClick, and the sender arrives unchanged.
    w->OnClick(w);
    EXPECT_EQ(form.Clicks, std::vector<TObject*>{w});
    ASSERT_TRUE(w->OnValue);
    w->OnValue(42);
    EXPECT_EQ(form.Values, std::vector<int>{42});
    EXPECT_EQ(form.Name(), QStringLiteral("Form1"));
}

TEST_F(Reader, CreatesSetsResolvesAndLoadsInDescriptionOrder)
{
    TTestForm form;
    Read(&form, QStringLiteral(R"(
Form1: TTestForm {
    Caption = "top"
    Child1: TWidget {
        Width = 5
        Buddy = Child2          # a forward reference
        Inner: TWidget { Width = 7 }
        Visible = False
    }
    Child2: TWidget { Width = 6; Buddy = Inner }
}
)"));
    // Properties and nested components are handled as they stand in the text, so Inner is complete
    // before Child1.Visible is set. References wait for the end of the text, which lets Buddy name
    // a component further down. Loaded runs last, first for the root and then in order of
    // creation.
    EXPECT_EQ(Log, (QStringList{
                       "Form1.Caption=top",
                       "create", "parent Child1<-Form1 loading", "Child1.Width=5",
                       "create", "parent Inner<-Child1 loading", "Inner.Width=7",
                       "Child1.Visible=0",
                       "create", "parent Child2<-Form1 loading", "Child2.Width=6",
                       "Child1.Buddy=Child2", "Child2.Buddy=Inner",
                       "loaded Form1", "loaded Child1", "loaded Inner", "loaded Child2",
                   }));
    // Every component belongs to the root, whatever it is written in; fields are set before Loaded.
    ASSERT_EQ(form.ComponentCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form.Components(i)->Owner(), &form);
    EXPECT_EQ(form.Child1, form.FindComponent("Child1"));
    EXPECT_EQ(form.Child2, form.FindComponent("Child2"));
    EXPECT_TRUE(form.FieldsAtLoaded);
    EXPECT_FALSE(form.IsLoading());
    EXPECT_FALSE(form.Child1->IsLoading());
}

TEST_F(Reader, RootClassMayBeAnAncestorOfTheRootsClass)
{
    TDerivedForm derived;
    // Extra exists only in TDerivedForm while the text names TTestForm, so the lookup has to start
    // from the object's own class.
    Read(&derived, QStringLiteral("F: TTestForm { W: TWidget { OnClick = Extra } }"));
    auto* w = static_cast<TWidget*>(derived.FindComponent("W"));
    w->OnClick(w);
    EXPECT_EQ(derived.Clicks.size(), 1u);

    TTestForm base;
    try {
        Read(&base, QStringLiteral("\nF: TDerivedForm { }"));
        FAIL() << "a description of a derived class was read into its base";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("t.kel:2: the description is of class TDerivedForm, the root is a TTestForm"));
    }
}

TEST_F(Reader, ExceptionsOfLoadedReachTheCallerUnchanged)
{
    auto form = std::make_unique<TTestForm>();
    try {
        Read(form.get(), QStringLiteral("F: TTestForm { A: TWidget { } B: TWidget { FailLoaded = True } C: TWidget { } }"));
        // Must stand before the handler for EDatabaseError, so that an exception wrapped on its
        // way out is reported as such.
        FAIL();
    } catch (const EReadError&) {
        FAIL() << "wrapped";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error 7041: File not found"));
    }
    // C is missing because B's Loaded threw: the remaining components are not told that loading is
    // over.
    EXPECT_EQ(Log.filter("loaded"), (QStringList{"loaded F", "loaded A", "loaded B"}));
    form.reset();  // the root frees what was created
}

// Each case: the body of a form whose first line is line 1, the line and the text of the error.
struct TErrorCase {
    const char* Body;
    int Line;
    const char* What;
};

const TErrorCase ErrorCases[] = {
    // unknown classes and properties
    {"W: TNoSuch { }", 2, "unknown class TNoSuch"},
    {"W: TNoCreate { }", 2, "class TNoCreate cannot be created from a description"},
    {"W: TWidget {\n  Widht = 3\n}", 3, "W.Widht: unknown property of class TWidget"},
    {"W: TWidget {\n  Font.Heigth = 3\n}", 3, "W.Font.Heigth: unknown property of class TFontObj"},
    {"W: TWidget { Width.X = 1 }", 2, "W.Width: not an object, so it has no property X"},
    {"W: TWidget { Font = 3 }", 2, "W.Font: an object; set its properties by path (Font.Name = ...)"},
    {"W: TWidget { Columns = ({ Width = 1 },\n { Wdth = 3 }) }", 3, "W.Columns[1].Wdth: unknown property of class TColumnItem"},
    {"Caption = \"a\"\nCaption = \"b\"", 3, "Form1.Caption: set twice"},
    {"W: TWidget { }\nw: TWidget { }", 3, "a component named w exists already"},
    {"Form1: TWidget { }", 2, "a component named Form1 exists already"},
    // malformed values
    {"W: TWidget { Shape = shOval }", 2, "W.Shape: shOval is not one of shCircle, shSquare, shHorizonal"},
    {"W: TWidget { Color = clBlue }", 2, "W.Color: clBlue is not one of clRed, clBtnFace"},
    {"W: TWidget { Width = clRed }", 2, "W.Width: expected an integer, found clRed"},
    {"W: TWidget { Visible = 1 }", 2, "W.Visible: expected True or False, found 1"},
    {"W: TWidget { Width = \"5\" }", 2, "W.Width: expected an integer, found a string"},
    {"W: TWidget { Width = 1.5 }", 2, "W.Width: expected an integer, found 1.5"},
    {"W: TWidget { Caption = Hello }", 2, "W.Caption: expected a string, found Hello"},
    {"W: TWidget { Width = 2147483648 }", 2, "integer out of range 2147483648"},
    {"W: TWidget { Width = -2147483649 }", 2, "integer out of range 2147483649"},
    {"W: TWidget { Width = 12abc }", 2, "malformed number 12a"},
    {"W: TWidget { Width = -$10 }", 2, "expected a decimal number after '-', found $10"},
    {"W: TWidget { Color = $123456789 }", 2, "hex number with more than 8 digits"},
    {"W: TWidget { Color = $ }", 2, "'$' without hex digits"},
    {"W: TWidget { Options = [opA, opZ] }", 2, "W.Options: opZ is not one of opA, opB, opC"},
    {"W: TWidget { Options = [opA opB] }", 2, "expected ',' or ']' in the set of Options, found opB"},
    {"W: TWidget { Options = opA }", 2, "W.Options: expected a set [a, b], found opA"},
    {"W: TWidget { Caption = \"abc }", 2, "string not closed on its line"},
    {"W: TWidget { Caption = \"a\\q\" }", 2, "unknown escape \\q"},
    {"W: TWidget { SQL = (\"a\",\n 3) }", 3, "expected a string or an item { ... } in the list of SQL, found 3"},
    {"W: TWidget { SQL = ({ Width = 1 }) }", 2, "W.SQL: expected a string, found an item"},
    {"W: TWidget { Columns = (\"a\") }", 2, "W.Columns: expected an item { ... }, found a string"},
    {"W: TWidget { Picture = \"pics/p.bin\" }", 2, "W.Picture: expected file \"<name>\", found a string"},
    {"W: TWidget { Picture = file \"pics/none.bin\" }", 2, "W.Picture: cannot open file \"pics/none.bin\""},
    {"W: TWidget { Limit = -1 }", 2, "W.Limit: no negative limit"},
    {"W: TWidget { Width = @ }", 2, "unexpected character '@'"},
    {"W: TWidget { Width }", 2, "expected '=' after Width, found '}'"},
    {"W: TWidget { Width = }", 2, "expected a value for Width, found '}'"},
    {"W TWidget { }", 2, "expected '=' after W, found TWidget"},
    {"W: TWidget { }\n}", 4, "expected the end of the text after the top component, found '}'"},
    // references, events and fields, checked after the whole text
    {"W: TWidget {\n  Buddy = Nobody\n}", 3, "W.Buddy: no component named Nobody"},
    {"W: TWidget { Buddy = O }\nO: TOther { }", 2, "W.Buddy: O (TOther) is not of the property's class"},
    {"W: TWidget { Buddy = 5 }", 2, "W.Buddy: expected a component name, found 5"},
    {"W: TWidget {\n  OnClick = NoSuch\n}", 3, "W.OnClick: class TTestForm has no method NoSuch"},
    {"W: TWidget {\n  OnClick = ValueChanged\n}", 3, "W.OnClick: method ValueChanged does not fit the event's type"},
    {"W: TWidget { OnValue = ButtonClick }", 2, "W.OnValue: method ButtonClick does not fit the event's type"},
    {"X: TWidget { }\n\nChild1: TOther { }", 4, "field Child1 of TTestForm does not fit the component Child1 of class TOther"},
};

TEST_F(Reader, ErrorsNameTheirLineAndPlace)
{
    for (const TErrorCase& c : ErrorCases) {
        SCOPED_TRACE(c.Body);
        // A new root for each case, because a failed read may leave components behind whose names
        // would clash with the next text.
        auto form = std::make_unique<TTestForm>();
        try {
            Read(form.get(), QStringLiteral("Form1: TTestForm {\n") + QString::fromUtf8(c.Body) + QStringLiteral("\n}\n"));
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("t.kel:%1: ").arg(c.Line) + QString::fromUtf8(c.What));
        }
        EXPECT_TRUE(Log.filter("loaded").isEmpty()) << "Loaded ran after a failure";
        // Without this a stray entry of one case would be blamed on all later ones as well.
        Log.clear();
    }
}

TEST_F(Reader, BoundsAndFontsHoldTheCoordinateRangeOnly)
{
    const auto read = [](TForm& form, const char* panel) {
        ReadComponent(&form, QStringLiteral("F: TForm {\n P: TPanel {\n  %1\n }\n}\n").arg(QLatin1String(panel)),
                      QStringLiteral("w.form"));
    };
    {
        TForm form(nullptr);
        read(form, "Left = -32768  Top = 32767  Width = 32767  Height = -32768  Font.Height = -32768");
        auto* p = dynamic_cast<TPanel*>(form.FindComponent(QStringLiteral("P")));
        ASSERT_NE(p, nullptr);
        // The right edge is -32768 + 32767 = -1. The height of -32768 is accepted as a value but
        // becomes 0, so the bottom equals the top.
        EXPECT_EQ(p->BoundsRect(), Rect(-32768, 32767, -1, 32767));  // no negative extent
        EXPECT_EQ(p->Font()->Height(), -32768);
        // Code that asks for more gets the ends of the range.
        p->SetBounds(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX);
        EXPECT_EQ(p->BoundsRect(), Rect(-32768, 32767, -1, 65534));
    }
    // The message repeats the number as it was written, so a hex value is reported in hex.
    const std::pair<const char*, const char*> beyond[] = {
        {"Height = 2147483647", "w.form:3: P.Height: 2147483647 is outside -32768..32767"},
        {"Left = -32769", "w.form:3: P.Left: -32769 is outside -32768..32767"},
        {"Font.Height = -2147483648", "w.form:3: P.Font.Height: -2147483648 is outside -32768..32767"},
        {"Font.Size = $7FFFFFFF", "w.form:3: P.Font.Size: $7FFFFFFF is outside -32768..32767"},
        {"BorderWidth = 32768", "w.form:3: P.BorderWidth: 32768 is outside -32768..32767"},
    };
    for (const auto& [panel, message] : beyond) {
        TForm form(nullptr);
        try {
            read(form, panel);
            ADD_FAILURE() << panel;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(message));
        }
    }
}

TEST_F(Reader, ErrorsOutsideTheComponents)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "t.kel:1: expected a component (Name: Class { ... }), found the end of the text"},
        {"# only a comment\n", "t.kel:2: expected a component (Name: Class { ... }), found the end of the text"},
        {"F: TTestForm { }\nG: TTestForm { }", "t.kel:2: expected the end of the text after the top component, found G"},
        {"F: TNoSuch { }", "t.kel:1: unknown class TNoSuch"},
        {"\r\n\rF: TTestForm { ", "t.kel:3: the text ends before the '}' of F"},
    };
    for (const auto& [text, message] : cases) {
        TTestForm form;
        try {
            Read(&form, QString::fromUtf8(text));
            ADD_FAILURE() << text;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(message));
        }
    }

    // Local to this test and never registered, so reading must fail on the root object itself,
    // whatever class the text names.
    struct TUnregistered : TComponent {
        TUnregistered() : TComponent(nullptr) {}
    } plain;
    try {
        Read(&plain, QStringLiteral("F: TOther { }"));
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("t.kel:1: the class of the root object is not registered"));
    }
    TTestForm form;
    EXPECT_THROW(ReadComponentResource(&form, QStringLiteral("NO_SUCH_FORM")), EResNotFound);
}

TEST_F(Reader, SurvivesTruncatedAndDamagedText)
{
    const QString valid = QString::fromUtf8(AllKinds);
    // A damaged text may still be valid, so success is accepted. Otherwise only an EReadError that
    // starts with the text's name will do; any other exception leaves the lambda and fails the
    // test.
    auto attempt = [&](const QString& text) {
        auto form = std::make_unique<TTestForm>();
        try {
            Read(form.get(), text);
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("t.kel:"))) << e.what();
        }
    };
    // Tries each proper prefix, from the empty text to the one that lacks the last character.
    for (qsizetype n = 0; n < valid.size(); ++n)
        attempt(valid.left(n));

    // The seed is fixed and the standard defines the generator's output, so a failing text comes
    // up again in the next run.
    std::mt19937 random(20100101);
    const QString noise = QStringLiteral("{}()[],;=:.-$\"#\\\n\r a1_Zé\t");
    for (int i = 0; i < 2000; ++i) {
        QString text = valid;
        // Replaces up to three characters, fewer if a position is drawn twice or the new character
        // equals the old.
        for (int k = 0; k < 3; ++k)
            text[random() % text.size()] = noise[random() % noise.size()];
        attempt(text);
    }

    // Ten thousand components opened inside each other and never closed. A reader that recursed
    // without a limit could run out of stack here, which no handler would catch.
    QString deep;
    for (int i = 0; i < 10000; ++i)
        deep += QStringLiteral("C%1: TWidget { ").arg(i);
    attempt(QStringLiteral("F: TTestForm { ") + deep);
    // The same depth through lists and items instead of components. TColumnItem has no property
    // Columns, so the unknown name may be what gets reported.
    QString items;
    for (int i = 0; i < 10000; ++i)
        items += QStringLiteral("Columns = ({ ");
    attempt(QStringLiteral("F: TTestForm { W: TWidget { ") + items);
}

}  // namespace
