#include "platform/PlatformUnits.h"

std::vector<TUnitEntry> PlatformUnits()
{
    return {
    };
}
