// The application object: forms from descriptions, the main form, the error display,
// help requests, timers, the desktop's font and icons, and the program's top-level run.
#include "support/FormsTesting.h"

#include "platform/base/SysUtils.h"
#include "platform/forms/Desktop.h"
#include "platform/forms/Program.h"
#include "platform/forms/Timer.h"
#include "platform/forms/WindowSystem.h"
#include "platform/stdctrls/Panel.h"
#include "platform/streaming/TypeInfo.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>

#include <memory>

using namespace FormsTesting;

namespace {

// Drives the global Application object through creating forms, showing errors, asking for help,
// timing, reading desktop resources and whole program runs. The two form classes are registered by
// name so that CreateForm can fill them from their descriptions, one that loads and one that fails
// to read. Tests in the first fixture share one Application and one Screen in the same process, so
// settings such as the help hook, the help file and the title are put back after use. The program
// runs happen in child processes, since each ends in an exit code.
class TTestMainForm : public TForm {
public:
    using TForm::TForm;
    TPanel* Panel1 = nullptr;
    // The panel's bounds as they stood when OnCreate ran, so the test can tell whether alignment
    // came first. Stays an empty rectangle if the description did not fill Panel1.
    TRect PanelAtCreate;
    bool FailInCreate = false;
    int Creates = 0;
    void FormCreate(TObject*)
    {
        // Counted before the throw, so a handler that fails still shows that it ran.
        ++Creates;
        PanelAtCreate = Panel1 ? Panel1->BoundsRect() : TRect{};
        if (FailInCreate)
            throw EConvertError(QStringLiteral("'x' ist kein gültiger Integerwert"));
    }
};

class TTestBrokenForm : public TForm {
public:
    using TForm::TForm;
};

// Ties the names used in a description, "Panel1" and "FormCreate", to the members they fill or
// call. It runs before every ApplicationTest in the same process, so registering a class again has
// to be harmless.
void RegisterTestForms()
{
    RegisterClass<TTestMainForm, TForm>("TTestMainForm")
        .Field("Panel1", &TTestMainForm::Panel1)
        .Method("FormCreate", &TTestMainForm::FormCreate);
    RegisterClass<TTestBrokenForm, TForm>("TTestBrokenForm");
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestForms(); }
    // A form becomes the main form only while there is none, so the place must be empty again
    // before the next test creates its first form.
    void TearDown() override { Application->SetMainForm(nullptr); }
};

TEST_F(ApplicationTest, CreateFormReadsTheDescriptionThenRunsOnCreateAndTheFirstIsTheMainForm)
{
    TTestMainForm* form = nullptr;
    Application->CreateForm(form);
    // Application owns the form but outlives the test, so the test deletes the form itself;
    // otherwise it would still be listed on Screen in later tests.
    std::unique_ptr<TTestMainForm> owned(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_EQ(form->Owner(), Application);
    EXPECT_EQ(form->Caption(), QStringLiteral("Testfenster"));
    EXPECT_EQ(form->ClientWidth(), 240);
    EXPECT_EQ(form->ClientHeight(), 120);
    EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsSingle);
    // OnCreate runs once every component has loaded: the panel is aligned by then.
    EXPECT_EQ(form->Creates, 1);
    EXPECT_EQ(form->PanelAtCreate, Bounds(0, 0, 240, 120));
    EXPECT_FALSE(form->Showing());

    TTestMainForm* second = nullptr;
    Application->CreateForm(second);
    std::unique_ptr<TTestMainForm> ownedSecond(second);
    EXPECT_EQ(Application->MainForm(), form);

    // Shown, the fixed-size form opens centred on the screen.
    form->Show();
    EXPECT_EQ(form->Left(), (Screen->Width() - form->Width()) / 2);
    EXPECT_TRUE(form->Handle()->Border().FixedSize);
    form->Hide();
}

TEST_F(ApplicationTest, AFailureInOnCreateIsShownAndTheFormStays)
{
    TErrorCapture errors;
    // Built by hand rather than with CreateForm, which would run OnCreate before the test could
    // set FailInCreate.
    std::unique_ptr<TTestMainForm> probe(new TTestMainForm(nullptr));
    probe->FailInCreate = true;
    // Must come before DoCreate, because reading the description is what connects OnCreate to
    // FormCreate.
    probe->ReadDescription(QStringLiteral("TTESTMAINFORM"));
    probe->DoCreate();
    // The exception does not leave DoCreate: it ends in the error display, and the form remains
    // usable.
    EXPECT_EQ(errors.Messages(), QStringList{"'x' ist kein gültiger Integerwert"});
    EXPECT_EQ(probe->Creates, 1);
}

