/*
 * Forwards the main window's tick, draw passes, mouse and key calls to the control tree it owns.
 * The calls a plain control cannot answer go to optional functions the game screens fill in: the
 * component in hand, its report, the in-game dialogs, the view cover and HUD lines. Each unset
 * function makes its call do nothing.
 */
#include "shell/root_controller.h"

#include "ui/display_class.h"

namespace vantorex {

// The root takes ownership of the tree and dereferences it at once, so the caller must pass a
// non-null tree; setup at the origin, not modal, comes before it is shown.
TDisplay_Class_Root::TDisplay_Class_Root(std::unique_ptr<TDisplay_Class> root) : root_(std::move(root)) {
    root_->Setup_At("Main Window", 0, 0, false);
    root_->Set_Visible(true);
}

TDisplay_Class_Root::~TDisplay_Class_Root() = default;

void TDisplay_Class_Root::TimerFired() { root_->TimerFired(); }
void TDisplay_Class_Root::Draw_3D_Tree() { root_->Draw_3D_Tree(); }
void TDisplay_Class_Root::Draw_Tree() { root_->Draw_Tree(); }
bool TDisplay_Class_Root::Any_Wants_3D_Over() { return root_->Any_Wants_3D_Over(); }
void TDisplay_Class_Root::Draw_3D_Over_Tree() { root_->Draw_3D_Over_Tree(); }
void TDisplay_Class_Root::Draw_Upkeep_Tree() { root_->Draw_Upkeep_Tree(); }

void TDisplay_Class_Root::MouseDown(platform::Mouse_Button button, std::uint32_t shift, int x, int y) {
    root_->MouseDown(button, shift, x, y);
}

void TDisplay_Class_Root::MouseUp(platform::Mouse_Button button, std::uint32_t shift, int x, int y, bool outside) {
    root_->MouseUp(button, shift, x, y, outside);
}

void TDisplay_Class_Root::MouseMove(std::uint32_t shift, int x, int y) { root_->MouseMove(shift, x, y); }

void TDisplay_Class_Root::KeyDown(int key, std::uint32_t shift) {
    // The tree knows 16-bit virtual keys; a key without a code is not its.
    if (key <= 0 || key > 0xFFFF) return;
    // Example: key 0x41 passes on as code 0x41, while 0x10000 was turned away above instead of
    // wrapping to 0.
    std::uint16_t code = static_cast<std::uint16_t>(key);
    root_->KeyDown(code, shift);
}

// False when no function is set, so an unset game screen never has a component drawn in place of
// the cursor.
bool TDisplay_Class_Root::DisplayInv_Is_Comp_In_Hand() { return Is_Comp_In_Hand && Is_Comp_In_Hand(); }

void TDisplay_Class_Root::Show_Comp_In_Hand(int x, int y) {
    if (Show_Component_Picture) Show_Component_Picture(x, y);
}

void TDisplay_Class_Root::Component_Report() {
    if (Draw_Component_Report) Draw_Component_Report();
}

void TDisplay_Class_Root::Show_Message_Dialog(const std::string& caption, const std::string& text,
                                              int button_count) {
    // Caption, text and button count pass through unchanged; both result codes go as 0, as the
    // interface promises.
    if (Launch_Message) Launch_Message(caption, text, button_count, 0, 0);
}

// One function serves both calls: it gets true here when a dialog covers the view and false from
// Clear_View_Covered.
void TDisplay_Class_Root::Set_View_Covered() {
    if (View_Covered) View_Covered(true);
}

void TDisplay_Class_Root::Clear_View_Covered() {
    if (View_Covered) View_Covered(false);
}

void TDisplay_Class_Root::Add_HUD_Message(const std::string& text, int colour) {
    if (HUD_Message) HUD_Message(text, colour);
}

void TDisplay_Class_Root::Ask_Next_Campaign(const std::string& next_campaign_name) {
    if (Launch_Next_Campaign_Question) Launch_Next_Campaign_Question(next_campaign_name);
}

}  // namespace vantorex
