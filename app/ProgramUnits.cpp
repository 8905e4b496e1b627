#include "app/ProgramUnits.h"

#include "app/Kelvane_Main.h"
#include "controls/ClrPanel.h"
#include "controls/Gradient.h"

std::vector<TUnitEntry> ProgramUnits()
{
    return {
        GradientUnit(),
        ClrPanelUnit(),
        Kelvane_MainUnit(),
    };
}
