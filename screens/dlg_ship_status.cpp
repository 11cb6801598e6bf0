/*
 * Shows the captain's record and the player's ship's figures over a background picture, and lets
 * unspent command points be spent on the captain's ratings. The constructor builds a "Close"
 * button and seven plus buttons, and each plus button's click reaches Plus_Button_Click by its
 * name. On_Reposition places the buttons relative to Left and Top. Draw writes each value
 * right-aligned against a fixed column. The plus buttons' visibility comes from the character
 * through Plus_Buttons_Shown and is refreshed after every spend. With no game state only the
 * picture and "Close" appear.
 */
#include "screens/dlg_ship_status.h"

#include <cmath>
#include <cstdio>

#include "campaign/saved_game.h"
#include "foundation/general_routines.h"
#include "screens/key_commands.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "screens/ship_status_points.h"
#include "space/ship.h"
#include "ui/display_fonts.h"

namespace vantorex {

namespace {

// Formats value with a fixed count of decimals, so Decimals(1.23456, 3) gives "1.235".
std::string Decimals(double value, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// The right edge of the text at x.
void Draw_Right(TCanvas& canvas, int x, int y, const std::string& text) {
    // Moving left by the text's width makes the text end at x, which lines up values of any length
    // in one column.
    Draw_Text(canvas, x - Get_Text_Width(canvas, text), y, text);
}

// Adds up every element of any iterable, so several stored parts can be shown as one current or
// maximum figure; an empty container gives 0.
template <typename Array>
double Sum(const Array& values) {
    double sum = 0;
    for (const auto value : values) sum += value;
    return sum;
}

// Both figures are cut to whole numbers without rounding, so (37.9, 50.0) gives "37 / 50".
std::string Current_Of(double value, double maximum) {
    return std::to_string(static_cast<long long>(std::trunc(value))) + " / " +
           std::to_string(static_cast<long long>(maximum));
}

}  // namespace

// The background path is left empty when Path_Settings is null.
TDC_Dlg_Ship_Status::TDC_Dlg_Ship_Status(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state)
    : TDC_Pictured_Dialog(direct_x, owner_form, Path_Settings ? Path_Settings->Dlg_Stats_Bitmap_Path() : std::string()),
      state_(state) {
    // "Button 1" is the name that Button_Click and On_Key_Down test for.
    close_ = Make_Button("Button 1", 1, "Close");
    for (int k = 1; k <= 7; ++k) {
        auto button = std::make_unique<TDC_Button>(direct_x, owner_form);
        button->Name = "Plus Button " + std::to_string(k);
        button->Set_Style(3);
        button->Set_Frame(7);
        // Every plus button shares one handler, which finds the rating from the button's name.
        button->OnClick = [this](const std::string& name) { Plus_Button_Click(name); };
        Add_Child_Control(button.get());
        plus_[static_cast<std::size_t>(k - 1)] = std::move(button);
    }
    // Runs once the buttons exist, so they start with the right visibility before the first draw.
    Update_Plus_Buttons();
}

// The buttons are released in this body, so they go before the base class destructor runs.
TDC_Dlg_Ship_Status::~TDC_Dlg_Ship_Status() {
    for (auto& button : plus_) button.reset();
    close_.reset();
}

// A value-initialised array is all false, so with no state every plus button is hidden. The loop
// reads the first seven of the kCharacter_Ratings entries.
void TDC_Dlg_Ship_Status::Update_Plus_Buttons() {
    std::array<bool, kCharacter_Ratings> shown{};
    if (state_) shown = Plus_Buttons_Shown(state_->Character);
    for (int k = 0; k < 7; ++k) plus_[static_cast<std::size_t>(k)]->Set_Visible(shown[static_cast<std::size_t>(k)]);
}

// A name such as "Plus Button 3" spends a point on rating 3. A name that matches none spends
// nothing but still refreshes the buttons.
void TDC_Dlg_Ship_Status::Plus_Button_Click(const std::string& name) {
    if (!state_) return;
    for (int k = 1; k <= 7; ++k)
        if (name == "Plus Button " + std::to_string(k)) Spend_Command_Point(state_->Character, k);
    // A spend can change which ratings may still take a point, so visibility is worked out again.
    Update_Plus_Buttons();
}

// Every name other than "Button 1" is ignored. Closed is set before Close_With so the flag is
// already true during closing.
void TDC_Dlg_Ship_Status::Button_Click(const std::string& name) {
    if (name != "Button 1") return;
    Closed = true;
    Close_With(TClosed_Result::Closed);
}

bool TDC_Dlg_Ship_Status::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    // The key that opens the screen closes it too.
    if (key != VK_ESCAPE && !Is_Command_Key(kShip_Status_Key_Command, key, shift)) return false;
    // Returning false for any other key leaves it unhandled.
    Button_Click("Button 1");
    return true;
}

void TDC_Dlg_Ship_Status::On_Reposition() {
    close_->Setup_Button("Button 1", Left + 522, Top + 485);
    for (int k = 1; k <= 7; ++k) {
        // Rows are 31 pixels apart, the same step as the rating values in Draw. The first button
        // sits at Top + 246 and its value is drawn at Top + 255.
        plus_[static_cast<std::size_t>(k - 1)]->Setup_Button("Plus Button " + std::to_string(k), Left + 253,
                                                             Top + 246 + 31 * (k - 1));
    }
}

void TDC_Dlg_Ship_Status::Draw() {
    Draw_Background();
    if (!state_) return;
    TWDirectDrawBasicSurface* back = Back_Buffer();
    // Text needs an active back buffer; without one only the background is drawn.
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    const TCharacter& captain = state_->Character;
    // The ship is null when the ID is not found or the object is not a TShip, and then every ship
    // figure is skipped.
    const auto* ship = dynamic_cast<const TShip*>(state_->Objects->Find_By_ID(state_->Player_Ship_ID));
    const int x = Left + 370;
    Set_Font(canvas, 1);
    if (ship) Draw_Right(canvas, x, Top + 87, ship->Get_Ship_Name());
    Draw_Right(canvas, x, Top + 118, captain.Name);
    Set_Font(canvas, 6);
    Draw_Right(canvas, x, Top + 149, captain.Character_Rank_And_Grade());
    Draw_Right(canvas, x, Top + 170, Format_Thousands(captain.Experience));
    Draw_Right(canvas, x, Top + 191, Format_Thousands(captain.Experience_For_Next_Level()));
    // Rating k goes on the row beside plus button k + 1.
    for (int k = 0; k < kCharacter_Ratings; ++k)
        Draw_Right(canvas, x, Top + 255 + 31 * k, Decimals(captain.Ratings[static_cast<std::size_t>(k)], 3));
    if (ship) {
        const TShip_Fields& f = ship->Fields();
        const int current = Left + 561;
        Draw_Right(canvas, current, Top + 107, Current_Of(f.Hull, f.Max_Hull));
        Draw_Right(canvas, current, Top + 128, Current_Of(Sum(f.Armor), Sum(f.Max_Armor)));
        Draw_Right(canvas, current, Top + 149, Current_Of(Sum(f.Shields), Sum(f.Max_Shields)));
        Draw_Right(canvas, current, Top + 170, Current_Of(f.Energy, f.Max_Energy));
        Draw_Right(canvas, current, Top + 191, Current_Of(f.Crew, f.Max_Crew));
        const int far = Left + 647;
        const double regeneration[5] = {f.Hull_Regeneration, f.Armor_Regeneration, f.Shield_Regeneration,
                                        f.Energy_Regeneration, f.Crew_Regeneration};
        for (int i = 0; i < 5; ++i) Draw_Right(canvas, far, Top + 107 + 21 * i, Decimals(regeneration[i], 3));
        const double motion[3] = {f.Max_Speed, f.Turn_Rate, f.Acceleration};
        // These small figures are shown scaled by 1000 with no decimals, so a Max_Speed of 0.0123
        // is shown as "12".
        for (int i = 0; i < 3; ++i) Draw_Right(canvas, far, Top + 249 + 21 * i, Decimals(motion[i] * 1000, 0));
        // Energy absorption is shown before crew toxins, unlike the stored order.
        const Ship_Resistance order[6] = {Ship_Resistance::Shield_Piercing, Ship_Resistance::Armor_Piercing,
                                          Ship_Resistance::Energy_Absorption, Ship_Resistance::Crew_Toxins,
                                          Ship_Resistance::Psychic_Attack, Ship_Resistance::Speed_Reduction};
        for (int i = 0; i < 6; ++i)
            Draw_Right(canvas, far, Top + 340 + 21 * i,
                       std::to_string(f.Resistances[static_cast<std::size_t>(order[i])]));
    }
    // Half the text's width is taken off so the line is centred on Left + 169. It only appears
    // while at least one point is left.
    if (captain.Unspent_Command_Points >= 1) {
        const std::string points = std::to_string(captain.Unspent_Command_Points) + " command points remaining";
        Draw_Text(canvas, Left + 169 - Get_Text_Width(canvas, points) / 2, Top + 506, points);
    }
    // Releases the device context that Canvas() gave for this frame's text.
    back->ReleaseCanvasDC();
}

}  // namespace vantorex
