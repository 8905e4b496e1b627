#pragma once
// The program's string tables: STRING resources of UTF-8 lines "Ident=Text". Blank lines
// and lines that start with ";" are skipped; the text runs from the first "=" to the line
// end, as written.

#include <QString>

// One string of a table, named by the table's resource name and the string's ident.
struct TResStringRec {
    const char* Table;
    const char* Ident;
};

// Reads the table and returns the string's text. Raises EResNotFound when the table or
// the ident is missing.
QString LoadResString(const TResStringRec& rec);
