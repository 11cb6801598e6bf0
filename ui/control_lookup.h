#pragma once
// Finding controls in the tree by name, the way a person sees the screen:
// only controls that are shown (they and every control above them visible
// and not closing) count, and where several carry one name the top-most
// wins (OnTop children over the others, later children over earlier ones).
// Scripted play clicks dialogs' controls through these.

#include <string_view>

#include "ui/display_class.h"

namespace vantorex {

// Visible and not marked dead, and so is every parent up to the root.
bool Control_Shown(const TDisplay_Class& control);

// The shown control with this name in root's subtree (root itself
// included), the top-most first; null when none.
TDisplay_Class* Find_Shown_Control(TDisplay_Class& root, std::string_view name);

// A dialog: a modal control, or one whose name starts with "Dlg ".
bool Is_Dialog(const TDisplay_Class& control);

// The dialog the player works in now: the top-most shown dialog among
// root's children, then the top-most inside it while it holds one (a
// message box over a dialog); null when no dialog is open.
TDisplay_Class* Top_Dialog(TDisplay_Class& root);

}  // namespace vantorex
