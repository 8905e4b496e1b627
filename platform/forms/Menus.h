#pragma once
// The popup menu component. A control's PopupMenu setting names one; the platform shows
// no menus, so a popup menu holds nothing and never appears.

#include "platform/base/Classes.h"

class TPopupMenu : public TComponent {
public:
    using TComponent::TComponent;
};
