#pragma once
// A hotel database for the tests of the main window (the schema and demo data of
// tools/seed.sql, changed by each test as it needs), an alias file naming it, and an
// answerer for the tool's message dialogs.

#include "app/Kelvane_Main.h"
#include "platform/db/AliasFile.h"
#include "platform/db/DbFixture.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/Label.h"

#include <gtest/gtest.h>

#include <QString>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace apptest {

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo hotel of the test's engine (dbtest::CurrentEngine()): the seed loaded into
// hotel.db in a temporary folder or into a fresh PostgreSQL database, a hotel directory in
// that folder, and an alias file naming the database that the alias lookup is pointed at.
class Hotel {
public:
    explicit Hotel(dbtest::TEngine engine = dbtest::CurrentEngine())
        : Database(std::make_unique<dbtest::EngineDb>(engine, Dir / "hotel.db")), Db(Database->Connect())
    {
        Db->Exec(dbtest::ForEngine(engine, ReadText(KELVANE_SOURCE_DIR "/tools/seed.sql")));
        std::filesystem::create_directory(Dir.Path() / "hotel");
        HotelDir = QString::fromStdString(Dir / "hotel");
        SetHotelDir(HotelDir);
        dbtest::WriteFile(Dir / "ads.ini", "[Databases]\nHotel=" + Database->AliasValue() + "\n");
        SetAliasFileCandidates({QString::fromStdString(Dir / "ads.ini")});
    }
    ~Hotel() { SetAliasFileCandidates({}); }

    void SetHotelDir(const QString& dir) { Db->ExecWith("UPDATE Mandant SET HotelVerzeichnis = $1", dir.toStdString()); }
    // The first column of every row the query returns, as text ("NULL" for null).
    std::vector<std::string> Column(const std::string& sql) { return Db->Column(sql); }
    // Every row of every table, for comparing the whole database.
    std::string Dump() { return Db->Dump(); }

    dbtest::TempDir Dir;
    std::unique_ptr<dbtest::EngineDb> Database;
    std::unique_ptr<dbtest::TestDb> Db;  // a connection of another program
    QString HotelDir;
};

// One message dialog as it was shown.
struct Shown {
    QString Caption;
    QString Text;
};

// Answers the tool's modal dialogs: the answer function gets each dialog and returns the
// name of the button to press ("Yes", "No", "OK"), or an empty name to close the window.
class Answerer {
public:
    explicit Answerer(std::function<QString(const Shown&)> answer = {}) : FAnswer(std::move(answer))
    {
        Application->SetModalHook([this](TForm* form) {
            Shown shown{form->Caption(), {}};
            if (auto* label = dynamic_cast<TLabel*>(form->FindComponent(QStringLiteral("Message"))))
                shown.Text = label->Caption();
            Dialogs.push_back(shown);
            const QString button = FAnswer ? FAnswer(shown) : DefaultAnswer(shown);
            if (auto* b = dynamic_cast<TButton*>(form->FindComponent(button)))
                b->Click();
            else
                form->Close();
        });
    }
    ~Answerer() { Application->SetModalHook(nullptr); }

    // Yes to every question, OK to every message.
    static QString DefaultAnswer(const Shown& s)
    {
        return s.Caption == QStringLiteral("Bestätigung") ? QStringLiteral("Yes") : QStringLiteral("OK");
    }
    std::vector<QString> Texts() const
    {
        std::vector<QString> t;
        for (const Shown& s : Dialogs)
            t.push_back(s.Text);
        return t;
    }

    std::vector<Shown> Dialogs;

private:
    std::function<QString(const Shown&)> FAnswer;
};

// The main window read from its description, freed with the test.
inline std::unique_ptr<TfrmKelvane> CreateMainWindow()
{
    return std::unique_ptr<TfrmKelvane>(TForm::CreateFromDescription<TfrmKelvane>(nullptr));
}

}  // namespace apptest
