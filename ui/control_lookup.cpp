/*
 * Looks up controls by name and finds the dialog the player works in, counting only controls that
 * are shown. Both searches visit children in drawn order, top-most first, so the first match is
 * the one on screen above the others. A hidden or dead child hides its whole subtree.
 * Control_Shown walks parent pointers up to the root, so a search starts only when root and all
 * its ancestors are shown.
 */
#include "ui/control_lookup.h"

#include <vector>

namespace vantorex {

namespace {

// The children from the top-most down: OnTop ones first, later ones before
// earlier ones.
std::vector<TDisplay_Class*> Top_Down_Children(const TDisplay_Class& control) {
    // Two passes, the OnTop layer first, each from the last child back: children A, B (OnTop), C
    // give B, C, A.
    std::vector<TDisplay_Class*> order;
    for (const bool on_top : {true, false})
        for (int i = control.Child_Count(); i >= 1; --i) {
            TDisplay_Class* child = control.Child(i);
            if (child && child->OnTop == on_top) order.push_back(child);
        }
    return order;
}

bool Shown_Here(const TDisplay_Class& control) { return control.Visible && !control.Kill; }

TDisplay_Class* Find_Below(TDisplay_Class& control, std::string_view name) {
    // A child is checked before its own subtree, and that subtree before the next sibling down, so
    // a deep match under a higher sibling beats a lower sibling itself.
    for (TDisplay_Class* child : Top_Down_Children(control)) {
        if (!Shown_Here(*child)) continue;
        if (child->Name == name) return child;
        if (TDisplay_Class* found = Find_Below(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

bool Control_Shown(const TDisplay_Class& control) {
    for (const TDisplay_Class* c = &control; c; c = c->Parent())
        if (!Shown_Here(*c)) return false;
    return true;
}

TDisplay_Class* Find_Shown_Control(TDisplay_Class& root, std::string_view name) {
    if (!Control_Shown(root)) return nullptr;
    if (root.Name == name) return &root;
    return Find_Below(root, name);
}

// rfind at position 0 only tests the prefix: "Dlg Options" matches, "My Dlg X" does not.
bool Is_Dialog(const TDisplay_Class& control) { return control.Modal || control.Name.rfind("Dlg ", 0) == 0; }

TDisplay_Class* Top_Dialog(TDisplay_Class& root) {
    if (!Control_Shown(root)) return nullptr;
    TDisplay_Class* dialog = nullptr;
    for (TDisplay_Class* level = &root; level;) {
        TDisplay_Class* next = nullptr;
        for (TDisplay_Class* child : Top_Down_Children(*level))
            if (Shown_Here(*child) && Is_Dialog(*child)) {
                next = child;
                break;
            }
        if (next) dialog = next;
        // Null when this level held no dialog, which ends the descent and keeps the last dialog
        // found.
        level = next;
    }
    return dialog;
}

}  // namespace vantorex
