/*
 * Implements the repair box and the two functions that quote and carry out the repairs.
 * Quote_Repairs gives, for each kind, the ship's repair cost capped at the credits and whether
 * that covers the whole repair. These values are what Set_Repair_Option takes. After the box
 * closes, Get_Repair_Choice gives the checked options, and Do_Repairs takes them with the same
 * quotes to repair and charge. The box itself only holds the costs, the affordability flags and
 * two check toggles.
 */
#include "screens/dlg_repair_options.h"

#include <algorithm>
#include <limits>

#include "campaign/character.h"
#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/store_info.h"
#include "space/ship.h"
#include "engine/pixel_packers.h"
#include "ui/display_fonts.h"
#include "ui/interface_sounds.h"

namespace vantorex {

namespace {
std::string Option_Name(int k) { return "Opt " + std::to_string(k); }
}  // namespace

TDC_Dlg_Repair_Options::TDC_Dlg_Repair_Options(TWDirectX* direct_x, TComponent* owner_form)
    : TDC_Pictured_Dialog(direct_x, owner_form,
                          Path_Settings ? Path_Settings->Dlg_Repair_Options_Bitmap_Path() : std::string()) {
    // Cancel is "Button 1" and OK is "Button 2"; Button_Click maps those names to the results.
    buttons_[0] = Make_Button("Button 1", 1, "Cancel");
    buttons_[1] = Make_Button("Button 2", 1, "OK");
    for (int k = 1; k <= 2; ++k) {
        auto option = std::make_unique<TDC_Button_Toggle>(DirectX, Owner_Form);
        option->Name = Option_Name(k);
        option->Set_Style(3);
        option->Set_Toggle_Frames(2, 4);
        // Option 1 starts checked and option 2 unchecked. The toggles have no click handler, so
        // they flip themselves and are read only through Get_Checked.
        option->Set_Checked(k == 1);
        option->Set_Visible(true);
        Add_Child_Control(option.get());
        options_[static_cast<std::size_t>(k - 1)] = std::move(option);
    }
}

TDC_Dlg_Repair_Options::~TDC_Dlg_Repair_Options() {
    for (auto& button : buttons_) button.reset();
    for (auto& option : options_) option.reset();
}

void TDC_Dlg_Repair_Options::Set_Repair_Option(int k, std::int32_t cost, bool affordable) {
    // Any k other than 1 or 2 is ignored.
    if (k < 1 || k > 2) return;
    const auto i = static_cast<std::size_t>(k - 1);
    costs_[i] = cost;
    affordable_[i] = affordable;
    // Only a zero cost changes the toggle. A later non-zero cost neither re-enables nor re-checks
    // it.
    if (cost == 0) {
        options_[i]->Set_Checked(false);
        options_[i]->Enabled = false;
    }
}

void TDC_Dlg_Repair_Options::Get_Repair_Choice(bool& option_1, bool& option_2) const {
    const bool accepted = Result == kAccepted;
    // Cancelled or still open gives false for both, whatever is checked.
    option_1 = accepted && options_[0]->Get_Checked();
    option_2 = accepted && options_[1]->Get_Checked();
}

std::string TDC_Dlg_Repair_Options::Option_Text(int k) const {
    // kLabels is indexed unchecked, so k must be 1 or 2.
    return std::string(kLabels[k - 1]) + (Affordable(k) ? " (All)" : " (Some)");
}

void TDC_Dlg_Repair_Options::Button_Click(const std::string& name) {
    if (name == "Button 2") Close_With(kAccepted);
    else if (name == "Button 1") Close_With(kCancelled);
}

bool TDC_Dlg_Repair_Options::On_Key_Down(std::uint16_t& key, TShiftState) {
    if (key != VK_ESCAPE) return false;
    // Backing out must not spend: Escape is "Cancel", never "OK".
    Button_Click("Button 1");
    return true;
}

void TDC_Dlg_Repair_Options::On_Reposition() {
    for (int k = 1; k <= 2; ++k) {
        // Cancel (k 1) lands at Left + 233 and OK (k 2) at Left + 92. The options stack 36 apart
        // from Top + 70.
        buttons_[static_cast<std::size_t>(k - 1)]->Setup_Button("Button " + std::to_string(k), Left + 374 - 141 * k,
                                                                 Top + 452);
        options_[static_cast<std::size_t>(k - 1)]->Setup_Button(Option_Name(k), Left + 40, Top + 70 + 36 * (k - 1));
    }
}

void TDC_Dlg_Repair_Options::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    TCanvas& canvas = back->Canvas();
    Set_Font(canvas, 6);
    for (int k = 1; k <= 2; ++k) {
        const TDC_Button_Toggle& option = *options_[static_cast<std::size_t>(k - 1)];
        // A zero-cost option is drawn grey.
        Set_Font_Color(canvas, Cost(k) != 0 ? Make_TColor(255, 255, 255) : Make_TColor(128, 128, 128));
        Draw_Text(canvas, option.Left + 40, option.Top + 6, Option_Text(k));
        Draw_Text(canvas, option.Left + 250, option.Top + 6, Format_Thousands(Cost(k)));
    }
    back->ReleaseCanvasDC();
}

