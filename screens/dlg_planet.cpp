/*
 * Runs the screen of a planet the player has landed on. Open_Planet looks up the planet object,
 * loads its landscape, finds its site class and music, and builds TPlanet_Sections seeded from
 * Last_Planet_Section. It then makes the site's jobs and fires the site-entry event. The section
 * toggles act as radio buttons: Sync_Toggles rewrites their visibility and checks from sections_
 * after each change. "Go To Area" asks sections_ what entry needs and either closes at once or
 * opens a message box, and Child_Killed pays the fee and closes when the player accepts it. While
 * that box is open, the buttons do nothing and Escape does not close the screen.
 */
#include "screens/dlg_planet.h"

#include <filesystem>

#include "campaign/job_board.h"
#include "campaign/saved_game.h"
#include "engine/direct_x.h"
#include "engine/sound.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "space/space_object.h"
#include "ui/display_fonts.h"
#include "ui/interface_surfaces.h"

namespace vantorex {

namespace {

// Passed to Set_Message and compared with the box's result in Child_Killed, so both places agree
// on the answer that means paying.
constexpr int kAnswer_OK = 2;

// On_Reposition sets each toggle up under the same name.
std::string Toggle_Name(int k) { return "Opt Button " + std::to_string(k); }

}  // namespace

TLast_Planet_Section& Last_Planet_Section() {
    // A function-local static: one instance shared by every planet screen, made on first use and
    // kept for the rest of the program.
    static TLast_Planet_Section last;
    return last;
}

TDC_Dlg_Planet::TDC_Dlg_Planet(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state, TJob_Board* jobs)
    : TDC_Pictured_Dialog(direct_x, owner_form, Path_Settings ? Path_Settings->Dlg_Planet_Bitmap_Path() : std::string()),
      state_(state),
      jobs_(jobs) {
    close_ = Make_Button("Button 1", 1, "Close");
    go_to_ = Make_Button("Go To Button ", 2, "Go To Area");
    for (int k = 1; k <= kMax_Planet_Sections; ++k) {
        auto toggle = std::make_unique<TDC_Button_Toggle>(direct_x, owner_form);
        toggle->Name = Toggle_Name(k);
        toggle->Set_Style(3);
        toggle->Set_Toggle_Frames(2, 4);
        // The first toggle starts checked, but Open_Planet's Sync_Toggles replaces this from the
        // sections.
        toggle->Set_Checked(k == 1);
        // Captures k, so the click names its section by number, whatever the control's name.
        toggle->OnClick = [this, k](const std::string&) { Section_Click(k); };
        toggle->Set_Visible(true);
        Add_Child_Control(toggle.get());
        toggles_[static_cast<std::size_t>(k - 1)] = std::move(toggle);
    }
}

TDC_Dlg_Planet::~TDC_Dlg_Planet() {
    message_.reset();
    for (auto& toggle : toggles_) toggle.reset();
    go_to_.reset();
    close_.reset();
    if (landscape_) landscape_->Stopped();
}

void TDC_Dlg_Planet::Open_Planet(std::uint16_t planet_id, bool play_music) {
    planet_id_ = planet_id;
    const TSpace_Object* planet = state_ && state_->Objects ? state_->Objects->Find_By_ID(planet_id) : nullptr;
    std::string site_type, landscape;
    if (planet) {
        planet_name_ = planet->Displayed_Name();
        object_name_ = planet->Object_Name();
        site_type = planet->Landing_Site_Name();
        landscape = planet->Landscape_Bitmap();
    }
    // The old landscape is released first, so a planet without a picture does not show the
    // previous planet's landscape.
    if (landscape_) {
        landscape_->Stopped();
        landscape_.reset();
    }
    if (!landscape.empty() && Path_Settings) {
        const std::string path = Path_Settings->Landscape_Image_Path(landscape);
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) {
            landscape_ = std::make_unique<TWDirectDrawSurface>(Owner_Form);
            landscape_->AutoStart = false;
            if (!Load_Interface_Picture(*landscape_, path, DirectX)) landscape_.reset();
        }
    }
    // site_ is null without a game or when no class matches the landing site name, and the
    // sections are then built from null.
    site_ = state_ ? Find_Planet_Site_Class(state_->Site_Classes, site_type) : nullptr;
    site_music_ = site_ ? site_->Site_Music : std::string();
    if (play_music && !site_music_.empty()) Play_Music_Track(site_music_);
    // Built anew at each opening from the shared last choice, so the section chosen last at this
    // planet can come back checked.
    sections_ = std::make_unique<TPlanet_Sections>(site_, planet_id, Last_Planet_Section());
    Sync_Toggles();
    if (!state_) return;
    if (jobs_) jobs_->Generate_Site_Jobs(planet_id);
    // The event names the planet by its object name, not its displayed name.
    state_->Campaign.Events.Event_Player_Enters_Site(state_->Campaign.Current_Location.Map_Name, object_name_);
}

