/*
 * Lists the program's own units, with the control units ahead of the main window's unit, whose
 * form is built from their classes.
 */
#include "app/ProgramUnits.h"

#include "app/Kelvane_Main.h"
#include "controls/Backgnd.h"
#include "controls/ClrPanel.h"
#include "controls/ColorBtns.h"
#include "controls/DBGridPlus.h"
#include "controls/Gradient.h"
#include "controls/QXClasses.h"

std::vector<TUnitEntry> ProgramUnits()
{
    return {
        GradientUnit(),
        QXClassesUnit(),
        BackgndUnit(),
        ClrPanelUnit(),
        ColorBtnsUnit(),
        DBGridPlusUnit(),
        Kelvane_MainUnit(),
    };
}