TEST_F(ApplicationTest, AMalformedDescriptionNamesItsLineAndLeavesNoForm)
{
    const int forms = Screen->FormCount();
    // A non-null marker that is never dereferenced. It lets the null check below prove that
    // CreateForm cleared the variable, not merely left it alone.
    TTestBrokenForm* form = reinterpret_cast<TTestBrokenForm*>(1);
    try {
        Application->CreateForm(form);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        // The message must carry the line number between colons and the word that could not be
        // read.
        EXPECT_TRUE(e.Message().contains(QStringLiteral(":4:"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Widht"))) << e.Message().toStdString();
    }
    EXPECT_EQ(form, nullptr);
    // The half-read form has to be gone from Screen too, not just from the caller's variable.
    EXPECT_EQ(Screen->FormCount(), forms);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(ApplicationTest, HandleExceptionShowsTheMessage)
{
    TErrorCapture errors;
    try {
        throw EDatabaseError(QStringLiteral("Table not found"));
    } catch (...) {
        // Without an argument it reports the exception being handled at the moment, so it has to
        // be called inside the catch block.
        Application->HandleException();
    }
    Application->HandleException(std::runtime_error("plain"));
    EXPECT_EQ(errors.Messages(), (QStringList{"Table not found", "plain"}));
}

TEST_F(ApplicationTest, TitleDefaultsToTheProgramsName)
{
    EXPECT_EQ(Application->Title(), QCoreApplication::applicationName());
    EXPECT_FALSE(Application->Title().isEmpty());
    Application->SetTitle(QStringLiteral("Kelvane"));
    EXPECT_EQ(Application->Title(), QStringLiteral("Kelvane"));
    // An empty title brings back the default, the program's name, for the tests that follow.
    Application->SetTitle({});
}

TEST_F(ApplicationTest, HelpRequestsTakeTheActiveFormsHelpFileElseTheApplications)
{
    QStringList requests;
    Application->SetHelpHook([&](const QString& file, int context) {
        requests << QStringLiteral("%1 %2").arg(file).arg(context);
    });
    Application->SetHelpFile(QStringLiteral("app.hlp"));
    auto dialog = std::make_unique<TForm>(nullptr);
    dialog->SetHelpFile(QStringLiteral("dialog.hlp"));
    // Runs while the dialog is modal and therefore the active form. Request 12 finds dialog.hlp;
    // once that name is cleared, request 13 falls back to app.hlp.
    TModalAnswers answers{[&](TForm* f) {
        Application->HelpContext(12);
        f->SetHelpFile({});
        Application->HelpContext(13);
        f->SetModalResult(mrOk);
    }};
    dialog->ShowModal();
    // The hook holds a reference to the local list, so it must be removed before the test returns.
    Application->SetHelpHook(nullptr);
    Application->SetHelpFile({});
    EXPECT_EQ(requests, (QStringList{"dialog.hlp 12", "app.hlp 13"}));
}

TEST_F(ApplicationTest, TimerTicksWhileEnabledAndReportsFailures)
{
    TTimer timer(nullptr);
    EXPECT_TRUE(timer.Running());  // a new timer counts from its creation
    EXPECT_EQ(timer.Interval(), 1000u);
    timer.SetInterval(1000);  // the same interval keeps it counting
    EXPECT_TRUE(timer.Running());
    int ticks = 0;
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    };
    timer.SetInterval(5);
    EXPECT_TRUE(timer.Running());
    EXPECT_TRUE(WaitFor([&] { return ticks >= 2; }));
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    const int stopped = ticks;
    // A condition that never holds makes WaitFor use its full time, which leaves room for more
    // ticks at interval 5 if the timer were still running.
    WaitFor([] { return false; }, 30);
    EXPECT_EQ(ticks, stopped);

    TErrorCapture errors;
    timer.OnTimer = [&](TObject*) {
        // Disabled before the throw, since nothing after the throw runs and the timer would go on
        // reporting the same failure.
        timer.SetEnabled(false);
        throw Exception(QStringLiteral("Fehler im Takt"));
    };
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitFor([&] { return !errors.Messages().isEmpty(); }));
    EXPECT_EQ(errors.Messages().front(), QStringLiteral("Fehler im Takt"));
}

TEST_F(ApplicationTest, TimerTicksComeNoEarlierThanTheirInterval)
{
    using TClock = std::chrono::steady_clock;
    for (unsigned interval : {1u, 7u, 40u}) {
        SCOPED_TRACE(interval);
        TTimer timer(nullptr);
        // A new timer is already counting, so it is stopped until the handler, the interval and
        // the start time are in place.
        timer.SetEnabled(false);
        // Tick k comes k intervals after the start or later.
        std::vector<TClock::duration> elapsed;
        TClock::time_point start;
        timer.OnTimer = [&](TObject*) { elapsed.push_back(TClock::now() - start); };
        timer.SetInterval(interval);
        // Taken just before enabling, so the measured times can only come out too long and never
        // make a correct timer look early.
        start = TClock::now();
        timer.SetEnabled(true);
        ASSERT_TRUE(WaitFor([&] { return elapsed.size() >= 5; }));
        // With interval 7, tick 1 must come at 7 ms or later and tick 5 at 35 ms or later. Late
        // ticks are accepted, as a busy machine may delay them.
        for (size_t k = 0; k < elapsed.size(); ++k)
            EXPECT_GE(elapsed[k], std::chrono::milliseconds(interval) * (k + 1)) << "tick " << k + 1;
    }
}

TEST_F(ApplicationTest, TheDesktopGivesAMessageFontAndTheFourMessageIcons)
{
    TFont font;
    // A marker name, so the test can see that the call really filled in the font.
    font.SetName(QStringLiteral("unchanged"));
    ASSERT_TRUE(GetSystemMessageFont(font));
    EXPECT_NE(font.Name(), QStringLiteral("unchanged"));
    EXPECT_LT(font.Height(), 0);

    for (int id : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        std::unique_ptr<TIcon> icon = LoadSystemIcon(id);
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_EQ(icon->Width(), 32);
        EXPECT_EQ(icon->Height(), 32);
        const auto& px = icon->Pixels();
        EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) != 0; })) << id;
    }
    EXPECT_EQ(LoadSystemIcon(1), nullptr);
    EXPECT_GT(Screen->Width(), 0);
    EXPECT_GT(Screen->Height(), 0);
}

