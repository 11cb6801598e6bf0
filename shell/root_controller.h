#pragma once
// What the main window asks of the root of the in-game control tree, the
// "Main Window" controller of the game screens: the frame's tick and its
// draw passes, the mouse and keys, the component held by the mouse and its
// information box, and the in-game message dialogs.
//
// The game screens make it through the factory of the main window's
// services; until they do, the window shows the backdrop alone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/input_event.h"
#include "foundation/key_pace.h"

namespace vantorex {

class TDisplay_Class;

class TRoot_Controller {
public:
    virtual ~TRoot_Controller() = default;

    // TimerFired: the game tick, then every control's tick.
    virtual void TimerFired() = 0;
    virtual void Draw_3D_Tree() = 0;
    virtual void Draw_Tree() = 0;
    virtual bool Any_Wants_3D_Over() = 0;
    virtual void Draw_3D_Over_Tree() = 0;
    // A frame run without a picture: what the 2D pass keeps up, undrawn.
    virtual void Draw_Upkeep_Tree() = 0;

    virtual void MouseDown(platform::Mouse_Button button, std::uint32_t shift, int x, int y) = 0;
    virtual void MouseUp(platform::Mouse_Button button, std::uint32_t shift, int x, int y, bool outside) = 0;
    virtual void MouseMove(std::uint32_t shift, int x, int y) = 0;
    virtual void KeyDown(int key, std::uint32_t shift) = 0;
    // The pace at which a held key goes in again as another press
    // (platform/key_repeat.h); `latest`: it is the key pressed last of those
    // down.
    virtual Key_Pace Key_Repeat_Pace(int key, std::uint32_t shift, bool latest) = 0;

    // A component is held by the mouse; its picture is drawn in place of the
    // cursor, its top left 20 pixels up and left of the mouse.
    virtual bool DisplayInv_Is_Comp_In_Hand() = 0;
    virtual void Show_Comp_In_Hand(int x, int y) = 0;
    // The floating component information box, drawn last in every frame.
    virtual void Component_Report() = 0;

    // The in-game message dialog (queued while another is open; both result
    // codes 0), and the question whether to go on to the next campaign.
    virtual void Show_Message_Dialog(const std::string& caption, const std::string& text, int button_count) = 0;
    virtual void Ask_Next_Campaign(const std::string& next_campaign_name) = 0;
    // A full-screen dialog covers the game view (space view and HUD are not
    // drawn), or no longer does.
    virtual void Set_View_Covered() = 0;
    virtual void Clear_View_Covered() = 0;
    // A coloured line among the HUD's messages.
    virtual void Add_HUD_Message(const std::string& text, int colour) = 0;

    // The "Main Window" control with its dialogs, where scripted play finds
    // them by name; null for a root that is no control tree.
    virtual TDisplay_Class* Control_Tree() { return nullptr; }
};

// The root controller as a control of the tree: the game screens' "Main
// Window" control, set up at (0, 0), not modal, and shown. What a plain
// control has no notion of (the component held by the mouse, its
// information box, the in-game dialogs) comes from the functions the game
// screens fill in; unset ones do nothing.
class TDisplay_Class_Root : public TRoot_Controller {
public:
    explicit TDisplay_Class_Root(std::unique_ptr<TDisplay_Class> root);
    ~TDisplay_Class_Root() override;

    TDisplay_Class& Root() { return *root_; }

    std::function<bool()> Is_Comp_In_Hand;
    std::function<void(int x, int y)> Show_Component_Picture;
    std::function<void()> Draw_Component_Report;
    std::function<void(const std::string& caption, const std::string& text, int button_count, int result_ok,
                       int result_cancel)>
        Launch_Message;
    std::function<void(const std::string& next_campaign_name)> Launch_Next_Campaign_Question;
    std::function<void(bool covered)> View_Covered;
    std::function<void(const std::string& text, int colour)> HUD_Message;
    // The pace of each held key's repeats; unset, as a keyboard repeats.
    std::function<Key_Pace(int key, std::uint32_t shift, bool latest)> Repeat_Pace;

    void TimerFired() override;
    void Draw_3D_Tree() override;
    void Draw_Tree() override;
    bool Any_Wants_3D_Over() override;
    void Draw_3D_Over_Tree() override;
    void Draw_Upkeep_Tree() override;
    void MouseDown(platform::Mouse_Button button, std::uint32_t shift, int x, int y) override;
    void MouseUp(platform::Mouse_Button button, std::uint32_t shift, int x, int y, bool outside) override;
    void MouseMove(std::uint32_t shift, int x, int y) override;
    void KeyDown(int key, std::uint32_t shift) override;
    // Unset, as a keyboard repeats: the latest only, at the typing pace.
    Key_Pace Key_Repeat_Pace(int key, std::uint32_t shift, bool latest) override {
        if (Repeat_Pace) return Repeat_Pace(key, shift, latest);
        return latest ? Key_Pace::Typing : Key_Pace::None;
    }
    bool DisplayInv_Is_Comp_In_Hand() override;
    void Show_Comp_In_Hand(int x, int y) override;
    void Component_Report() override;
    void Show_Message_Dialog(const std::string& caption, const std::string& text, int button_count) override;
    void Ask_Next_Campaign(const std::string& next_campaign_name) override;
    void Set_View_Covered() override;
    void Clear_View_Covered() override;
    void Add_HUD_Message(const std::string& text, int colour) override;
    TDisplay_Class* Control_Tree() override { return root_.get(); }

private:
    std::unique_ptr<TDisplay_Class> root_;
};

}  // namespace vantorex
