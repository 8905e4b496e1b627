#include "platform/PlatformUnits.h"

#include "platform/graphics/GraphicsUnit.h"

std::vector<TUnitEntry> PlatformUnits()
{
    return {
        GraphicsUnit(),
    };
}