TRepair_Quotes Quote_Repairs(const TShip& ship, std::int32_t credits, const TStore_Info& store) {
    TRepair_Quotes quotes;
    // Kind 1 is internal and kind 2 is cargo, matching the options' order.
    for (int kind = 1; kind <= 2; ++kind) {
        bool affordable = false;
        const auto i = static_cast<std::size_t>(kind - 1);
        quotes.Cost[i] = ship.Get_Repair_Cost(kind, credits, store.Hull_Repair_Cost(), store.Energy_Repair_Cost(),
                                              store.Crew_Repair_Cost(), store.Cargo_Repair_Cost(), affordable);
        quotes.Affordable[i] = affordable;
    }
    return quotes;
}

std::string Do_Repairs(TShip& ship, TCharacter& character, const TStore_Info& store, const TRepair_Quotes& quotes,
                       bool option_1, bool option_2) {
    // With nothing chosen there is no charge and no sound.
    if (!option_1 && !option_2) return {};
    // Summed in 64 bits so two large 32-bit quotes cannot overflow.
    const std::int64_t cost = (option_1 ? static_cast<std::int64_t>(quotes.Cost[0]) : 0) +
                              (option_2 ? static_cast<std::int64_t>(quotes.Cost[1]) : 0);
    // Too costly together means nothing is repaired and nothing charged.
    if (cost > character.Credits) return "You do not have enough credits to proceed with the repairs.";
    // What the chosen repairs would cost in full, before and after: the
    // player pays for the work done, never more than the quote. The repair
    // skips a component it cannot afford outright, so a quote cut short by
    // the credits (or one that uses up every last credit) may buy less.
    const auto outstanding = [&] {
        std::int64_t total = 0;
        for (int kind = 1; kind <= 2; ++kind) {
            if (!(kind == 1 ? option_1 : option_2)) continue;
            bool affordable = false;
            // The 32-bit maximum as credits measures the full remaining cost, not a cost cut short
            // by the player's credits.
            total += ship.Get_Repair_Cost(kind, std::numeric_limits<std::int32_t>::max(), store.Hull_Repair_Cost(),
                                          store.Energy_Repair_Cost(), store.Crew_Repair_Cost(),
                                          store.Cargo_Repair_Cost(), affordable);
        }
        return total;
    };
    const std::int64_t before = outstanding();
    const std::int32_t budget = character.Credits;
    // Internal repair is priced at the hull unit cost and cargo repair at the cargo unit cost.
    if (option_1) ship.Repair_By_Priority(1, budget, store.Hull_Repair_Cost());
    if (option_2) ship.Repair_By_Priority(2, budget, store.Cargo_Repair_Cost());
    // Charges the drop in outstanding cost, kept between 0 and the quotes. For example, with
    // quotes totalling 500, outstanding going from 800 to 350 charges 450, while a drop to 100 is
    // held to 500.
    const std::int64_t paid = std::clamp<std::int64_t>(before - outstanding(), 0, cost);
    // Fits in 32 bits, since it is at most cost, which is within Credits.
    character.Subtract_Credits(static_cast<std::int32_t>(paid));
    // Plays even when nothing was charged.
    Play_Interface_Sound("Money");
    return "Repairs completed at a cost of " + Format_Thousands(paid) + " credits.";
}

}  // namespace vantorex
