#pragma once
// The program's own resources, embedded at build time (Qt resource system).
// A resource is found by type and name: ":/res/<TYPE>/<NAME>" (names upper-case).

#include "platform/base/SysUtils.h"

#include <QString>

namespace ResourceType {
inline const QString Bitmap = QStringLiteral("BITMAP");
inline const QString Form = QStringLiteral("FORM");
inline const QString Icon = QStringLiteral("ICON");
inline const QString Picture = QStringLiteral("PICTURE");
inline const QString Wave = QStringLiteral("WAVE");
inline const QString String = QStringLiteral("STRING");
}  // namespace ResourceType

// True when the program holds a resource of that type and name.
bool ResourceExists(const QString& type, const QString& name);
// The resource's bytes; raises EResNotFound ("Ressource <name> nicht gefunden") when missing.
TBytes LoadResource(const QString& type, const QString& name);
// The resource path for files that a description names relative to the resources.
QString ResourcePath(const QString& type, const QString& name);
