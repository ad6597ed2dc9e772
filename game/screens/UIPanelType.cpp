/*
 * Turns a panel value into its member name through enum reflection, so renaming a member also
 * changes the package and template that get opened.
 */
#include "game/screens/UIPanelType.h"

namespace Harrowdale::UI {

std::string PanelName(UIPanelType type) { return vessa::reflect::EnumName(type); }

}  // namespace Harrowdale::UI
