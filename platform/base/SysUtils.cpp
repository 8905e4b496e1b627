#include "platform/base/SysUtils.h"

QString ListIndexErrorMessage(int index)
{
    return QStringLiteral("Der Index der Liste überschreitet das Maximum (%1)").arg(index);
}

void ListIndexError(int index)
{
    throw EListError(ListIndexErrorMessage(index));
}
