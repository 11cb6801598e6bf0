/*
 * Runs the full-screen system map: a movable overhead camera over the current system, with labels
 * over objects near the player's ship and a panel with a "Close" button, six camera arrows and
 * three label toggles. The constructor restores the toggles and camera from the saved options and
 * centres on the player's ship; the destructor writes both back. Every camera change from buttons,
 * keys or mouse ends in Apply_Map_Camera, which also copies the camera position to Display_Object.
 * Draw writes the labels first and then draws the panel picture over them.
 */
#include "screens/dlg_system_map.h"

#include "campaign/saved_game.h"
#include "engine/basic_surface.h"
#include "screens/key_commands.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "shell/display_object.h"
#include "space/planet.h"
#include "space/ship.h"
#include "space/space_object_list.h"
#include "ui/display_fonts.h"
#include "ui/interface_sounds.h"
#include "ui/interface_surfaces.h"
#include "ui/screen_query.h"

namespace vantorex {

namespace {
// Captions in the same order as options_ and as the three stored option flags.
constexpr const char* kOption_Labels[3] = {"Show Planet Names", "Show Moon Names", "Show Colony Types"};
// Values of Get_Kind that Draw_Labels compares against.
constexpr int kPlanet_Kind = 1;
constexpr int kShip_Kind = 4;
}  // namespace

// The comma expression plays "Window Opened" before view_ takes the view port.
TDC_Dlg_System_Map::TDC_Dlg_System_Map(TWDirectX* direct_x, TComponent* owner_form, TGame_State& state,
                                       TSystem_Map_View_Port view_port)
    : TDC_Screen_Dialog(direct_x, owner_form),
      state_(state),
      view_((Play_Interface_Sound("Window Opened"), std::move(view_port)), state.Campaign.Map_Width),
      camera_(state.Campaign.Grid_Columns, state.Campaign.Grid_Rows, state.Campaign.Square_Size) {
    // Square_Size is kept on its own as well as being passed to the camera.
    square_size_ = state.Campaign.Square_Size;
    panel_.Load(Path_Settings ? Path_Settings->Dlg_System_Map_Bitmap_Path() : std::string(), direct_x, owner_form);

    // Sends every panel button's click to Button_Click by name and makes it visible.
    const auto wire = [this](TDC_Button& control) {
        control.OnClick = [this](const std::string& name) { Button_Click(name); };
        control.Set_Visible(true);
        Add_Child_Control(&control);
    };
    close_ = std::make_unique<TDC_Text_Button>(direct_x, owner_form);
    close_->Name = "Button 1";
    close_->Set_Style(1);
    close_->Set_Frame(0);
    close_->Set_Caption("Close");
    wire(*close_);
    static constexpr int kArrow_Frames[6] = {5, 6, 0, 1, 7, 8};
    for (int i = 1; i <= 6; ++i) {
        arrows_[i - 1] = std::make_unique<TDC_Button>(direct_x, owner_form);
        arrows_[i - 1]->Name = "Arrow " + std::to_string(i);
        arrows_[i - 1]->Set_Style(3);
        arrows_[i - 1]->Set_Frame(kArrow_Frames[i - 1]);
        wire(*arrows_[i - 1]);
    }
    const bool stored[3] = {state.Options.System_Map_Show_Planet_Names, state.Options.System_Map_Show_Moon_Names,
                            state.Options.System_Map_Show_Colony_Types};
    for (int i = 1; i <= 3; ++i) {
        options_[i - 1] = std::make_unique<TDC_Button_Toggle>(direct_x, owner_form);
        options_[i - 1]->Name = "Option " + std::to_string(i);
        options_[i - 1]->Set_Style(3);
        options_[i - 1]->Set_Toggle_Frames(2, 4);
        // Each toggle starts from its stored option.
        options_[i - 1]->Set_Checked(stored[i - 1]);
        wire(*options_[i - 1]);
    }

    // The camera starts from the saved options and the screen size, and is then centred on the
    // player's ship when that ship is found.
    camera_.Start_From_Options(state.Options, UI_Screen_Width(direct_x), UI_Screen_Height(direct_x),
                               state.Campaign.Map_Width);
    if (state.Objects) {
        if (const auto* ship = dynamic_cast<const TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID))) {
            camera_.Centre_On(ship->Position().x, ship->Position().y);
            target_point_ = ship->Position();
            // Labels are limited to objects within the ship's radar map range of where it stood
            // when the map opened. Without a ship the range keeps its default.
            sight_range_ = ship->Fields().Radar_Map_Range;
        }
    }
    // Screen_To_Map_Plane is a replaceable member; by default it asks Display_Object and fails
    // when there is none.
    Screen_To_Map_Plane = [](int x, int y, double& px, double& py) {
        return Display_Object && Display_Object->Screen_To_Map_Plane(x, y, px, py);
    };
    Apply_Map_Camera();
}

