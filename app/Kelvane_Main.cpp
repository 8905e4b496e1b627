/*
 * Switches articles to the tax code of the 7% rate by running the TaxStatements through qryUpdate.
 * The full run and the test run walk qryArtikel in RunOverArticleList, the single run takes the
 * list's current row, and all three end in RunArticleStatements. A TRunScope shows the progress
 * panel and sets FRunning while statements execute; the run handlers and the close query test that
 * flag. FormCreate has to come before a run, since it sets the directory in which the marker file
 * is looked up and written.
 */
#include "app/Kelvane_Main.h"

#include "app/ExtDialogs.h"
#include "app/StreamUtils.h"
#include "app/TaxStatements.h"
#include "controls/Backgnd.h"
#include "controls/ColorBtns.h"
#include "controls/DBGridPlus.h"
#include "platform/base/DateUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/db/AdsConnection.h"
#include "platform/db/AdsQuery.h"
#include "platform/db/AdsSettings.h"
#include "platform/db/AdsTable.h"
#include "platform/db/DataSource.h"
#include "platform/stdctrls/GradientCaption.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/ProgressBar.h"
#include "platform/streaming/TypeInfo.h"

#include <array>

TfrmKelvane* frmKelvane = nullptr;

namespace {
const QString MarkerFileName = QStringLiteral("Splitt.xxx");
// Has to stand before the texts below, which use it while the program's static data are set up in
// file order.
const QString CrLf = QStringLiteral("\r\n");

const QString MissingRateWarning = QStringLiteral("Kann in der Steuertabelle keinen 7% finden!") + CrLf +
    QStringLiteral("Bitte prüfen Sie in Zavrion Stammdaten->Grunddaten und Steuern->MwSt.-Sätze, ob sie einen "
                   "Steuersatz von 7% besitzen!");

const QString BreakfastQuestion =
    QStringLiteral("Soll das Frühstück zukünftig im Übernachtungspreis enthalten sein?") + CrLf + CrLf +
    QStringLiteral("Achtung!") + CrLf +
    QStringLiteral("Bitte beachten Sie, dass dabei die Stammdateneinrichtung in Zavrion unter:") + CrLf +
    QStringLiteral("Stammdaten->Preise->Verkauft als Vorlagen u. Inklusivleistungen") + CrLf + CrLf +
    QStringLiteral("korrekt ausgefüllt sein muss!");

// The text of a statement: its switching form, or its test form that assigns the column
// to itself. Made once.
const QString& StatementText(size_t index, bool testOnly)
{
    // Built on the first call and kept, so the returned references stay valid. The second index is
    // the bool: 0 for switching, 1 for the test.
    static const auto texts = [] {
        std::array<std::array<QString, 2>, std::size(TaxStatements)> t;
        for (size_t i = 0; i < t.size(); ++i) {
            const TTaxStatement& st = TaxStatements[i];
            const QString column = QString::fromLatin1(st.Column);
            // For the first row the two texts are UPDATE artikel SET A_Steuer = :Steuer WHERE
            // A_ArtikelNr = :ArtikelNr and the same with SET A_Steuer = A_Steuer. The test form
            // thus has no :Steuer parameter to bind.
            for (const bool test : {false, true})
                t[i][test] = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                                 .arg(QString::fromLatin1(st.Table), column,
                                      test ? column : QStringLiteral(":Steuer"), QString::fromLatin1(st.Selection));
        }
        return t;
    }();
    return texts[index][testOnly];
}

bool AskYes(const QString& question)
{
    // Closing the dialog counts as a no, like any result but mrYes. The final 0 means no
    // auto-close.
    return ShowMessageDialog(question, TMessageKind::mkConfirmation, {TMessageButton::Yes, TMessageButton::No},
                             0, 0) == mrYes;
}

void Tell(const QString& text, TMessageKind kind)
{
    ShowMessageDialog(text, kind, {TMessageButton::OK}, 0, 0);
}

}  // namespace

// While a run's statements execute, the progress panel shows and the run processes
// pending messages between them: input then must not start a second run, move the
// article list's current row or close the window. The action handlers and the close
// query refuse while the flag is set and the grid takes no input; the grid looks the same
// disabled, so the window is drawn as at rest. The panel hides and the hold ends however
// the statements end.
class TRunScope {
public:
    explicit TRunScope(TfrmKelvane* form) : FForm(form)
    {
        FForm->pnlProgress->SetVisible(true);
        FForm->SetRunning(true);
    }
    ~TRunScope()
    {
        FForm->SetRunning(false);
        FForm->pnlProgress->SetVisible(false);
    }
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

private:
    TfrmKelvane* FForm;
};

