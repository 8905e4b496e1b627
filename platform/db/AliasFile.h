#pragma once
// The alias file "ads.ini": its section [Databases] names each alias's database, one line
// per alias: a SQLite database file ("Hotel=/srv/zavrion/hotel.db"; a relative path counts
// from the file's folder) or a PostgreSQL server as a libpq connection URI
// ("Hotel=postgresql://host:port/dbname?user=name"), which names no password.
// The file is looked for in the current directory, then in the program's directory, then
// in the user's configuration directory ($XDG_CONFIG_HOME/zavrion, by default
// ~/.config/zavrion); the first one found is the one read.

#include <QString>
#include <QStringList>

struct TAliasEntry {
    QString Alias;     // as the file spells it
    QString Database;  // the SQLite database file, absolute; or the server's URI
    QString AliasFile; // the file that named it
    bool Server = false;  // Database is a PostgreSQL connection URI
};

// The places where ads.ini is looked for, in order.
QStringList AliasFileCandidates();
// Replaces the places for tests; an empty list restores the real ones.
void SetAliasFileCandidates(const QStringList& files);

// Resolves an alias (without regard to case); raises EDatabaseError naming the files
// looked at, the alias and the file, or the value that names no database. A URI that holds
// a password is refused.
TAliasEntry ResolveAlias(const QString& alias);
