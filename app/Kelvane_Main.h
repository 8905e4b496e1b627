#pragma once
// The main window (for now an empty, fixed-size window read from its description).

#include "platform/base/Units.h"
#include "platform/forms/Forms.h"

class TfrmKelvane : public TForm {
public:
    using TForm::TForm;
};

// The main window, once the main block has created it.
extern TfrmKelvane* frmKelvane;

// Registers the main window's class for its description.
TUnitEntry KelvaneMainUnit();
