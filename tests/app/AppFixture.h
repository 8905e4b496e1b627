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

// The demo hotel in a temporary folder: hotel.db from the seed, a hotel directory, and
// an alias file that the alias lookup is pointed at.
class Hotel {
public:
    Hotel()
    {
        Db = std::make_unique<dbtest::PlainDb>(Dir / "hotel.db");
        Db->Exec(ReadText(KELVANE_SOURCE_DIR "/tools/seed.sql"));
        std::filesystem::create_directory(Dir.Path() / "hotel");
        HotelDir = QString::fromStdString(Dir / "hotel");
        SetHotelDir(HotelDir);
        dbtest::WriteFile(Dir / "ads.ini", "[Databases]\nHotel=hotel.db\n");
        SetAliasFileCandidates({QString::fromStdString(Dir / "ads.ini")});
    }
    ~Hotel() { SetAliasFileCandidates({}); }

    void SetHotelDir(const QString& dir)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(Db->Handle(), "UPDATE Mandant SET HotelVerzeichnis = ?", -1, &st, nullptr);
        const QByteArray utf8 = dir.toUtf8();
        sqlite3_bind_text(st, 1, utf8.constData(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    // The first column of every row the query returns, as text ("NULL" for null).
    std::vector<std::string> Column(const std::string& sql)
    {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(Db->Handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        sqlite3_finalize(st);
        return out;
    }
    // Every row of every table, in a fixed order, for comparing the whole database.
    std::string Dump()
    {
        std::string all;
        for (const std::string& table : Column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            all += "== " + table + "\n";
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(Db->Handle(), ("SELECT * FROM \"" + table + "\" ORDER BY rowid").c_str(), -1, &st,
                               nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    all += std::to_string(sqlite3_column_type(st, i)) + ":";
                    const unsigned char* t = sqlite3_column_text(st, i);
                    all += t ? reinterpret_cast<const char*>(t) : "NULL";
                    all += "|";
                }
                all += "\n";
            }
            sqlite3_finalize(st);
        }
        return all;
    }

    dbtest::TempDir Dir;
    std::unique_ptr<dbtest::PlainDb> Db;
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
