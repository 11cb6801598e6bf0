/*
 * Implements the control tree: linking and unlinking children, hit testing in drawn order, and
 * carrying mouse, key, draw, reposition and tick events down from the root. Each dispatch handles
 * this control, recurses into the children by index, and ends with m_Kill_Any_Dead_Controls, so
 * controls marked dead during it are announced to their parent through Child_Killed and then
 * unlinked. TSweep_Hold is a global counter that suspends that sweep while any hold is alive. IDs
 * come from a counter incremented before use, so the first control gets 1.
 */
#include "ui/display_class.h"

#include <algorithm>

#include "engine/direct_x.h"
#include "foundation/debug_log.h"
#include "ui/interface_blits.h"
#include "ui/screen_query.h"

namespace vantorex {

namespace {

// Shared by all controls; IDs are what Remove_Child_Control and the sweep compare, so each control
// gets its own.
std::uint32_t Id_Counter = 0;
// Counts live TSweep_Hold objects; holds nest because each constructor increments and each
// destructor decrements.
int Sweep_Holds = 0;

}  // namespace

TSweep_Hold::TSweep_Hold() { ++Sweep_Holds; }
TSweep_Hold::~TSweep_Hold() { --Sweep_Holds; }
bool TSweep_Hold::Held() { return Sweep_Holds > 0; }

std::uint32_t TDisplay_Class::Last_ID() { return Id_Counter; }

TDisplay_Class::TDisplay_Class(TWDirectX* direct_x, TComponent* owner_form)
    : ID(++Id_Counter), DirectX(direct_x), Owner_Form(owner_form) {
    Log(" - Create");
}

TDisplay_Class::~TDisplay_Class() {
    Log(" - Destroy");
    // The children outlive this list: they must not call back into it.
    for (TDisplay_Class* child : children_)
        if (child->f_parent == this) child->f_parent = nullptr;
    children_.clear();
    if (f_parent) {
        Write_Debug_Log(Debug_Section_Display_Class,
                        "f_parent(" + f_parent->Name + ").Remove_Child_Control( " + Name + ")");
        // Unlinks by ID, which also refreshes the parent's modal flag.
        f_parent->Remove_Child_Control(this);
    }
}

void TDisplay_Class::Log(const std::string& what) const { Write_Debug_Log(Debug_Section_Display_Class, Name + what); }

void TDisplay_Class::Child_Killed(const std::string&) {}
void TDisplay_Class::On_Mouse_Move(TShiftState, int, int) {}
void TDisplay_Class::On_Mouse_Down(TMouseButton, TShiftState, int, int) {}
void TDisplay_Class::On_Mouse_Up(TMouseButton, TShiftState, int, int, bool) {}
bool TDisplay_Class::On_Key_Down(std::uint16_t&, TShiftState) { return false; }

TWDirectDrawBasicSurface* TDisplay_Class::Back_Buffer() const {
    if (Interface_Blits) return Interface_Blits->Back_Buffer();
    return DirectX ? &DirectX->Back1() : nullptr;
}

// ---- Layout

void TDisplay_Class::Setup(const std::string& name, int left, int top, int width, int height, bool modal) {
    Name = name;
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    Modal = modal;
    // Reposition runs On_Reposition here and then in every child, so setup places the control's
    // parts at once.
    Reposition();
}

void TDisplay_Class::Setup_At(const std::string& name, int left, int top, bool modal) {
    Setup(name, left, top, Get_Width(), Get_Height(), modal);
}

void TDisplay_Class::Setup_Centered(const std::string& name, bool modal) {
    // Integer centring: a screen 800 wide and a control 300 wide give left 250; a control wider
    // than the screen gets a negative left.
    const int left = (UI_Screen_Width(DirectX) - Get_Width()) / 2;
    const int top = (UI_Screen_Height(DirectX) - Get_Height()) / 2;
    Setup(name, left, top, Get_Width(), Get_Height(), modal);
}

void TDisplay_Class::Set_Kill_Object(bool value) {
    Log(" - Set_Kill_Object");
    Kill = value;
}

// ---- Children

void TDisplay_Class::Recompute_Modal() {
    // A cached flag so dispatch need not scan; it is refreshed only on add and delete, so it
    // reflects each child's Modal as of the last change to the list.
    has_modal_child_ = std::any_of(children_.begin(), children_.end(), [](const TDisplay_Class* c) { return c->Modal; });
}

void TDisplay_Class::Add_Child_Control(TDisplay_Class* child) {
    Log(" - Add_Child_Control(" + child->Name + ")");
    children_.push_back(child);
    // Only the pointer moves; a previous parent still holds the child in its own list.
    child->f_parent = this;
    Recompute_Modal();
}

void TDisplay_Class::Remove_Child_Control(TDisplay_Class* child) {
    Log(" - Remove_Child_Control(" + child->Name + ")");
    // Matched by ID, the first match only, converted to the 1-based index m_Delete_Child_Control
    // takes.
    for (int i = 0; i < Child_Count(); ++i)
        if (children_[i]->ID == child->ID) {
            m_Delete_Child_Control(i + 1);
            return;
        }
}

void TDisplay_Class::m_Delete_Child_Control(int index) {
    Log(" - m_Delete_Child_Control(" + std::to_string(index) + ")");
    // Index 0, negative indexes and any index on an empty list do nothing.
    if (index < 1 || index > Child_Count()) return;
    children_.erase(children_.begin() + (index - 1));
    Recompute_Modal();
}

TDisplay_Class* TDisplay_Class::Child(int index) const {
    return index >= 1 && index <= Child_Count() ? children_[index - 1] : nullptr;
}

TDisplay_Class* TDisplay_Class::Child_At(int x, int y, int& index) const {
    // As drawn: the OnTop children over the others, later over earlier.
    for (bool top_layer : {true, false})
        for (int i = Child_Count(); i >= 1; --i) {
            TDisplay_Class* child = children_[i - 1];
            if (child->OnTop == top_layer && child->Hit_Test(x, y)) {
                index = i;
                return child;
            }
        }
    index = -1;
    return nullptr;
}

TDisplay_Class* TDisplay_Class::Top_Modal_Child() const {
    // A hidden modal child is kept as a fallback: it still shuts out the other children although
    // it cannot take a press itself.
    TDisplay_Class* hidden = nullptr;
    for (bool top_layer : {true, false})
        for (int i = Child_Count(); i >= 1; --i) {
            TDisplay_Class* child = children_[i - 1];
            if (!child->Modal || child->Kill || child->OnTop != top_layer) continue;
            if (child->Visible) return child;
            if (!hidden) hidden = child;
        }
    return hidden;
}

TDisplay_Class* TDisplay_Class::Input_Child_At(int x, int y) const {
    if (has_modal_child_) {
        TDisplay_Class* modal = Top_Modal_Child();
        // With modal children, a point outside the top modal child reaches no child, even one
        // drawn there.
        return modal && modal->Hit_Test(x, y) ? modal : nullptr;
    }
    int index;
    return Child_At(x, y, index);
}

bool TDisplay_Class::Has_Child_At(int x, int y) const {
    int index;
    return Child_At(x, y, index) != nullptr;
}

bool TDisplay_Class::Hit_Test(int x, int y) const {
    return Visible && Left <= x && x <= Left + Width && Top <= y && y <= Top + Height;
}

// ---- Dispatch
//
// Children are visited by index and the count is read again each step: a
// handler may open a dialog (append a child) while its siblings are visited.

bool TDisplay_Class::MouseMove(TShiftState shift, int x, int y) {
    if (!Hit_Test(x, y)) {
        Mouse_Over = false;
        return false;
    }
    Mouse_Over = false;
    // The own handler runs only when no child lies at the point, no modal child shuts it out and
    // the control is enabled; Mouse_Over was cleared just before, so it is true only when that
    // handler ran.
    if (!Has_Child_At(x, y) && !has_modal_child_ && Enabled) {
        Mouse_Over = true;
        On_Mouse_Move(shift, x, y);
    }
    TDisplay_Class* const modal = has_modal_child_ ? Top_Modal_Child() : nullptr;
    // Every child gets the move, not only the one under the mouse, so children the mouse has left
    // clear their Mouse_Over; with modal children only the top modal one does.
    for (int i = 0; i < Child_Count(); ++i) {
        TDisplay_Class* child = children_[i];
        if (has_modal_child_ && child != modal) continue;
        child->MouseMove(shift, x, y);
    }
    return true;
}

bool TDisplay_Class::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (!Hit_Test(x, y)) {
        Mouse_Pressed = false;
        // The sweep runs on a miss too, so dead children are closed at the end of every dispatch.
        m_Kill_Any_Dead_Controls();
        return false;
    }
    Mouse_Pressed = false;
    if (has_modal_child_) {
        // Only the modal child on top takes it; anywhere else it is
        // swallowed.
        if (TDisplay_Class* modal = Input_Child_At(x, y)) modal->MouseDown(button, shift, x, y);
    } else if (TDisplay_Class* child = Input_Child_At(x, y)) {
        child->MouseDown(button, shift, x, y);
    } else if (Enabled) {
        Mouse_Pressed = true;
        On_Mouse_Down(button, shift, x, y);
    }
    m_Kill_Any_Dead_Controls();
    return true;
}

