#pragma once
// Byte buffers across the Qt boundary: for platform .cpp files (and tests), never for a
// public header.

#include "platform/base/SysUtils.h"

#include <QByteArray>

inline TBytes ToBytes(const QByteArray& a)
{
    return TBytes(a.begin(), a.end());
}

inline QByteArray ToQByteArray(const TBytes& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}
