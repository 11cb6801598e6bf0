/*
 * Runs the title screen. On the first title of a program run it plays two logos, each faded by
 * gamma ramps timed in On_Timer. After that it shows the menu picture with six text buttons, and
 * the fifth button opens a scrolling credits page with random ship portraits. On_Timer drives
 * every timer from one clock, and Draw paints the intro, the credits or the menu as the flags
 * select. Draw_Upkeep shows the buttons once the intro flags are clear. The credits and portrait
 * pictures exist only while the credits are up.
 */
#include "screens/title_start_menu.h"

#include <filesystem>

#include "engine/direct_x.h"
#include "engine/sound.h"
#include "foundation/debug_log.h"
#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "screens/screen_names.h"
#include "shell/display_object.h"
#include "ui/display_fonts.h"
#include "ui/interface_surfaces.h"
#include "ui/screen_query.h"

namespace vantorex {

// Set by the first constructor that plays the intro, so any later title in the same run opens
// straight on the menu.
bool TDC_Dlg_StartMenu::Intro_Played = false;

namespace {

// Button_Click casts a caption's position plus one to TStart_Menu_Result, so reordering these
// captions changes which result each button returns.
constexpr const char* kCaptions[6] = {"New Game", "Resume Game", "Load Game", "High Scores", "Credits", "Quit"};

// Candidate portraits for the credits; Pick_Portrait keeps only those whose file exists under the
// portrait path.
constexpr const char* kPortraits[19] = {
    "ShipPortraitProfile_Amonkrie_Cruiser.bmp",    "ShipPortraitProfile_Amonkrie_Destroyer.bmp",
    "ShipPortraitProfile_Amonkrie_Freighter.bmp",  "ShipPortraitProfile_Amonkrie_Starbase.bmp",
    "ShipPortraitProfile_Neutral_Freighter.bmp",   "ShipPortraitProfile_Pirate_Cruiser.bmp",
    "ShipPortraitProfile_Pirate_Destroyer.bmp",    "ShipPortraitProfile_Pirate_Fighter.bmp",
    "ShipPortraitProfile_Pirate_Freighter.bmp",    "ShipPortraitProfile_Pirate_Starbase.bmp",
    "ShipPortraitProfile_Terran_Battlecruiser.bmp", "ShipPortraitProfile_Terran_Cruiser.bmp",
    "ShipPortraitProfile_Terran_Cruiser2.bmp",     "ShipPortraitProfile_Terran_Destroyer.bmp",
    "ShipPortraitProfile_Terran_Fighter.bmp",      "ShipPortraitProfile_Terran_Freighter.bmp",
    "ShipPortraitProfile_Terran_Frigate.bmp",      "ShipPortraitProfile_Terran_Frigate2.bmp",
    "ShipPortraitProfile_Terran_Satellite.bmp",
};

// An empty path is false without asking the file system, and file system errors are caught in code
// and read as false instead of throwing.
bool File_Exists(const std::string& path) {
    std::error_code code;
    return !path.empty() && std::filesystem::is_regular_file(path, code);
}

// The surface does not start by itself and is named for lookup; the destructor, Close_Credits and
// On_Timer call Stopped on such surfaces before freeing them.
std::unique_ptr<TWDirectDrawSurface> Picture(TComponent* owner, const std::string& name, const std::string& path,
                                             TWDirectX* direct_x) {
    auto surface = std::make_unique<TWDirectDrawSurface>(owner);
    surface->AutoStart = false;
    surface->Name = name;
    Load_Interface_Picture(*surface, path, direct_x);
    return surface;
}

}  // namespace

TDC_Dlg_StartMenu::TDC_Dlg_StartMenu(TWDirectX* direct_x, TComponent* owner_form, std::function<bool()> has_last_game,
                                     TGamma_Control* gamma)
    : TDC_Screen_Dialog(direct_x, owner_form), has_last_game_(std::move(has_last_game)), gamma_(gamma) {
    // The title track's file can only be tested through Path_Settings; without it no music is
    // started here.
    if (Path_Settings) {
        const bool own = File_Exists(Path_Settings->Music_File_Path(kTitle_Music));
        Play_Music_Track(own ? kTitle_Music : kFallback_Music);
    }
    const TPath_Settings* paths = Path_Settings.get();
    intro_ = Picture(owner_form, "f_dds_Intro", paths ? paths->Maker_Logo_Bitmap_Path() : "", direct_x);
    intro2_ = Picture(owner_form, "f_dds_Intro2", paths ? paths->Publisher_Logo_Bitmap_Path() : "", direct_x);
    background_ = Picture(owner_form, "f_dds_Background", paths ? paths->Intro_Win_Bitmap_Path() : "", direct_x);
    panel_ = Picture(owner_form, "f_dds_Dlg_Buttons", paths ? paths->Dlg_Buttons_Bitmap_Path() : "", direct_x);
    // Buttons are named by their 1-based number, and Button_Click and On_Reposition rebuild the
    // same names, so all three must keep one format.
    for (int k = 1; k <= 6; ++k) {
        auto button = std::make_unique<TDC_Text_Button>(direct_x, owner_form);
        button->Name = "Main Control Button " + std::to_string(k);
        button->Set_Style(2);
        button->Set_Frame(0);
        button->Set_Caption(kCaptions[k - 1]);
        button->OnClick = [this](const std::string& name) { Button_Click(name); };
        Add_Child_Control(button.get());
        buttons_[k - 1] = std::move(button);
    }
    close_ = std::make_unique<TDC_Text_Button>(direct_x, owner_form);
    close_->Name = "Credits Close Button ";
    close_->Set_Style(2);
    close_->Set_Frame(0);
    close_->Set_Caption("Close");
    close_->OnClick = [this](const std::string&) { Close_Credits(); };
    close_->Set_Visible(false);
    Add_Child_Control(close_.get());
    // On_Timer treats differences of this clock as milliseconds, so both sources have to tick in
    // milliseconds.
    Clock = [direct_x]() -> std::uint64_t { return direct_x ? direct_x->Platform().Ticks() : Tick_Count(); };
    // Starting from now makes the first On_Timer step the time since construction, not since the
    // clock's zero.
    last_tick_ = Clock();
    // On the first title of the run the buttons and cursor are hidden and the screen goes black
    // until phase 1 fades the first logo in.
    if (!Intro_Played) {
        Show_Buttons(false);
        Intro_Phase_1 = true;
        Intro_Played = true;
        if (Display_Object) Display_Object->Cursor_Visible = false;
        Set_Ramp(Black_Gamma_Ramp());
    } else {
        Show_Buttons(true);
    }
}

TDC_Dlg_StartMenu::TDC_Dlg_StartMenu(TWDirectX* direct_x, TComponent* owner_form, std::function<bool()> has_last_game,
                                     std::unique_ptr<TGamma_Control> gamma)
    : TDC_Dlg_StartMenu(direct_x, owner_form, std::move(has_last_game), gamma.get()) {
    // gamma_ was taken from this pointer before the move, so owning it here keeps gamma_ valid for
    // the title's whole life.
    own_gamma_ = std::move(gamma);
}

TDC_Dlg_StartMenu::~TDC_Dlg_StartMenu() {
    // The buttons go first, then each picture that exists is told Stopped; the unique_ptr members
    // free the pictures after this body.
    for (auto& button : buttons_) button.reset();
    close_.reset();
    for (auto* surface : {&intro_, &intro2_, &background_, &panel_, &credits_, &portrait_})
        if (*surface) (*surface)->Stopped();
}

int TDC_Dlg_StartMenu::Get_Width() { return UI_Screen_Width(DirectX); }
int TDC_Dlg_StartMenu::Get_Height() { return UI_Screen_Height(DirectX); }

void TDC_Dlg_StartMenu::Set_Ramp(const TGamma_Ramp& ramp) {
    if (gamma_) gamma_->Set_Gamma_Ramp(ramp);
}

void TDC_Dlg_StartMenu::Show_Buttons(bool show) {
    for (auto& button : buttons_) {
        button->Set_Visible(show);
        button->Enabled = show;
    }
    // Hiding disables every button. Showing enables Resume Game only when a callback was given and
    // it reports a last game.
    if (show) buttons_[1]->Enabled = has_last_game_ && has_last_game_();
}

// The click is matched by button name. Number 5 opens the credits in place, and any other number
// closes the dialog with that number as its result.
void TDC_Dlg_StartMenu::Button_Click(const std::string& name) {
    for (int k = 1; k <= 6; ++k) {
        if (name != "Main Control Button " + std::to_string(k)) continue;
        if (k == 5)
            Show_Credits();
        else
            Close_With(static_cast<TStart_Menu_Result>(k));
    }
}

// Ends both phases at once, whether time ran out or a click or key came, and starts a one-second
// fade in from black; Draw_Upkeep then brings the buttons up.
void TDC_Dlg_StartMenu::End_Intro() {
    Intro_Phase_1 = Intro_Phase_2 = false;
    Fade_In_Time = 0;
    Fade_In = true;
    if (Display_Object) Display_Object->Cursor_Visible = true;
}

void TDC_Dlg_StartMenu::On_Mouse_Up(TMouseButton, TShiftState, int, int, bool) {
    if (Intro_Phase_1 || Intro_Phase_2) End_Intro();
}

bool TDC_Dlg_StartMenu::On_Key_Down(std::uint16_t&, TShiftState) {
    if (Intro_Phase_1 || Intro_Phase_2) End_Intro();
    return false;
}

// The panel is centred on three quarters of the height, and buttons are stacked 43 pixels apart
// from 24 pixels below its top. For Height 768 and a 300-pixel panel, button 1 sits at 576 - 150 +
// 24 = 450 and button 6 at 665.
void TDC_Dlg_StartMenu::On_Reposition() {
    const int panel_height = panel_ && panel_->DDBS() ? panel_->DDBS()->Height() : 0;
    for (int k = 1; k <= 6; ++k)
        buttons_[k - 1]->Setup_Button("Main Control Button " + std::to_string(k), Width / 2 - 98,
                                      (Height / 4) * 3 - panel_height / 2 + 24 + (k - 1) * 43);
    close_->Setup_Button("Credits Close Button ", UI_Screen_Width(DirectX) - 216, UI_Screen_Height(DirectX) - 59);
}

void TDC_Dlg_StartMenu::On_Timer() {
    const std::uint64_t now = Clock();
    // Milliseconds since the last tick. It is 0 when the clock stood still or went back, and at
    // most 100000 so a long stall cannot overflow the int timers.
    const int dt = now > last_tick_ ? static_cast<int>(std::min<std::uint64_t>(now - last_tick_, 100000)) : 0;
    last_tick_ = now;
    // Each logo fades in over its first second, stands for two and fades out
    // over the fourth.
    const auto logo_ramp = [this](int time) {
        if (time <= 1000)
            Set_Ramp(Fade_In_Gamma_Ramp(time));
        else if (time < 3000)
            Set_Ramp(Normal_Gamma_Ramp());
        else if (time < 4000)
            Set_Ramp(Fade_Out_Gamma_Ramp(time - 3000));
    };
    // Phase 1 adds the step before setting the ramp. At 4000 ms it hands over to phase 2 on a
    // black screen and restarts the count.
    if (Intro_Phase_1) {
        Intro_Time += dt;
        logo_ramp(Intro_Time);
        if (Intro_Time >= 4000) {
            Intro_Phase_1 = false;
            Intro_Phase_2 = true;
            Set_Ramp(Black_Gamma_Ramp());
            Intro_Time = 0;
        }
    } else if (Intro_Phase_2) {
        // Phase 2 sets the ramp before adding the step, so its first frame uses time 0, the black
        // end of the fade in.
        logo_ramp(Intro_Time);
        Intro_Time += dt;
        if (Intro_Time >= 4000) End_Intro();
    }
    if (Credits_Shown) {
        Credits_Scroll_Timer += dt;
        // The text rises one pixel per whole 50 ms, so 1000 ms lifts it 20 pixels; the leftover
        // milliseconds carry over to the next tick.
        while (Credits_Scroll_Timer >= 50) {
            Credits_Scroll_Timer -= 50;
            --Credits_Scroll;
        }
        Portrait_Timer += dt;
        // With no portrait, one is picked after 2 s, and a shown portrait stays for 5 s. The timer
        // is reset even when no portrait file exists, so the search repeats every 2 s.
        if (Portrait.empty() && Portrait_Timer >= 2000) {
            Pick_Portrait();
            Portrait_Timer = 0;
        } else if (!Portrait.empty() && Portrait_Timer >= 5000) {
            Portrait.clear();
            if (portrait_) portrait_->Stopped();
            portrait_.reset();
            Portrait_Timer = 0;
        }
    }
    if (Fade_In) {
        Fade_In_Time += dt;
        // Past 1000 ms the normal ramp is set once and the fade stops.
        if (Fade_In_Time > 1000) {
            Set_Ramp(Normal_Gamma_Ramp());
            Fade_In = false;
        } else {
            Set_Ramp(Fade_In_Gamma_Ramp(Fade_In_Time));
        }
    }
}

void TDC_Dlg_StartMenu::Pick_Portrait() {
    if (!Path_Settings) return;
    // Names whose picture is missing are drawn again; none there, none shown.
    std::vector<std::string> present;
    for (const char* name : kPortraits) {
        const std::string path = Path_Settings->Portrait_Image_Path(name);
        if (File_Exists(path)) present.push_back(name);
    }
    if (present.empty()) return;
    // The index is Random_Range(1, n) minus 1, taken over the names found present.
    Portrait = present[static_cast<std::size_t>(Random_Range(1, static_cast<int>(present.size())) - 1)];
    portrait_ = Picture(Owner_Form, "f_dds_Portrait", Path_Settings->Portrait_Image_Path(Portrait), DirectX);
}

void TDC_Dlg_StartMenu::Show_Credits() {
    Credits_Shown = true;
    Show_Buttons(false);
    close_->Set_Visible(true);
    credits_ = Picture(Owner_Form, "f_dds_Credits", Path_Settings ? Path_Settings->Dlg_Credits_Bitmap_Path() : "",
                       DirectX);
    // The text starts 10 pixels below its box, whose height is h * 6 / 10, and scrolls up into
    // view. For h = 768 it starts at 470, and a first heading of 20 pixels is drawn once y reaches
    // 440, which is 30 steps or 1.5 s later.
    Credits_Scroll = UI_Screen_Height(DirectX) * 6 / 10 + 10;
    Credits_Scroll_Timer = 0;
    Portrait_Timer = 0;
    Portrait.clear();
}

// The credits picture and any portrait are freed after Stopped, so the next Show_Credits loads
// them again.
void TDC_Dlg_StartMenu::Close_Credits() {
    Credits_Shown = false;
    Show_Buttons(true);
    close_->Set_Visible(false);
    if (credits_) credits_->Stopped();
    credits_.reset();
    if (portrait_) portrait_->Stopped();
    portrait_.reset();
    Portrait.clear();
}

void TDC_Dlg_StartMenu::Draw_Credits() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    const int w = UI_Screen_Width(DirectX), h = UI_Screen_Height(DirectX);
    // The credits picture is stretched over the whole screen. The portrait's left edge sits at the
    // screen's middle, centred vertically.
    if (credits_ && credits_->DDBS())
        back->BlitSurface({0, 0, w, h}, *credits_->DDBS(),
                          {0, 0, credits_->DDBS()->Width(), credits_->DDBS()->Height()});
    if (portrait_ && portrait_->DDBS()) {
        const TWDirectDrawBasicSurface& p = *portrait_->DDBS();
        back->DrawSurface(w / 2, h / 2 - p.Height() / 2, p);
    }
    // The text runs in a box of 400 x 0.6 of the screen's height; lines
    // outside it are not drawn.
    const int box_left = w * 18 / 100, box_top = h * 20 / 100, box_height = h * 6 / 10;
    TCanvas& canvas = back->Canvas();
    int y = Credits_Scroll;
    for (const TCredit_Line& line : Credit_Lines()) {
        const bool heading = line.Kind_Of == TCredit_Line::Heading;
        const int advance = heading ? 20 : 12;
        // A line is drawn only when it fits whole inside the box, and an empty line just takes its
        // space.
        if (y >= 0 && y + advance <= box_height && !line.Text.empty()) {
            Set_Font(canvas, heading ? 10 : line.Kind_Of == TCredit_Line::Name ? 11 : 12);
            Draw_Text(canvas, box_left + 5, box_top + y, line.Text);
        }
        y += advance;
    }
    back->ReleaseCanvasDC();
}