TDC_Dlg_System_Map::~TDC_Dlg_System_Map() {
    // The toggles and camera are saved before the controls are released, because the saved values
    // are read from them.
    state_.Options.System_Map_Show_Planet_Names = options_[0]->Get_Checked();
    state_.Options.System_Map_Show_Moon_Names = options_[1]->Get_Checked();
    state_.Options.System_Map_Show_Colony_Types = options_[2]->Get_Checked();
    camera_.Store_In_Options(state_.Options);
    Play_Interface_Sound("Window Closed");
    close_.reset();
    for (auto& arrow : arrows_) arrow.reset();
    for (auto& option : options_) option.reset();
    panel_.Picture->Stopped();
    // view_ goes after this body: the far plane and the camera mode return.
}

int TDC_Dlg_System_Map::Get_Width() { return UI_Screen_Width(DirectX); }
int TDC_Dlg_System_Map::Get_Height() { return UI_Screen_Height(DirectX); }

// The camera is applied first so that Camera_X, Camera_Y and Height read the new position.
void TDC_Dlg_System_Map::Apply_Map_Camera() {
    camera_.Apply();
    if (Display_Object)
        Display_Object->Camera_Fixed_Position = {static_cast<float>(camera_.Camera_X()),
                                                 static_cast<float>(camera_.Camera_Y()),
                                                 static_cast<float>(camera_.Height)};
}

void TDC_Dlg_System_Map::Button_Click(const std::string& name) {
    if (name == "Button 1") {
        Close_With(TClosed_Result::Closed);
        return;
    }
    // "Arrow 3" and "Arrow 4" move along y, and "Arrow 5" and "Arrow 6" raise and lower the
    // camera. Any other name leaves the camera where it is.
    if (name == "Arrow 1") camera_.Move(-1, 0);
    if (name == "Arrow 2") camera_.Move(1, 0);
    if (name == "Arrow 3") camera_.Move(0, 1);
    if (name == "Arrow 4") camera_.Move(0, -1);
    if (name == "Arrow 5") camera_.Raise(1);
    if (name == "Arrow 6") camera_.Raise(-1);
    Apply_Map_Camera();
}

bool TDC_Dlg_System_Map::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    bool handled = false;
    // Only a positive Map_Key_Binding is compared, so 0 means that only Escape closes the map.
    if (key == VK_ESCAPE || (Map_Key_Binding > 0 && Key_Binding_Value(key, shift) == Map_Key_Binding)) {
        Close_With(TClosed_Result::Closed);
        handled = true;
    }
    // The camera keys still act but return false, so only a closing key is reported as handled.
    if (key == VK_LEFT) camera_.Move(-1, 0);
    if (key == VK_RIGHT) camera_.Move(1, 0);
    if (key == VK_UP) camera_.Move(0, 1);
    if (key == VK_DOWN) camera_.Move(0, -1);
    if (key == VK_ADD) camera_.Raise(1);
    if (key == VK_SUBTRACT) camera_.Raise(-1);
    Apply_Map_Camera();
    return handled;
}

void TDC_Dlg_System_Map::On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y) {
    // The base class handles the click on child controls first.
    TDC_Screen_Dialog::On_Mouse_Down(button, shift, x, y);
    const int mx = x - Left, my = y - Top;
    double px = 0, py = 0;
    // A click inside the dialog that maps onto the plane re-centres the camera on that point.
    // Other clicks leave it where it is.
    if (mx >= 0 && my >= 0 && mx < Get_Width() && my < Get_Height() && Screen_To_Map_Plane &&
        Screen_To_Map_Plane(x, y, px, py))
        camera_.Centre_On(px, py);
    Apply_Map_Camera();
}

