// Logging in to a PostgreSQL server that wants a password: from the environment or the
// password file without a question, else through the login dialog, whose login opens the
// queries' connection too; a wrong password, an empty one and a cancelled dialog.
#include "DbFixture.h"

#include "support/FormsTesting.h"

#include "platform/db/AdsConnection.h"
#include "platform/db/AdsQuery.h"
#include "platform/db/AdsTable.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"

#include <cstdlib>

using namespace dbtest;
using namespace FormsTesting;

namespace {

// Fixture in which a connect finds no password by itself: every test starts with its own hotel
// database, an alias naming it and a password file path that leads nowhere. Environment and alias
// candidates are process-wide, so TearDown has to put them back for the tests that follow.
class Login : public ::testing::Test {
protected:
    void SetUp() override
    {
        KELVANE_REQUIRE_PG();
        Hotel = std::make_unique<EngineDb>(TEngine::Postgres, Dir / "hotel.db");
        MakeHotel(*Hotel->Connect(), TEngine::Postgres);
        NameServer(Hotel->AliasValue());
        // Neither the password file nor the environment has the password.
        setenv("PGPASSFILE", (Dir / "no-pgpass").c_str(), 1);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp ended early, so there may be no server to take
        // the path from.
        if (const pgtest::Server* s = pgtest::TestServer())
            setenv("PGPASSFILE", s->PassFile.c_str(), 1);
        // Also covers a test that set the variable and ended before its own clean-up.
        unsetenv("PGPASSWORD");
        SetAliasFileCandidates({});
    }
    // Rewrites the alias file, so a test can call it again to give the same alias another URI.
    void NameServer(const std::string& uri)
    {
        WriteFile(Dir / "ads.ini", "[Databases]\nHotel=" + uri + "\n");
        SetAliasFileCandidates({QString::fromStdString(Dir / "ads.ini")});
    }
    // Owner keeps the connection until the fixture goes, so tests don't delete it. The component
    // name matters: the expected error messages contain it.
    TAdsConnection* Connection()
    {
        auto* c = new TAdsConnection(&Owner);
        c->SetName(QStringLiteral("AdsConnection"));
        c->SetAliasName(QStringLiteral("Hotel"));
        return c;
    }
    // The tool's connections to the database now.
    int Sessions()
    {
        // Counting by application name leaves out the plain connection that asks, which is why 0
        // is possible after a failed login.
        return std::stoi(Hotel->Connect()->Column("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                  "AND application_name = 'kelvane'")[0]);
    }
    static std::string Password() { return pgtest::TestServer()->Password; }
    // Builds an answer that types into whichever control has the focus and ends with finalKey. The
    // text is captured by value because the action runs after this call has returned. Characters
    // go one by one as single bytes, so the text has to be ASCII; an empty text sends just the
    // final key.
    static TModalAnswers::TAction Type(const std::string& text, uint16_t finalKey = VK_RETURN)
    {
        return [text, finalKey](TForm* f) {
            for (char c : text)
                SendKey(f, 0, QString(QChar(c)));
            SendKey(f, finalKey);
        };
    }

    TempDir Dir;
    std::unique_ptr<EngineDb> Hotel;
    // Declared last and so destroyed first: the components go before Hotel and the directory.
    TComponent Owner{nullptr};
};

TEST_F(Login, TheDialogAsksAndItsLoginOpensTheQueriesConnectionToo)
{
    // Has to exist before Connect, which doesn't return until the modal dialog is answered.
    TModalAnswers answers{[](TForm* f) {
        EXPECT_EQ(f->Caption(), QStringLiteral("Datenbank-Anmeldung"));
        auto text = [f](const char* name) { return static_cast<TLabel*>(f->FindComponent(name))->Caption(); };
        EXPECT_EQ(text("DatabaseName"), QStringLiteral("Hotel"));
        EXPECT_EQ(text("UserNameLabel"), QStringLiteral("Benutzername:"));
        EXPECT_EQ(text("PasswordLabel"), QStringLiteral("Passwort:"));
        auto* user = static_cast<TEdit*>(f->FindComponent("UserName"));
        auto* password = static_cast<TEdit*>(f->FindComponent("Password"));
        EXPECT_EQ(user->Text(), QStringLiteral("kelvane"));
        EXPECT_EQ(password->PasswordChar(), u'*');
        EXPECT_EQ(f->ActiveControl(), password) << "the user is known";
        auto* ok = static_cast<TButton*>(f->FindComponent("OKButton"));
        auto* cancel = static_cast<TButton*>(f->FindComponent("CancelButton"));
        EXPECT_EQ(ok->Caption(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->Default());
        EXPECT_EQ(cancel->Caption(), QStringLiteral("Abbrechen"));
        EXPECT_TRUE(cancel->Cancel());
        // Return presses the default button, OK.
        Type(Password())(f);
    }};
    TAdsConnection* conn = Connection();
    conn->Connect();
    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_EQ(Sessions(), 2) << "the queries' connection opened with the same login";

    auto* table = new TAdsTable(&Owner);
    // The table is given the connection itself, while the query below finds its own through the
    // alias; neither may add a third session.
    table->SetAdsConnection(conn);
    table->SetTableName("Steuer.ADT");
    table->Open();
    auto* query = new TAdsQuery(&Owner);
    query->SetDatabaseName("Hotel");
    query->SQL()->SetText("select count(*) as n from Artikel");
    query->Open();
    EXPECT_EQ(query->FieldByName("n")->AsInteger(), 6);
    EXPECT_EQ(answers.Shown(), 1) << "no second question";
    EXPECT_EQ(Sessions(), 2);
}

TEST_F(Login, AWrongPasswordOrACancelledDialogEndsTheConnect)
{
    const QString cancelled = QStringLiteral("Cannot connect to database 'AdsConnection'");
    const struct {
        const char* Name;
        TModalAnswers::TAction Answer;
        QString Message;  // the whole message, or a part of it
        // True for the cancelled cases, whose text is fully known. The others carry text from the
        // server or libpq, so the prefix and a part are compared.
        bool Whole;
    } cases[] = {
        {"wrong password", Type("falsch!1"), QStringLiteral("password authentication failed for user \"kelvane\""), false},
        {"empty password", Type(""), QStringLiteral("no password supplied"), false},
        {"Esc", Type("falsch!1", VK_ESCAPE), cancelled, true},
        {"Abbrechen", TModalAnswers::PressButton("CancelButton"), cancelled, true},
        {"close command", TModalAnswers::Close(), cancelled, true},
    };
    for (const auto& c : cases) {
        // Made anew per case, so Shown() counts this case's dialogs alone.
        TModalAnswers answers{c.Answer};
        TAdsConnection* conn = Connection();
        try {
            conn->Connect();
            ADD_FAILURE() << c.Name << ": connected";
        } catch (const EDatabaseError& e) {
            if (c.Whole)
                EXPECT_EQ(e.Message(), c.Message) << c.Name;
            else
                EXPECT_TRUE(e.Message().startsWith("AdsConnection: ") && e.Message().contains(c.Message))
                    << c.Name << ": " << e.Message().toStdString();
            // What was typed must not surface in a message, not even after Esc.
            EXPECT_FALSE(e.Message().contains("falsch!1")) << c.Name;
        }
        // One dialog means a refused password isn't asked for again.
        EXPECT_EQ(answers.Shown(), 1) << c.Name;
        EXPECT_FALSE(conn->IsConnected()) << c.Name;
        EXPECT_EQ(Sessions(), 0) << c.Name;
    }
}

TEST_F(Login, NoQuestionWhenTheEnvironmentOrThePasswordFileHasThePassword)
{
    // Each source is tried alone. A PGPASSWORD left over from the first round would win over the
    // password file in the second and hide a failure there.
    for (const char* source : {"PGPASSWORD", "PGPASSFILE"}) {
        TModalAnswers answers{};
        if (std::string(source) == "PGPASSWORD")
            setenv("PGPASSWORD", Password().c_str(), 1);
        else
            setenv("PGPASSFILE", pgtest::TestServer()->PassFile.c_str(), 1);
        TAdsConnection* conn = Connection();
        EXPECT_NO_THROW(conn->Connect()) << source;
        EXPECT_EQ(answers.Shown(), 0) << source;
        conn->Disconnect();
        unsetenv("PGPASSWORD");
        setenv("PGPASSFILE", (Dir / "no-pgpass").c_str(), 1);
    }
}

TEST_F(Login, AUriWithoutAUserAsksForTheUserFirst)
{
    const std::string uri = Hotel->AliasValue();
    // Cuts everything from the question mark on, the user with it. Without one, find gives npos
    // and the URI stays whole.
    NameServer(uri.substr(0, uri.find('?')));  // libpq's default user is the system's
    TModalAnswers answers{[](TForm* f) {
        auto* user = static_cast<TEdit*>(f->FindComponent("UserName"));
        EXPECT_TRUE(user->Text().isEmpty());
        EXPECT_EQ(f->ActiveControl(), user);
        Type("kelvane", VK_TAB)(f);
        // Checked before typing on, since the password would otherwise land in the user field.
        EXPECT_EQ(f->ActiveControl(), f->FindComponent("Password"));
        Type(Password())(f);
    }};
    TAdsConnection* conn = Connection();
    EXPECT_NO_THROW(conn->Connect());
    EXPECT_EQ(answers.Shown(), 1);
}

TEST_F(Login, WithoutTheLoginPromptTheServersMessageComesAtOnce)
{
    TModalAnswers answers{};
    TAdsConnection* conn = Connection();
    conn->SetLoginPrompt(false);
    try {
        conn->Connect();
        ADD_FAILURE() << "connected";
    } catch (const EDatabaseError& e) {
        // libpq's own message, passed on because no dialog steps in.
        EXPECT_TRUE(e.Message().contains("no password supplied")) << e.Message().toStdString();
    }
    EXPECT_EQ(answers.Shown(), 0);
}

}  // namespace
