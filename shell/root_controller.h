#pragma once
// What the main window asks of the root of the in-game control tree, the
// "Main Window" controller of the game screens: the frame's tick and its
// draw passes, the mouse and keys, the component held by the mouse and its
// information box, and the in-game message dialogs.
//
// The game screens make it through the factory of the main window's
// services; until they do, the window shows the backdrop alone.

#include <cstdint>
#include <string>

#include "platform/input_event.h"

namespace vantorex {

class TRoot_Controller {
public:
    virtual ~TRoot_Controller() = default;

    // TimerFired: the game tick, then every control's tick.
    virtual void TimerFired() = 0;
    virtual void Draw_3D_Tree() = 0;
    virtual void Draw_Tree() = 0;
    virtual bool Any_Wants_3D_Over() = 0;
    virtual void Draw_3D_Over_Tree() = 0;

    virtual void MouseDown(platform::Mouse_Button button, std::uint32_t shift, int x, int y) = 0;
    virtual void MouseUp(platform::Mouse_Button button, std::uint32_t shift, int x, int y, bool outside) = 0;
    virtual void MouseMove(std::uint32_t shift, int x, int y) = 0;
    virtual void KeyDown(int key, std::uint32_t shift) = 0;

    // A component is held by the mouse; its picture is drawn in place of the
    // cursor, its top left 20 pixels up and left of the mouse.
    virtual bool DisplayInv_Is_Comp_In_Hand() = 0;
    virtual void Show_Comp_In_Hand(int x, int y) = 0;
    // The floating component information box, drawn last in every frame.
    virtual void Component_Report() = 0;

    // The in-game message dialog with one button (queued while another is
    // open), and the question whether to go on to the next campaign.
    virtual void Show_Message_Dialog(const std::string& caption, const std::string& text) = 0;
    virtual void Ask_Next_Campaign(const std::string& next_campaign_name) = 0;
};

}  // namespace vantorex