TfrmKelvane::TfrmKelvane(TComponent* AOwner) : TForm(AOwner)
{
    // Closing the window while a run is under way is refused: the run finishes its
    // statements and its questions first.
    OnCloseQuery = [this](TObject*, bool& canClose) {
        if (FRunning)
            canClose = false;
    };
}

void TfrmKelvane::SetRunning(bool running)
{
    FRunning = running;
    DBGridPlus1->SetEnabled(!running);
}

void TfrmKelvane::FormCreate(TObject*)
{
    pnlProgress->SetTop(12);
    pnlProgress->SetLeft(12);
    // Read from the current row of tblMandant, which must be open by now. The slash lets the
    // marker's name be appended directly: /data/hotel leads to /data/hotel/Splitt.xxx.
    QString dir = tblMandant->FieldByName(QStringLiteral("HotelVerzeichnis"))->AsString();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    FHotelDir = dir;
}

void TfrmKelvane::btnBeendenClick(TObject*)
{
    // Goes through OnCloseQuery, so it has no effect during a run.
    Close();
}

bool TfrmKelvane::DateGateOpen()
{
    // Year, month and day as fixed-width digits compare as text in date order: 20091231 is below
    // 20100101 and is refused.
    if (FormatDateTime(QStringLiteral("yyyymmdd"), Now()) < QStringLiteral("20100101")) {
        Tell(QStringLiteral("ACHTUNG! Die MwSt.-Senkung kann erst nach dem 31.12.2009 durchgeführt werden!"),
             TMessageKind::mkError);
        return false;
    }
    return true;
}

bool TfrmKelvane::SplitMarkerExists() const
{
    return FileExists(FHotelDir + MarkerFileName);
}

void TfrmKelvane::WriteSplitMarker()
{
    try {
        // In the format nn stands for the minutes, as mm is the month.
        const QString text = QStringLiteral("Automatisch vom Kelvane erstellt! ") +
                             FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), Now());
        const std::string bytes = AnsiString(text);
        TFileStreamW stream(FHotelDir + MarkerFileName, fmCreate);
        stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    } catch (...) {
        // A marker that cannot be written is not reported; the question comes again next time.
    }
}

bool TfrmKelvane::SwitchArticle(const QString& articleNumber)
{
    return RunArticleStatements(articleNumber, false);
}

bool TfrmKelvane::TestArticle(const QString& articleNumber)
{
    return RunArticleStatements(articleNumber, true);
}

bool TfrmKelvane::RunArticleStatements(const QString& articleNumber, bool testOnly)
{
    // Locate also makes the found row current, and the code is read from that row next. MWStSatz
    // holds the rate, Steuersatz the code that the statements write.
    if (!tblSteuer->Locate(QStringLiteral("MWStSatz"), TVariant(7), {TLocateOption::loCaseInsensitive})) {
        Tell(MissingRateWarning, TMessageKind::mkWarning);
        return false;
    }
    const int code = tblSteuer->FieldByName(QStringLiteral("Steuersatz"))->AsInteger();
    // Lets the progress panel paint before the first statement blocks the thread. Callers hold a
    // TRunScope by then, since clicks are dispatched here too.
    if (!testOnly)
        Application->ProcessMessages();

    for (size_t i = 0; i < std::size(TaxStatements); ++i) {
        const TTaxStatement& st = TaxStatements[i];
        // The text comes first, because the parameters looked up below are those of the current
        // SQL.
        qryUpdate->SQL()->SetText(StatementText(i, testOnly));
        qryUpdate->ParamByName(QStringLiteral("ArtikelNr"))->SetAsString(articleNumber);
        if (!testOnly) {
            TParam* param = qryUpdate->ParamByName(QStringLiteral("Steuer"));
            // The konto row wants text: a code of 2 is bound as a string there and as an integer
            // for the other tables.
            if (st.CodeAsText)
                param->SetAsString(QString::number(code));
            else
                param->SetAsInteger(code);
        }
        qryUpdate->ExecSQL();
        // Four of the five statements step, which is the 4 per article that the callers put into
        // SetMax. A changed Steps flag has to be matched there.
        if (st.Steps) {
            pbAktualisierung->StepIt();
            Application->ProcessMessages();
        }
    }
    return true;
}

