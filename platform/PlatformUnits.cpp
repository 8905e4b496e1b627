#include "platform/PlatformUnits.h"

#include "platform/db/DbUnit.h"

std::vector<TUnitEntry> PlatformUnits()
{
    return {
        DbUnit(),
    };
}
