/*
 * Shared SQL spelling for engines: embedded quotes are doubled, so a"b becomes "a""b", in
 * collation names too.
 */
#include "platform/db/SqlEngine.h"

QString TSqlEngine::QuoteName(const QString& name) const
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString TSqlEngine::Collate(const QString& collation) const
{
    return collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + QuoteName(collation);
}
