/*
 * Finds the database that an alias stands for. ResolveAlias takes the first candidate file that
 * exists, reads it afresh on each call and scans it line by line until the alias turns up in the
 * right section. The value then becomes either a server URI, kept as written, or an absolute file
 * path. Each failure raises EDatabaseError, so a returned entry always has a database.
 */
#include "platform/db/AliasFile.h"

#include "platform/base/SysUtils.h"
#include "platform/db/SqlEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString FileName = QStringLiteral("ads.ini");
const QString Section = QStringLiteral("Databases");

QStringList& OverrideList()
{
    static QStringList files;
    return files;
}

QString ConfigHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one, since it would otherwise depend on
    // the current directory.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}
}  // namespace

QStringList AliasFileCandidates()
{
    // A list that has been set replaces the usual places altogether; it is not searched in
    // addition to them.
    if (!OverrideList().isEmpty())
        return OverrideList();
    QStringList files;
    files << QDir::current().absoluteFilePath(FileName);
    // The program's directory can be asked for only once an application object exists; before
    // that, this place is left out.
    if (QCoreApplication::instance())
        files << QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(FileName);
    files << ConfigHome() + QStringLiteral("/zavrion/") + FileName;
    return files;
}

void SetAliasFileCandidates(const QStringList& files)
{
    OverrideList() = files;
}

TAliasEntry ResolveAlias(const QString& alias)
{
    const QStringList candidates = AliasFileCandidates();
    QString iniPath;
    // The first existing file decides. If the alias is not in it, the later candidates are not
    // consulted and the search ends with an error.
    for (const QString& c : candidates) {
        if (QFileInfo(c).isFile()) {
            iniPath = c;
            break;
        }
    }
    if (iniPath.isEmpty())
        throw EDatabaseError(QStringLiteral("Alias file \"%1\" not found; looked for %2")
                                 .arg(FileName, candidates.join(QStringLiteral(", "))));

    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Alias file '%1' cannot be read: %2").arg(iniPath, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark left in place would keep the first line from starting with "[", and a
    // section header there would go unnoticed.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    bool inSection = false;
    for (const QString& raw : text.split(lineBreak)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        // Any header line ends the section before it, even one without a closing bracket. "[
        // databases ]" counts as the section, because blanks and case are ignored.
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']');
            inSection = end > 0 && line.mid(1, end - 1).trimmed().compare(Section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || line.left(eq).trimmed().compare(alias, Qt::CaseInsensitive) != 0)
            continue;

        TAliasEntry entry;
        entry.Alias = line.left(eq).trimmed();
        entry.AliasFile = iniPath;
        QString value = line.mid(eq + 1).trimmed();
        // One pair of quotes around the value is dropped. The length check keeps a single quote
        // character from being taken for both ends of a pair.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        if (value.isEmpty())
            throw EDatabaseError(QStringLiteral("Alias '%1' in '%2' names no database").arg(entry.Alias, iniPath));
        static const QRegularExpression postgresForm(QStringLiteral("^postgres(ql)?://"),
                                                     QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression serverForm(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
        // This test has to come before the one for other servers, whose pattern fits PostgreSQL
        // URIs as well.
        if (postgresForm.match(value).hasMatch()) {
            TPgUriInfo info;
            try {
                info = ParsePostgresUri(value);
            } catch (const EDatabaseError& e) {
                // The parser knows nothing of the alias file, so its message is raised again with
                // the alias and the file in front.
                throw EDatabaseError(QStringLiteral("Alias '%1' in '%2': %3").arg(entry.Alias, iniPath, e.Message()));
            }
            // The value is not repeated: it holds the password.
            if (info.HasPassword)
                throw EDatabaseError(QStringLiteral("Alias '%1' in '%2' holds a password, which the alias file must "
                                                    "not: remove it from the URI and put it into PostgreSQL's password "
                                                    "file (~/.pgpass, or the file that PGPASSFILE names), or leave "
                                                    "it to the login dialog")
                                         .arg(entry.Alias, iniPath));
            entry.Database = value;
            entry.Server = true;
            return entry;
        }
        if (const QRegularExpressionMatch m = serverForm.match(value); m.hasMatch())
            throw EDatabaseError(QStringLiteral("Alias '%1' in '%2' names a database server of an unknown kind "
                                                "(%3://...); only PostgreSQL servers (postgresql://...) and SQLite "
                                                "database files can be opened")
                                     .arg(entry.Alias, iniPath, m.captured(1)));
        // With "../data/hotel.db" in /srv/app/ads.ini the result is /srv/data/hotel.db; an
        // absolute path keeps its place. Whether the database file exists is not checked here.
        entry.Database = QDir::cleanPath(QFileInfo(iniPath).absoluteDir().absoluteFilePath(value));
        return entry;
    }
    throw EDatabaseError(QStringLiteral("Alias '%1' not found in section [%2] of '%3'").arg(alias, Section, iniPath));
}
