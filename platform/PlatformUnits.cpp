#include "platform/PlatformUnits.h"

#include "platform/db/DbUnit.h"
#include "platform/graphics/GraphicsUnit.h"

std::vector<TUnitEntry> PlatformUnits()
{
    return {
        GraphicsUnit(),
        DbUnit(),
    };
}