bool TDisplay_Class::MouseUp(TMouseButton button, TShiftState shift, int x, int y, bool outside) {
    Log(" - MouseUp");
    Mouse_Pressed = false;
    const bool hit = Hit_Test(x, y);
    // The release counts for this control's handler only on a hit with no child there, no modal
    // child and Enabled set; an outside flag from above overrides that. A release on a button in a
    // dialog gives the dialog true and the button false.
    const bool own_outside = outside || !(hit && !Has_Child_At(x, y) && !has_modal_child_ && Enabled);
    // The release counts for the one child a press here would reach: never
    // for a window beneath it, nor for one a modal window shuts out.
    TDisplay_Class* const receiver = hit ? Input_Child_At(x, y) : nullptr;
    On_Mouse_Up(button, shift, x, y, own_outside);
    for (int i = 0; i < Child_Count(); ++i) {
        TDisplay_Class* child = children_[i];
        // Every child is visited so each clears its press state; only the receiver inherits this
        // control's flag unchanged.
        child->MouseUp(button, shift, x, y, outside || child != receiver);
    }
    m_Kill_Any_Dead_Controls();
    return false;
}

bool TDisplay_Class::KeyDown(std::uint16_t& key, TShiftState shift) {
    bool handled = false;
    // A disabled control's own handler stays quiet, as for the mouse.
    if (!has_modal_child_ && Enabled) handled = On_Key_Down(key, shift);
    if (!Key_Consumed) {
        TDisplay_Class* const modal = has_modal_child_ ? Top_Modal_Child() : nullptr;
        // Enabled is read on every step: a disabled control passes no keys to its subtree, and a
        // handler that disables it stops the walk.
        for (int i = 0; i < Child_Count() && Enabled; ++i) {
            TDisplay_Class* child = children_[i];
            if (has_modal_child_ && child != modal) continue;
            if (child->KeyDown(key, shift)) handled = true;
        }
    }
    // Cleared after the children so a consuming handler affects only this one key.
    Key_Consumed = false;
    m_Kill_Any_Dead_Controls();
    return handled;
}