bool TfrmKelvane::RunOverArticleList(bool testOnly)
{
    // Thirty rows give a maximum of 120. Rows without an article number are skipped without
    // stepping, so the bar may then stop short.
    pbAktualisierung->SetMax(4 * qryArtikel->RecordCount());
    pbAktualisierung->SetPosition(0);
    // Declared before the walk and so ended after it: the grid follows the list again before the
    // panel hides, also when a statement throws.
    TRunScope run(this);
    // The grid keeps showing where the list stood; it follows again however the walk ends.
    struct TWalk {
        TAdsQuery* List;
        explicit TWalk(TAdsQuery* list) : List(list) { List->DisableControls(); }
        ~TWalk() { List->EnableControls(); }
    } walk(qryArtikel);
    bool anyRan = false;
    qryArtikel->First();
    while (!qryArtikel->Eof()) {
        const QString number = qryArtikel->FieldByName(QStringLiteral("A_ArtikelNr"))->AsString();
        // An empty number runs no statement. One success makes the result true, and a later
        // failure does not take it back.
        if (!number.isEmpty() && (testOnly ? TestArticle(number) : SwitchArticle(number)))
            anyRan = true;
        qryArtikel->Next();
    }
    // Done while the controls are still off, so the grid comes back on the first row.
    qryArtikel->First();
    return anyRan;
}

void TfrmKelvane::btnUmstellenClick(TObject*)
{
    if (FRunning)
        return;
    try {
        if (!DateGateOpen())
            return;
        if (!AskYes(QStringLiteral("Soll nun die MwSt. aller Übernachtungsartikel auf 7% gesenkt werden?")))
            return;
        // The run's scope has ended on return, so the Close below passes the close query.
        const bool anySwitched = RunOverArticleList(false);
        // The marker is checked first, so the question is skipped once it exists. After a no
        // nothing is written, and the question returns with the next run.
        if (!SplitMarkerExists() && AskYes(BreakfastQuestion))
            WriteSplitMarker();
        // The closing question says the switch succeeded: only after one that switched.
        if (anySwitched &&
            AskYes(QStringLiteral("Die Umstellung wurde erfolgreich abgeschlossen! Soll das Programm nun beendet werden?")))
            Close();
    } catch (const Exception& e) {
        Tell(QStringLiteral("Es trat bei der Umstellung folgender Fehler auf: ") + e.Message() + u'!',
             TMessageKind::mkWarning);
    }
}

void TfrmKelvane::btnTestlaufClick(TObject*)
{
    if (FRunning)
        return;
    try {
        // No date check here, so a test run is possible before 2010.
        if (!AskYes(QStringLiteral("Durch das Ausführen wird nichts geändert! Wollen Sie fortfahren?")))
            return;
        // The UPDATE statements really execute, writing each column's own value back, so a wrong
        // table, column or condition raises an exception as in the real run.
        const bool anyRan = RunOverArticleList(true);
        if (!SplitMarkerExists())
            AskYes(BreakfastQuestion);  // the answer is not used: a test run writes nothing
        if (anyRan)
            Tell(QStringLiteral("Testlauf erfolgreich durchgeführt!"), TMessageKind::mkInformation);
    } catch (const Exception& e) {
        Tell(QStringLiteral("Es trat beim Testlauf folgender Fehler auf: ") + e.Message() + u'!',
             TMessageKind::mkWarning);
    }
}

void TfrmKelvane::btnEinzelUmstellungClick(TObject*)
{
    if (FRunning)
        return;
    if (!DateGateOpen())
        return;
    const QString name = qryArtikel->FieldByName(QStringLiteral("A_ArtikelName"))->AsString();
    if (!AskYes(QStringLiteral("Soll nun die MwSt. des Übernachtungsartikels '") + name +
                QStringLiteral("' auf 7% gesenkt werden?")))
        return;
    pbAktualisierung->SetMax(4);
    pbAktualisierung->SetPosition(0);
    // Stays false for a row without a number and when the 7% row is missing; RunArticleStatements
    // has then already warned of the missing row.
    bool switched = false;
    {
        // No error guard here: an exception hides the panel and reaches the application.
        TRunScope run(this);
        // The disabled grid keeps the current row in place while messages are processed, so the
        // name read afterwards belongs to the same article.
        const QString number = qryArtikel->FieldByName(QStringLiteral("A_ArtikelNr"))->AsString();
        if (!number.isEmpty())
            switched = SwitchArticle(number);
    }
    if (switched)
        Tell(QStringLiteral("Artikel '") + qryArtikel->FieldByName(QStringLiteral("A_ArtikelName"))->AsString() +
                 QStringLiteral("' auf 7% umgestellt!"),
             TMessageKind::mkInformation);
}

