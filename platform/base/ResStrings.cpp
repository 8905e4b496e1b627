#include "platform/base/ResStrings.h"

#include "platform/base/QtBytes.h"
#include "platform/base/Resources.h"
#include "platform/base/SysUtils.h"

#include <QList>

QString LoadResString(const TResStringRec& rec)
{
    const QString table = QString::fromLatin1(rec.Table);
    const QByteArray data = ToQByteArray(LoadResource(ResourceType::String, table));
    const QByteArray ident(rec.Ident);
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && line.first(eq).trimmed() == ident)
            return QString::fromUtf8(line.sliced(eq + 1));
    }
    throw EResNotFound(QStringLiteral("Ressource %1 nicht gefunden").arg(table + u'/' + QString::fromLatin1(rec.Ident)));
}
