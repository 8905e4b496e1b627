#include "app/ProgramUnits.h"

#include "app/Kelvane_Main.h"
#include "controls/DBGridPlus.h"

std::vector<TUnitEntry> ProgramUnits()
{
    return {
        DBGridPlusUnit(),
        Kelvane_MainUnit(),
    };
}