void TDisplay_Class::Draw_Pass(Pass pass) {
    // A hidden control draws neither itself nor any child, but still sweeps its dead children.
    if (!Visible) {
        m_Kill_Any_Dead_Controls();
        return;
    }
    switch (pass) {
        case Pass::Draw: Draw(); break;
        case Pass::Draw_3D: Draw_3D(); break;
        case Pass::Draw_3D_Over: Draw_3D_Over(); break;
        case Pass::Upkeep: Draw_Upkeep(); break;
    }
    // The plain layer first so OnTop children paint over it, lower indexes first within a layer;
    // dead children are skipped though still linked.
    for (bool top_layer : {false, true})
        for (int i = 0; i < Child_Count(); ++i) {
            TDisplay_Class* child = children_[i];
            if (!child->Kill && child->OnTop == top_layer) child->Draw_Pass(pass);
        }
    m_Kill_Any_Dead_Controls();
}

void TDisplay_Class::Draw_Tree() { Draw_Pass(Pass::Draw); }
void TDisplay_Class::Draw_3D_Tree() { Draw_Pass(Pass::Draw_3D); }
void TDisplay_Class::Draw_3D_Over_Tree() { Draw_Pass(Pass::Draw_3D_Over); }
void TDisplay_Class::Draw_Upkeep_Tree() { Draw_Pass(Pass::Upkeep); }

bool TDisplay_Class::Any_Wants_3D_Over() {
    if (Wants_3D_Over()) return true;
    for (int i = 0; i < Child_Count(); ++i)
        if (!children_[i]->Kill && children_[i]->Any_Wants_3D_Over()) return true;
    return false;
}

void TDisplay_Class::Reposition() {
    Log(" - Reposition");
    On_Reposition();
    // The parent's On_Reposition runs before any child's.
    for (int i = 0; i < Child_Count(); ++i) children_[i]->Reposition();
    m_Kill_Any_Dead_Controls();
}

void TDisplay_Class::TimerFired() {
    Log(" - TimerFired");
    On_Timer();
    // Same order as Reposition: this control's On_Timer before the children's.
    for (int i = 0; i < Child_Count(); ++i) children_[i]->TimerFired();
    m_Kill_Any_Dead_Controls();
}

void TDisplay_Class::m_Kill_Any_Dead_Controls() {
    // While a hold lives, dead children stay linked; the first dispatch that ends after the last
    // hold goes sweeps them.
    if (TSweep_Hold::Held()) return;
    // Quick exit in the common case of no dead child.
    if (std::none_of(children_.begin(), children_.end(), [](const TDisplay_Class* c) { return c->Kill; })) return;
    Log(" - m_Kill_Any_Dead_Controls");
    // Each dead child is announced once. The handler normally frees it, and
    // its destructor unlinks it: the next child then takes its index.
    std::vector<std::uint32_t> announced;
    // i advances only past live or already announced children: when Child_Killed frees a child,
    // its destructor unlinks it and the next child slides into index i. The ID list keeps a
    // handler that leaves the child linked from being called again for it.
    for (int i = 0; i < Child_Count();) {
        TDisplay_Class* child = children_[i];
        if (!child->Kill || std::find(announced.begin(), announced.end(), child->ID) != announced.end()) {
            ++i;
            continue;
        }
        announced.push_back(child->ID);
        Child_Killed(child->Name);
    }
    // Children Child_Killed left linked are unlinked here, from the end so lower indexes stay
    // valid; they are not freed.
    for (int i = Child_Count(); i >= 1; --i)
        if (children_[i - 1]->Kill) m_Delete_Child_Control(i);
}

}  // namespace vantorex
