#pragma once
// The five statements that move one article to a tax code, in the order they run.
// :ArtikelNr is the article number (text); :Steuer the tax code, an integer, or its
// decimal text where the column is text. The test forms select the same rows and assign
// each column to itself.

// Booking lines of stays whose Legende entry ends on or after 1 January 2010, 00:00
// (Julian day 2455197.50). The stay is found per line through the Legende key, which lets
// the engine use the indexes on konto.ArtikelNr and Legende.L_Wann.
inline constexpr const char* KontoRowSelection =
    "ArtikelNr = :ArtikelNr AND EXISTS (SELECT 1 FROM Legende"
    " WHERE Legende.L_Wann = konto.AnreiseFinger AND Legende.l_biswann >= 2455197.50)";

struct TTaxStatement {
    const char* Table;
    const char* Column;
    const char* Selection;  // WHERE clause
    bool CodeAsText;        // the tax code is bound as its decimal text
    bool Steps;             // the progress bar steps (and messages are processed) afterwards
};

inline constexpr TTaxStatement TaxStatements[5] = {
    {"artikel", "A_Steuer", "A_ArtikelNr = :ArtikelNr", false, true},
    {"konto", "steuern", KontoRowSelection, true, true},
    {"stkliste", "steuer", "Artikel = :ArtikelNr", false, true},
    {"quickartikel", "steuerkz", "Artikel = :ArtikelNr", false, false},
    {"z_resarr", "steuer", "Artikel = :ArtikelNr", false, true},
};