// ---------------------------------------------------------------------------
namespace {
// Pairs the names used in the window's description with class members, so that components and
// event handlers are found by name. A renamed member needs its string here and in the description
// kept in step.
void RegisterKelvaneMain()
{
    RegisterClass<TfrmKelvane, TForm>(QStringLiteral("TfrmKelvane"))
        .Field(QStringLiteral("AdsSettings"), &TfrmKelvane::AdsSettings)
        .Field(QStringLiteral("tblSteuer"), &TfrmKelvane::tblSteuer)
        .Field(QStringLiteral("AdsConnection"), &TfrmKelvane::AdsConnection)
        .Field(QStringLiteral("qryUpdate"), &TfrmKelvane::qryUpdate)
        .Field(QStringLiteral("Panel1"), &TfrmKelvane::Panel1)
        .Field(QStringLiteral("Panel2"), &TfrmKelvane::Panel2)
        .Field(QStringLiteral("JvGradientCaption1"), &TfrmKelvane::JvGradientCaption1)
        .Field(QStringLiteral("dsArtikel"), &TfrmKelvane::dsArtikel)
        .Field(QStringLiteral("Panel3"), &TfrmKelvane::Panel3)
        .Field(QStringLiteral("Panel4"), &TfrmKelvane::Panel4)
        .Field(QStringLiteral("Panel5"), &TfrmKelvane::Panel5)
        .Field(QStringLiteral("Label1"), &TfrmKelvane::Label1)
        .Field(QStringLiteral("Background1"), &TfrmKelvane::Background1)
        .Field(QStringLiteral("Panel6"), &TfrmKelvane::Panel6)
        .Field(QStringLiteral("GroupBox1"), &TfrmKelvane::GroupBox1)
        .Field(QStringLiteral("DBGridPlus1"), &TfrmKelvane::DBGridPlus1)
        .Field(QStringLiteral("Label2"), &TfrmKelvane::Label2)
        .Field(QStringLiteral("btnBeenden"), &TfrmKelvane::btnBeenden)
        .Field(QStringLiteral("btnUmstellen"), &TfrmKelvane::btnUmstellen)
        .Field(QStringLiteral("btnTestlauf"), &TfrmKelvane::btnTestlauf)
        .Field(QStringLiteral("pnlProgress"), &TfrmKelvane::pnlProgress)
        .Field(QStringLiteral("Label3"), &TfrmKelvane::Label3)
        .Field(QStringLiteral("pbAktualisierung"), &TfrmKelvane::pbAktualisierung)
        .Field(QStringLiteral("Panel7"), &TfrmKelvane::Panel7)
        .Field(QStringLiteral("Image1"), &TfrmKelvane::Image1)
        .Field(QStringLiteral("Image2"), &TfrmKelvane::Image2)
        .Field(QStringLiteral("qryArtikel"), &TfrmKelvane::qryArtikel)
        .Field(QStringLiteral("tblKonto"), &TfrmKelvane::tblKonto)
        .Field(QStringLiteral("btnEinzelUmstellung"), &TfrmKelvane::btnEinzelUmstellung)
        .Field(QStringLiteral("tblMandant"), &TfrmKelvane::tblMandant)
        .Method(QStringLiteral("btnBeendenClick"), &TfrmKelvane::btnBeendenClick)
        .Method(QStringLiteral("btnUmstellenClick"), &TfrmKelvane::btnUmstellenClick)
        .Method(QStringLiteral("FormCreate"), &TfrmKelvane::FormCreate)
        .Method(QStringLiteral("btnTestlaufClick"), &TfrmKelvane::btnTestlaufClick)
        .Method(QStringLiteral("btnEinzelUmstellungClick"), &TfrmKelvane::btnEinzelUmstellungClick);
}
}  // namespace

TUnitEntry Kelvane_MainUnit()
{
    return {"Kelvane_Main", RegisterKelvaneMain, nullptr};
}