// --- the top-level run, in a process of its own --------------------------------
class RunProgramTest : public ::testing::Test {
protected:
    // The threadsafe style starts the test program afresh for the child and runs only this test
    // there, instead of carrying on in a forked copy of the current process.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

char* Args[] = {const_cast<char*>("kelvane"), nullptr};

TEST_F(RunProgramTest, AFailureWhileCreatingTheMainFormExitsWithOneAndItsMessageOnStandardError)
{
    EXPECT_EXIT(
        {
            const int code = RunProgram(1, Args, {}, [](int& argc, char** argv) {
                Application->Initialize(argc, argv);
                // This fixture does not register the forms, so the child has to do it before
                // CreateForm.
                RegisterTestForms();
                TTestBrokenForm* form = nullptr;
                Application->CreateForm(form);
                Application->Run();
            });
            std::exit(code);
        },
        ::testing::ExitedWithCode(1), "Widht");
}

TEST_F(RunProgramTest, ClosingTheMainFormEndsTheProgramWithZero)
{
    EXPECT_EXIT(
        {
            const int code = RunProgram(1, Args, {}, [](int& argc, char** argv) {
                Application->Initialize(argc, argv);
                RegisterTestForms();
                TTestMainForm* form = nullptr;
                Application->CreateForm(form);
                // Queued now but run only when Run processes events. CreateForm leaves the form
                // hidden, so finding it shown proves that Run showed it. The exit codes 3 and 4
                // tell apart which check failed.
                QTimer::singleShot(0, [form] {
                    if (!form->Showing())
                        std::exit(3);
                    CloseWindow(form);
                });
                Application->Run();
                if (!Application->Terminated())
                    std::exit(4);
            });
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

TEST_F(ApplicationTest, CloseAsksOnCloseQueryFirst)
{
    TForm form(nullptr);
    bool allow = false;
    int asked = 0;
    // The handler's answer decides: with false the form stays visible, with true the second Close
    // hides it. Both calls ask.
    form.OnCloseQuery = [&](TObject* sender, bool& canClose) {
        EXPECT_EQ(sender, &form);
        ++asked;
        canClose = allow;
    };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.Visible());
    allow = true;
    form.Close();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(asked, 2);
}