void TDC_Dlg_System_Map::On_Reposition() {
    // Everything is placed relative to the panel's offset inside the dialog.
    const int x = Left + panel_.X, y = Top + panel_.Y;
    close_->Setup_Button("Button 1", x + 873, y + 97);
    // Arrows 1 to 4 form one row 31 pixels apart, with arrows 5 and 6 on the row below.
    for (int i = 1; i <= 4; ++i) arrows_[i - 1]->Setup_Button("Arrow " + std::to_string(i), x + 878 + (i - 1) * 31, y + 19);
    for (int i = 5; i <= 6; ++i) arrows_[i - 1]->Setup_Button("Arrow " + std::to_string(i), x + 878 + (i - 5) * 31, y + 51);
    for (int i = 1; i <= 3; ++i)
        options_[i - 1]->Setup_Button("Option " + std::to_string(i), x + 15, y + 45 + (i - 1) * 32);
}

void TDC_Dlg_System_Map::Draw_Labels(TCanvas& canvas) {
    if (!state_.Objects || !Display_Object) return;
    Set_Font(canvas, 6);
    const bool planets = options_[0]->Get_Checked(), moons = options_[1]->Get_Checked(),
               colonies = options_[2]->Get_Checked();
    // Objects are read by 1-based index. Objects out of sight range and objects with no screen
    // rectangle are skipped.
    for (int i = 1; i <= state_.Objects->Count(); ++i) {
        const TSpace_Object* object = state_.Objects->Get_Object_At(i);
        if (!object || !object->Is_In_Sight_Range(target_point_, sight_range_)) continue;
        TRect rect;
        if (!Display_Object->Get_Object_Screen_Rect(object->Get_ID(), rect)) continue;
        const int kind = object->Get_Kind();
        // Centres text horizontally on the object's screen rectangle at height y.
        const auto centred = [&](int y, const std::string& text) {
            Draw_Text(canvas, rect.left + (rect.right - rect.left) / 2 - Get_Text_Width(canvas, text) / 2, y, text);
        };
        bool named = false;
        if (System_Map_Gets_Name(kind, object->Object_Name(), planets, moons)) {
            std::string text = object->Displayed_Name();
            // The player's own ship is named by its first class text in place of its displayed
            // name.
            if (object->Get_ID() == state_.Player_Ship_ID && kind == kShip_Kind)
                if (const auto* ship = dynamic_cast<const TShip*>(object)) text = ship->Fields().Class_Texts[0];
            centred(rect.bottom + 2, text);
            named = true;
        }
        if (colonies && !object->Landing_Site_Name().empty()) {
            // Only planets and ships have a second line worth showing.
            std::string line;
            if (const auto* planet = dynamic_cast<const TPlanet*>(object); planet && kind == kPlanet_Kind)
                line = planet->Colony_Type();
            else if (kind == kShip_Kind)
                line = object->Description();
            // The second line goes 10 pixels lower when a name is already drawn above it.
            if (!line.empty()) centred(named ? rect.bottom + 12 : rect.bottom + 2, line);
        }
    }
}

void TDC_Dlg_System_Map::Draw() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    // Labels are drawn in white.
    Set_Font_Color(canvas, Make_TColor(255, 255, 255));
    Draw_Labels(canvas);
    back->ReleaseCanvasDC();
    // The panel picture is drawn after the labels, so labels under the panel are covered.
    if (const TWDirectDrawBasicSurface* picture = panel_.Picture->DDBS())
        back->DrawSurface(Left + panel_.X, Top + panel_.Y, *picture);
    // A second canvas is taken because the first was released for the picture blit.
    TCanvas& text = back->Canvas();
    Set_Font(text, 2);
    Draw_Text(text, Left + panel_.X + 15, Top + panel_.Y + 13, state_.Campaign.Current_Location.Map_Display_Name);
    Set_Font(text, 1);
    for (int i = 0; i < 3; ++i)
        Draw_Text(text, options_[i]->Left + 35, options_[i]->Top + 4, kOption_Labels[i]);
    back->ReleaseCanvasDC();
}

}  // namespace vantorex
