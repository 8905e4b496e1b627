/*
 * Checks a row filter for the table konto against a plainer form of the same filter, on a small
 * SQLite database built for the test. Both filters go through one helper, which puts the text
 * behind WHERE, binds the article number and returns the matching rowids in order. Equal lists for
 * several article numbers show that the two agree, and two fixed lists make sure that they don't
 * agree merely by both finding nothing.
 */
#include "app/TaxStatements.h"
#include "platform/db/DbFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<int64_t> SelectedRows(dbtest::PlainDb& db, const std::string& where, const char* article)
{
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT rowid FROM konto WHERE " + where + " ORDER BY rowid";
    // A failed prepare is recorded, but the function goes on: st stays null, the loop gets no row
    // and the result is empty.
    EXPECT_EQ(sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db.Handle());
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":ArtikelNr"), article, -1, SQLITE_TRANSIENT);
    std::vector<int64_t> rows;
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return rows;
}
}  // namespace

// The booking-line selection finds the stay of each line through its key; it selects the
// same rows as asking for the line's key among the keys of the stays from 2010 on.
TEST(TaxStatements, BookingLineSelectionMatchesTheKeyListForm)
{
    dbtest::TempDir dir;
    dbtest::PlainDb db(dir / "hotel.db");
    // The konto rows get rowids 1 to 11 in the order written, which the expected lists rely on.
    // S-EDGE lies exactly on the limit. S-TWICE has one stay after it and one before, and its line
    // must still come out once.
    db.Exec(R"SQL(
        CREATE TABLE konto (ArtikelNr VARCHAR(10), AnreiseFinger VARCHAR(13), Steuern VARCHAR(3));
        CREATE TABLE Legende (L_Wann VARCHAR(13), l_biswann DOUBLE);
        CREATE INDEX konto_artikel ON konto (ArtikelNr);
        CREATE INDEX legende_wann ON Legende (L_Wann);
        INSERT INTO Legende VALUES ('S-OLD', 2455197.49), ('S-EDGE', 2455197.50), ('S-NEW', 2455230.0),
                                   ('S-TWICE', 2455300.0), ('S-TWICE', 2455100.0), ('S-NULL', NULL);
        INSERT INTO konto VALUES ('10', 'S-OLD', '1'), ('10', 'S-EDGE', '1'), ('10', 'S-NEW', '1'),
                                 ('10', 'S-TWICE', '1'), ('10', 'S-NONE', '1'), ('10', NULL, '1'),
                                 ('10', 'S-NULL', '1'), ('11', 'S-NEW', '1'), ('1''0', 'S-NEW', '1'),
                                 ('1%', 'S-NEW', '1'), ('1_', 'S-NEW', '1');
    )SQL");
    const std::string keyList =
        "ArtikelNr = :ArtikelNr AND AnreiseFinger IN (SELECT L_Wann FROM Legende WHERE l_biswann >= 2455197.50)";
    for (const char* article : {"10", "11", "1'0", "1%", "1_", "99"}) {
        EXPECT_EQ(SelectedRows(db, KontoRowSelection, article), SelectedRows(db, keyList, article)) << article;
    }
    // For article 10, row 1 is too early, row 5 has no stay, row 6 has no key and row 7 has a stay
    // without a date, so 2, 3 and 4 remain.
    EXPECT_EQ(SelectedRows(db, KontoRowSelection, "10"), (std::vector<int64_t>{2, 3, 4}));
    EXPECT_EQ(SelectedRows(db, KontoRowSelection, "1%"), (std::vector<int64_t>{10}));
}
