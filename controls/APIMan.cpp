/*
 * Tries a name as a file before a resource, so callers such as the buttons may pass an unset,
 * empty name.
 */
#include "controls/APIMan.h"

#include "platform/base/Resources.h"
#include "platform/base/Sound.h"
#include "platform/base/SysUtils.h"

bool PlaySoundByName(const QString& Name)
{
    if (Name.isEmpty())
        return false;
    if (FileExists(Name)) {
        PlaySoundFile(Name);
        return true;
    }
    if (ResourceExists(ResourceType::Wave, Name)) {
        PlaySoundResource(Name);
        return true;
    }
    return false;
}
