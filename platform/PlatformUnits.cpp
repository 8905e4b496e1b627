#include "platform/PlatformUnits.h"

#include "platform/base/Sound.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DbUnit.h"
#include "platform/forms/FormsUnit.h"
#include "platform/graphics/GraphicsUnit.h"
#include "platform/grids/GridsUnit.h"
#include "platform/stdctrls/StdCtrlsUnit.h"

std::vector<TUnitEntry> PlatformUnits()
{
    return {
        SysUtilsUnit(),
        SoundUnit(),
        GraphicsUnit(),
        FormsUnit(),
        StdCtrlsUnit(),
        DbUnit(),
        GridsUnit(),
    };
}