void TDC_Dlg_StartMenu::Draw() {
    TWDirectDrawBasicSurface* back = Back_Buffer();
    // Nothing is drawn without an active back buffer.
    if (!back || !back->Active()) return;
    const int w = UI_Screen_Width(DirectX), h = UI_Screen_Height(DirectX);
    if (Credits_Shown) {
        Draw_Credits();
        return;
    }
    if (Intro_Phase_1 || Intro_Phase_2) {
        // Phase 1 shows the publisher's logo (intro2_) and phase 2 the maker's, each centred.
        const TWDirectDrawSurface& logo = Intro_Phase_1 ? *intro2_ : *intro_;
        if (const TWDirectDrawBasicSurface* p = logo.DDBS())
            back->DrawSurface(w / 2 - p->Width() / 2, h / 2 - p->Height() / 2, *p);
        return;
    }
    Draw_Upkeep();
    if (const TWDirectDrawBasicSurface* p = background_->DDBS())
        back->BlitSurface({0, 0, w, h}, *p, {0, 0, p->Width(), p->Height()});
    if (const TWDirectDrawBasicSurface* p = panel_->DDBS())
        back->DrawSurface(w / 2 - p->Width() / 2, (h / 4) * 3 - p->Height() / 2, *p);
}

void TDC_Dlg_StartMenu::Draw_Upkeep() {
    // The menu's buttons come with the menu's picture, once the intro is over.
    if (Credits_Shown || Intro_Phase_1 || Intro_Phase_2) return;
    // Only the first button is checked, because Show_Buttons changes all six together.
    if (!buttons_[0]->Visible) Show_Buttons(true);
}

}  // namespace vantorex
