#include "app/ProgramUnits.h"

#include "app/Kelvane_Main.h"

std::vector<TUnitEntry> ProgramUnits()
{
    return {
        Kelvane_MainUnit(),
    };
}
