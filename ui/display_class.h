#pragma once
// The base of every in-game control and dialog, and of the game's root
// controller. Controls form a tree: each keeps its children in insertion
// order (a later child lies above an earlier one) and a pointer to its
// parent. The main window hands every mouse and key event and every frame's
// tick and draw passes to the root, and the dispatch below carries them
// down with fixed rules:
//
//  - a press goes to the top-most visible child under the mouse (as drawn:
//    OnTop children over the others, later over earlier); while a control
//    has modal children, only the modal child on top takes presses, moves
//    and keys, everything else of it is shut out and its own handlers stay
//    quiet;
//  - every control receives every release, with an Outside flag that says
//    whether the release counts for it: it counts along the one path a
//    press at that point would take, so a click reaches one window only;
//  - keys reach a control's own handler and then its children, hidden ones
//    included, unless the handler set Key_Consumed;
//  - children draw over their parent, later siblings over earlier ones and
//    OnTop siblings over all the others.
//
// A control never frees itself: it marks itself dead (Set_Kill_Object), and
// at the end of the current dispatch its parent's Child_Killed receives the
// dead child's name (the parent then normally frees it). The parent does
// not own its children through the tree; whoever created a control frees
// it, and a freed control leaves its parent's list.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_event.h"

namespace vantorex {

class TComponent;
class TWDirectX;
class TWDirectDrawBasicSurface;

using TMouseButton = platform::Mouse_Button;
// Bits of platform/input_event.h (ssShift, ssCtrl, ...).
using TShiftState = std::uint32_t;

class TDisplay_Class {
public:
    TDisplay_Class(TWDirectX* direct_x, TComponent* owner_form);
    virtual ~TDisplay_Class();
    TDisplay_Class(const TDisplay_Class&) = delete;
    TDisplay_Class& operator=(const TDisplay_Class&) = delete;

    // ---- The fourteen operations a control may replace
    virtual int Get_Width() { return 0; }
    virtual int Get_Height() { return 0; }
    virtual void Child_Killed(const std::string& name);
    virtual void On_Mouse_Move(TShiftState shift, int x, int y);
    virtual void On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y);
    virtual void On_Mouse_Up(TMouseButton button, TShiftState shift, int x, int y, bool outside);
    // True when the key was handled.
    virtual bool On_Key_Down(std::uint16_t& key, TShiftState shift);
    // 2D drawing on the back buffer.
    virtual void Draw() {}
    // Inside the 3D scene, before the 2D pass.
    virtual void Draw_3D() {}
    // In a second 3D scene after the 2D pass.
    virtual void Draw_3D_Over() {}
    // What Draw keeps up besides the picture (which parts are shown or
    // enabled, a blinking caret): Draw calls it, and a frame run without a
    // picture calls it alone, so the control behaves the same either way.
    virtual void Draw_Upkeep() {}
    // Places the control's own parts after a move or resize.
    virtual void On_Reposition() {}
    virtual bool Wants_3D_Over() { return false; }
    // This control's own per-frame update.
    virtual void On_Timer() {}
    // The tick of the subtree: On_Timer here, then every child's TimerFired.
    virtual void TimerFired();

    // ---- Layout
    void Setup(const std::string& name, int left, int top, int width, int height, bool modal);
    // At the control's own size.
    void Setup_At(const std::string& name, int left, int top, bool modal);
    // At its own size in the middle of the screen.
    void Setup_Centered(const std::string& name, bool modal);
    void Set_Visible(bool value) { Visible = value; }
    void Set_OnTop(bool value) { OnTop = value; }
    void Set_Parent(TDisplay_Class* parent) { f_parent = parent; }
    // Marks the control dead: it is closed at the end of the dispatch.
    void Set_Kill_Object(bool value);

    // ---- Children (indexes from 1)
    void Add_Child_Control(TDisplay_Class* child);
    // Unlinks the child with the same ID; nothing when it is not a child.
    void Remove_Child_Control(TDisplay_Class* child);
    // Unlinks child index; indexes outside 1..count are ignored. The child
    // is not freed and keeps its parent pointer.
    void m_Delete_Child_Control(int index);
    int Child_Count() const { return static_cast<int>(children_.size()); }
    TDisplay_Class* Child(int index) const;
    // The child drawn on top at (x, y) (OnTop ones first, then the highest
    // index), with its index; null and -1 when none (dead children count).
    TDisplay_Class* Child_At(int x, int y, int& index) const;
    // The modal child drawn on top of the others, a visible one before a
    // hidden one, the dead left out; null when there is none.
    TDisplay_Class* Top_Modal_Child() const;
    // The child that input at (x, y) goes to: with modal children the one on
    // top when the point is on it, else the child drawn on top there.
    TDisplay_Class* Input_Child_At(int x, int y) const;
    bool Has_Child_At(int x, int y) const;
    bool Has_Modal_Child() const { return has_modal_child_; }
    TDisplay_Class* Parent() const { return f_parent; }
    // Visible, and the point within the rectangle, all four edges included.
    bool Hit_Test(int x, int y) const;

    // ---- Dispatch (called on the root; each recurses into the children)
    // True when the point is on this control.
    bool MouseMove(TShiftState shift, int x, int y);
    bool MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    // Always false.
    bool MouseUp(TMouseButton button, TShiftState shift, int x, int y, bool outside);
    // True when some control handled the key.
    bool KeyDown(std::uint16_t& key, TShiftState shift);
    void Draw_Tree();
    void Draw_3D_Tree();
    void Draw_3D_Over_Tree();
    // The 2D pass without its picture: Draw_Upkeep over the tree, in the
    // order Draw_Tree draws it, and the deferred closes it does.
    void Draw_Upkeep_Tree();
    bool Any_Wants_3D_Over();
    void Reposition();
    // The deferred close: tells this control about each dead child, then
    // unlinks the dead children still linked.
    void m_Kill_Any_Dead_Controls();

    // ---- Fields
    const std::uint32_t ID;
    std::string Name;
    TWDirectX* const DirectX;
    TComponent* const Owner_Form;
    int Left = 0, Top = 0;
    int Height = 0, Width = 0;
    bool Mouse_Over = false;
    bool Mouse_Pressed = false;
    bool Visible = false;
    bool Enabled = true;
    bool Modal = false;
    bool OnTop = false;
    bool Kill = false;
    // Set by a control's own key handler to keep the key from its children;
    // cleared after every key dispatch.
    bool Key_Consumed = false;

    // The last ID handed out (tests).
    static std::uint32_t Last_ID();

protected:
    // Where the control draws in 2D: the interface's back buffer, else the
    // DirectX component's; null when there is none.
    TWDirectDrawBasicSurface* Back_Buffer() const;
    void Log(const std::string& what) const;

private:
    enum class Pass { Draw, Draw_3D, Draw_3D_Over, Upkeep };
    void Draw_Pass(Pass pass);
    void Recompute_Modal();

    TDisplay_Class* f_parent = nullptr;
    std::vector<TDisplay_Class*> children_;
    bool has_modal_child_ = false;
};

// While a forced frame runs inside a dispatch (the progress box), dead
// controls are not swept: the dispatch under way further up the call chain
// may still be inside one of them. They are swept when that dispatch ends.
class TSweep_Hold {
public:
    TSweep_Hold();
    ~TSweep_Hold();
    TSweep_Hold(const TSweep_Hold&) = delete;
    TSweep_Hold& operator=(const TSweep_Hold&) = delete;
    static bool Held();
};

}  // namespace vantorex