void TDC_Dlg_Planet::Sync_Toggles() {
    // Toggles beyond the section count are hidden and disabled. When Checked() is 0, no toggle is
    // checked.
    const int count = sections_ ? sections_->Count() : 0;
    const int checked = sections_ ? sections_->Checked() : 0;
    for (int k = 1; k <= kMax_Planet_Sections; ++k) {
        TDC_Button_Toggle& toggle = Toggle(k);
        toggle.Set_Visible(k <= count);
        toggle.Enabled = k <= count;
        toggle.Set_Checked(k == checked);
    }
}

void TDC_Dlg_Planet::Section_Click(int section) {
    // Radio buttons: the toggle has flipped itself; the sections say which
    // one is checked, and a press on the checked one leaves it checked.
    if (sections_) sections_->Press(section);
    Sync_Toggles();
}

bool TDC_Dlg_Planet::Get_Selected_Site(TSite_Choice& site) const {
    // A site is answered only after a close through Go To Area with a section checked.
    if (Result != static_cast<int>(TPlanet_Result::Go_To_Area) || !sections_ || sections_->Checked() == 0) return false;
    const int k = sections_->Checked();
    site.Site_ID = planet_id_;
    site.Site_Name = sections_->Section_Name(k);
    site.Site_Key = sections_->Section_Key(k);
    site.Site_Type = sections_->Section_Type(k);
    return true;
}

void TDC_Dlg_Planet::Button_Click(const std::string& name) {
    // While a message box is open, clicks on the screen's own buttons are ignored.
    if (message_) return;
    if (name == "Button 1")
        Close_With(TPlanet_Result::Leave);
    else if (name == "Go To Button ")
        Go_To_Area();
}

void TDC_Dlg_Planet::Go_To_Area() {
    if (!sections_ || !state_) return;
    switch (sections_->Go_To_Area(state_->Campaign, state_->Character)) {
        // Nothing and Restricted leave the screen open without a message.
        case TGo_To_Area::Nothing:
        case TGo_To_Area::Restricted:
            return;
        case TGo_To_Area::Enter:
            Close_With(TPlanet_Result::Go_To_Area);
            return;
        case TGo_To_Area::Ask_Fee:
            Ask("General Message 1", Fee_Question_Text(sections_->Fee()), 2);
            return;
        case TGo_To_Area::Cannot_Pay:
            Ask("General Message 2", Fee_Too_High_Text(sections_->Fee()), 1);
            return;
    }
}

// The box's name is how Child_Killed tells the fee question ("General Message 1") from the notice
// ("General Message 2").
void TDC_Dlg_Planet::Ask(const std::string& name, const std::string& text, std::uint8_t buttons) {
    message_ = std::make_unique<TDC_Dlg_Message>(DirectX, Owner_Form);
    message_->Setup_Centered(name, true);
    message_->Set_Message("Site Restriction", text, buttons, kAnswer_OK, 0);
    message_->Set_OnTop(true);
    message_->Set_Visible(true);
    Add_Child_Control(message_.get());
}

void TDC_Dlg_Planet::Child_Killed(const std::string& name) {
    if (!message_ || message_->Name != name) return;
    // Read before the box is reset, since the answer lives in the box.
    const bool paid = name == "General Message 1" && message_->Get_Message_Result() == kAnswer_OK;
    message_->Set_Visible(false);
    message_.reset();
    // A declined question or the cannot-pay notice just returns to the screen.
    if (!paid || !sections_ || !state_) return;
    sections_->Pay_Fee(state_->Character);
    Close_With(TPlanet_Result::Go_To_Area);
}

bool TDC_Dlg_Planet::On_Key_Down(std::uint16_t& key, TShiftState) {
    if (key != VK_ESCAPE) return false;
    // Returns true even with a box open, so Escape is used up then without closing anything.
    if (!message_) Close_With(TPlanet_Result::Leave);
    return true;
}

void TDC_Dlg_Planet::On_Reposition() {
    close_->Setup_Button("Button 1", Left + 516, Top + 492);
    go_to_->Setup_Button("Go To Button ", Left + 54, Top + 494);
    for (int k = 1; k <= kMax_Planet_Sections; ++k) {
        // Toggles 1 to 3 sit in the left column and the rest at x 344, in rows 30 apart from 384.
        // For example, toggle 5 goes to (344, 414).
        const int x = k <= 3 ? 53 : 344;
        const int y = 384 + 30 * ((k - 1) % 3);
        Toggle(k).Setup_Button(Toggle_Name(k), Left + x, Top + y);
    }
}

void TDC_Dlg_Planet::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    if (landscape_)
        if (const TWDirectDrawBasicSurface* picture = landscape_->DDBS()) back->DrawSurface(Left + 52, Top + 81, *picture);
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 2);
    Draw_Text(canvas, Left + 54, Top + 58, planet_name_);
    Set_Font(canvas, 1);
    const int count = sections_ ? sections_->Count() : 0;
    for (int k = 1; k <= count; ++k) {
        const TDC_Button_Toggle& toggle = Toggle(k);
        // Each label sits 35 right of and 4 below its toggle, for existing sections only.
        Draw_Text(canvas, toggle.Left + 35, toggle.Top + 4, sections_->Section_Name(k));
    }
    back->ReleaseCanvasDC();
}

}  // namespace vantorex
