#pragma once
// The main window: the article list, the four action buttons, and the three runs that
// switch the accommodation articles to the 7% tax code.

#include "platform/base/Units.h"
#include "platform/forms/Forms.h"

#include <QString>

class TAdsConnection;
class TAdsQuery;
class TAdsSettings;
class TAdsTable;
class TDataSource;
class TBackground;
class TDBGridPlus;
class TColor95Button;
class TGroupBox;
class TImage;
class TJvGradientCaption;
class TLabel;
class TPanel;
class TProgressBar;

class TfrmKelvane : public TForm {
public:
    explicit TfrmKelvane(TComponent* AOwner);

    // Published components, in declaration order; the description sets them.
    TAdsSettings* AdsSettings = nullptr;
    TAdsTable* tblSteuer = nullptr;
    TAdsConnection* AdsConnection = nullptr;
    TAdsQuery* qryUpdate = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TJvGradientCaption* JvGradientCaption1 = nullptr;
    TDataSource* dsArtikel = nullptr;
    TPanel* Panel3 = nullptr;
    TPanel* Panel4 = nullptr;
    TPanel* Panel5 = nullptr;
    TLabel* Label1 = nullptr;
    TBackground* Background1 = nullptr;
    TPanel* Panel6 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TDBGridPlus* DBGridPlus1 = nullptr;
    TLabel* Label2 = nullptr;
    TColor95Button* btnBeenden = nullptr;
    TColor95Button* btnUmstellen = nullptr;
    TColor95Button* btnTestlauf = nullptr;
    TPanel* pnlProgress = nullptr;
    TLabel* Label3 = nullptr;
    TProgressBar* pbAktualisierung = nullptr;
    TPanel* Panel7 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TAdsQuery* qryArtikel = nullptr;
    TAdsTable* tblKonto = nullptr;
    TColor95Button* btnEinzelUmstellung = nullptr;
    TAdsTable* tblMandant = nullptr;

    // Published methods.
    void btnBeendenClick(TObject* Sender);
    void btnUmstellenClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void btnTestlaufClick(TObject* Sender);
    void btnEinzelUmstellungClick(TObject* Sender);

    // The hotel directory with its trailing path delimiter; empty until FormCreate.
    const QString& HotelDir() const { return FHotelDir; }
    // True while a run's statements execute (the progress panel shows).
    bool Running() const { return FRunning; }

private:
    friend class TRunScope;
    // Switches one article to the code of the 7% row; false when no statement ran
    // (no 7% row: the warning was shown).
    bool SwitchArticle(const QString& articleNumber);
    // Runs the same statements, each assigning its column to itself; false when none ran.
    bool TestArticle(const QString& articleNumber);
    bool RunArticleStatements(const QString& articleNumber, bool testOnly);
    // Shows the progress panel and hands every listed article with a number to
    // SwitchArticle (or TestArticle); the list ends on its first row, the panel hidden.
    // True when any article's statements ran.
    bool RunOverArticleList(bool testOnly);
    // True from 1 January 2010 on; shows the refusal before that.
    bool DateGateOpen();
    bool SplitMarkerExists() const;
    void WriteSplitMarker();
    void SetRunning(bool running);

    QString FHotelDir;
    bool FRunning = false;
};

// The program-wide main window.
extern TfrmKelvane* frmKelvane;

// Registers the main window's class with its published components and methods.
TUnitEntry Kelvane_MainUnit();
