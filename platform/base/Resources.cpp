#include "platform/base/Resources.h"

#include "platform/base/QtBytes.h"

#include <QFile>

QString ResourcePath(const QString& type, const QString& name)
{
    return QStringLiteral(":/res/") + type.toUpper() + u'/' + name.toUpper();
}

bool ResourceExists(const QString& type, const QString& name)
{
    return !name.isEmpty() && QFile::exists(ResourcePath(type, name));
}

TBytes LoadResource(const QString& type, const QString& name)
{
    QFile f(ResourcePath(type, name));
    if (name.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Ressource %1 nicht gefunden").arg(name));
    return ToBytes(f.readAll());
}
