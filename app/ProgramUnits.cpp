#include "app/ProgramUnits.h"

#include "app/Kelvane_Main.h"
#include "controls/ColorBtns.h"

std::vector<TUnitEntry> ProgramUnits()
{
    return {
        ColorBtnsUnit(),
        Kelvane_MainUnit(),
    };
}
