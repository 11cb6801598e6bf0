/*
 * Runs the shipyard dialog. The constructor builds the buttons, two option toggles and the hull
 * list, then loads the campaign's sold hulls, starting hulls and slot layouts. Open_Shipyard fires
 * the site event, gets the offer from the purchase info and lists it. Selecting a row loads that
 * hull's portrait and matching layout, which Draw renders with slots, arcs and figures. Purchase
 * goes through Purchase_Check and a message box. A confirmed answer only sets a pending flag, and
 * the next On_Timer replaces the ship and closes the dialog, at most once per dialog.
 */
#include "screens/dlg_ship_purchase.h"

#include <cstdio>
#include <filesystem>

#include "campaign/campaign_maker.h"
#include "campaign/ship_purchase.h"
#include "campaign/saved_game.h"
#include "database/xfile_class.h"
#include "foundation/error_reports.h"
#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "foundation/text.h"
#include "foundation/virtual_keys.h"
#include "screens/screen_names.h"
#include "screens/ship_purchase_info.h"
#include "shell/frm_main.h"
#include "space/ship.h"
#include "space/simulation_context.h"
#include "ui/display_fonts.h"
#include "ui/interface_blits.h"
#include "ui/interface_surfaces.h"

namespace vantorex {

namespace {

// Prints the value rounded to a whole number with no decimals; for example, 123.4 prints as "123".
std::string Whole(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

}  // namespace

TDC_Dlg_Ship_Purchase::TDC_Dlg_Ship_Purchase(TWDirectX* direct_x, TComponent* owner_form, TGame_State* state,
                                             const TPath_Settings* paths, TShip_Purchase_Info& info)
    : TDC_Pictured_Dialog(direct_x, owner_form, paths ? paths->Dlg_Ship_Purchase_Bitmap_Path() : std::string()),
      state_(state),
      paths_(paths),
      info_(info) {
    close_ = Make_Button("Button 1", 1, "Close");
    purchase_ = Make_Button("Button 2", 1, "Purchase");
    // Toggle 1 becomes option_1_, which shows the slots, and toggle 2 becomes option_2_, which
    // shows the arcs. Both report to Option_Click, which keeps the second dependent on the first.
    for (int k = 1; k <= 2; ++k) {
        auto toggle = std::make_unique<TDC_Button_Toggle>(direct_x, owner_form);
        toggle->Name = "Opt Button " + std::to_string(k);
        toggle->Set_Style(3);
        toggle->Set_Toggle_Frames(2, 4);
        toggle->Set_Checked(false);
        toggle->OnClick = [this](const std::string&) { Option_Click(); };
        toggle->Set_Visible(true);
        Add_Child_Control(toggle.get());
        (k == 1 ? option_1_ : option_2_) = std::move(toggle);
    }
    list_ = std::make_unique<TDC_List>(direct_x, owner_form);
    list_->Set_List_Font(6);
    list_->Set_Item_Height(12);
    list_->Text_Offset_Y = kSmall_Row_Text_Offset_Y;
    // The row is not passed on, because Show_Selected_Hull reads the selected index from the list
    // itself.
    list_->OnSelect = [this](const std::string&, int) { Show_Selected_Hull(); };
    list_->Set_Visible(true);
    Add_Child_Control(list_.get());
    // Without a state or paths, the definition sets stay as they are and Open_Shipyard lists
    // nothing.
    if (state_ && paths_) {
        const TCampaign& campaign = state_->Campaign;
        if (!campaign.Purchase_Ships_Player_Filename.empty())
            Read_Starting_Ships(*paths_, campaign.Purchase_Ships_Player_Filename, sold_hulls_);
        if (!campaign.Starting_Player_Ships_Filename.empty())
            Read_Starting_Ships(*paths_, campaign.Starting_Player_Ships_Filename, starting_hulls_);
        if (!campaign.Component_Configuration_Slots_Player_Filename.empty()) {
            TComp_Config_Class_Data_File_Loader layouts(
                paths_->Campaign_File_Path(campaign.Component_Configuration_Slots_Player_Filename), layouts_);
            layouts.Load_File();
        }
    }
    // Runs once so the second toggle starts disabled, since the first starts unchecked.
    Option_Click();
    // This default error display can be replaced through the public Show_Errors member.
    Show_Errors = [](const std::vector<std::string>& errors) {
        Display_Error_List(errors, Error_Headers::Creating_Ship, "");
    };
    // The shipyard covers the whole screen: the scene behind need not be drawn.
    if (auto* form = dynamic_cast<TFrm_Main*>(owner_form)) form->Full_Screen_Dialog_Opened();
}

// Frees the children and stops the portrait first, then balances the constructor's
// Full_Screen_Dialog_Opened. Owners that are not TFrm_Main are skipped both times.
TDC_Dlg_Ship_Purchase::~TDC_Dlg_Ship_Purchase() {
    message_.reset();
    list_.reset();
    option_2_.reset();
    option_1_.reset();
    purchase_.reset();
    close_.reset();
    if (portrait_) portrait_->Stopped();
    if (auto* form = dynamic_cast<TFrm_Main*>(Owner_Form)) form->Full_Screen_Dialog_Closed();
}

// The offer and selected_hull_ are positions in the sold hulls, so they refer to the old sets
// until Open_Shipyard runs again.
void TDC_Dlg_Ship_Purchase::Use_Definitions(TShip_Class_Set sold_hulls, TShip_Class_Set starting_hulls,
                                            TDefinition_Set<TComp_Config_Class> layouts) {
    sold_hulls_ = std::move(sold_hulls);
    starting_hulls_ = std::move(starting_hulls);
    layouts_ = std::move(layouts);
}

const TShip* TDC_Dlg_Ship_Purchase::Player_Ship() const {
    if (!state_ || !state_->Objects) return nullptr;
    // Returns null when the ID names no object or names an object that is not a ship.
    return dynamic_cast<const TShip*>(state_->Objects->Find_By_ID(state_->Player_Ship_ID));
}

const TClass_Starting_Player_Ship* TDC_Dlg_Ship_Purchase::Selected_Hull() const {
    // selected_hull_ is a position in sold_hulls_, and 0 means no hull.
    return sold_hulls_.Get(selected_hull_);
}

const TComp_Config_Class* TDC_Dlg_Ship_Purchase::Selected_Layout() const { return layouts_.Get(layout_); }

// Gives 0 when there is no player ship, so the trade-in adds nothing.
std::int32_t TDC_Dlg_Ship_Purchase::Current_Sell_Value() const {
    const TShip* ship = Player_Ship();
    return ship ? Ship_Sell_Value(*ship, sold_hulls_, starting_hulls_) : 0;
}

void TDC_Dlg_Ship_Purchase::Open_Shipyard(std::uint16_t planet_id, const std::string& section_name,
                                          const std::string& section_key, std::uint8_t section_type) {
    // The section name is kept for Draw's heading.
    section_name_ = section_name;
    list_->Clear_Items();
    // Index 0 clears the selection before the rows are rebuilt.
    list_->Set_Item_Index(0);
    if (state_) {
        TCampaign& campaign = state_->Campaign;
        const std::string system = campaign.Current_Location.Map_Name;
        std::string planet_name;
        // planet_name stays empty when the ID finds no object.
        if (const TSpace_Object* planet = state_->Objects->Find_By_ID(planet_id)) planet_name = planet->Displayed_Name();
        campaign.Events.Event_Player_Enters_Site_Center(section_key, system, planet_name);
        info_.Visit({section_name, section_type, section_key, system, planet_name}, sold_hulls_,
                    state_->Objects->Context().Generator());
        for (const std::uint16_t index : info_.Offer()) {
            const TClass_Starting_Player_Ship* hull = sold_hulls_.Get(index);
            // An unknown index still adds an empty row. This keeps row k aligned with
            // Offer()[k-1], which Show_Selected_Hull relies on.
            list_->Add_Item(hull ? hull->Ship_Class_Name : std::string());
        }
    }
    // Arrows appear only at 17 rows or more; 16 hulls show none.
    list_->Set_Arrows_Visible(list_->Get_Item_Count() >= 17);
    // An empty offer shows no hull: nothing is left over to buy from the last.
    if (list_->Get_Item_Count() > 0) list_->Set_Item_Index(1);
    Show_Selected_Hull();
}

void TDC_Dlg_Ship_Purchase::Show_Selected_Hull() {
    // The old portrait is dropped first, so a hull without a picture shows none.
    if (portrait_) {
        portrait_->Stopped();
        portrait_.reset();
    }
    // These are reset before any early return, so every failure path leaves no hull and no layout
    // selected.
    selected_hull_ = 0;
    layout_ = 0;
    const std::vector<std::uint16_t>& offer = info_.Offer();
    const int row = list_->Get_Item_Index();
    // Row 3, for example, maps to offer[2]. Row 0, meaning no selection, returns here.
    if (row < 1 || row > static_cast<int>(offer.size())) return;
    selected_hull_ = offer[static_cast<std::size_t>(row - 1)];
    const TClass_Starting_Player_Ship* hull = Selected_Hull();
    if (!hull) return;
    if (paths_ && !hull->Portrait_Bitmap_Filename.empty()) {
        const std::string path = paths_->Portrait_Image_Path(hull->Portrait_Bitmap_Filename);
        std::error_code ignored;
        // A missing file silently gives no portrait, and a failed load frees the new surface
        // again.
        if (std::filesystem::exists(path, ignored)) {
            portrait_ = std::make_unique<TWDirectDrawSurface>(Owner_Form);
            portrait_->AutoStart = false;
            if (!Load_Interface_Picture(*portrait_, path, DirectX)) portrait_.reset();
        }
    }
    // The search runs from last to first, so among layouts with the same name the highest position
    // wins. layout_ stays 0 when none matches.
    for (int i = layouts_.Count(); i >= 1; --i) {
        const TComp_Config_Class* layout = layouts_.Get(i);
        if (layout && Same_Text(layout->Layout_Name, hull->Component_Configuration_Slots_Name)) {
            layout_ = i;
            break;
        }
    }
}

void TDC_Dlg_Ship_Purchase::Option_Click() {
    // The arcs are drawn on the slots: without the slots there are none.
    if (!option_1_->Get_Checked()) {
        // Unchecking the slots also unchecks the arcs. Checking the slots again re-enables the
        // arcs but leaves them unchecked.
        option_2_->Set_Checked(false);
        option_2_->Enabled = false;
    } else {
        option_2_->Enabled = true;
    }
}

void TDC_Dlg_Ship_Purchase::Button_Click(const std::string& name) {
    if (name == "Button 1")
        Close_With(TClosed_Result::Closed);
    else if (name == "Button 2")
        Purchase_Check();
}

bool TDC_Dlg_Ship_Purchase::On_Key_Down(std::uint16_t& key, TShiftState) {
    if (key != VK_ESCAPE) return false;
    Button_Click("Button 1");
    return true;
}

void TDC_Dlg_Ship_Purchase::Purchase_Check() {
    // Ignored while a message is open, while a confirmed purchase waits for the timer, or after
    // the ship was replaced. This prevents a second purchase.
    if (message_ || purchase_pending_ || replaced_) return;
    const TClass_Starting_Player_Ship* hull = Selected_Hull();
    const TShip* ship = Player_Ship();
    if (!hull || !ship) return;
    // The component count is passed so the check can test whether the new hull's hold takes them
    // all.
    const int components = static_cast<int>(Ship_Component_IDs(*ship, state_->Registry).size());
    // The question gets two buttons and the refusals get one; any result not listed shows no
    // message.
    switch (Check_Ship_Purchase(state_->Character.Credits, Current_Sell_Value(), hull->Ship_Buy_Credit_Value,
                                components)) {
        case TPurchase_Check::Ask:
            Show_Message("Purchase Question", kPurchase_Question, 2);
            break;
        case TPurchase_Check::Not_Enough_Credits:
            Show_Message("General Message", kPurchase_No_Credits, 1);
            break;
        case TPurchase_Check::Hold_Too_Small:
            Show_Message("General Message", kPurchase_Hold_Too_Small, 1);
            break;
    }
}

void TDC_Dlg_Ship_Purchase::Show_Message(const std::string& name, const std::string& text, int buttons) {
    // Purchase_Check's guard ensures only one message exists at a time.
    message_ = std::make_unique<TDC_Dlg_Message>(DirectX, Owner_Form);
    message_->Setup_Centered(name, true);
    message_->Set_Message(kPurchase_Caption, text, static_cast<std::uint8_t>(buttons), 2, 1);
    message_->Set_OnTop(true);
    message_->Set_Visible(true);
    Add_Child_Control(message_.get());
}

void TDC_Dlg_Ship_Purchase::Child_Killed(const std::string& name) {
    // Deaths of other children, or of a message already gone, are ignored.
    if (!message_ || message_->Name != name) return;
    // The answer is read before the message is freed. Only result 2 of the question confirms; any
    // other answer, or a one-button notice, just closes it.
    const bool confirmed = name == "Purchase Question" && message_->Get_Message_Result() == 2;
    message_->Set_Visible(false);
    message_.reset();
    // The replacement waits for the next On_Timer instead of running inside this kill
    // notification.
    if (confirmed) purchase_pending_ = true;
}

void TDC_Dlg_Ship_Purchase::On_Timer() {
    if (!purchase_pending_ || replaced_) return;
    purchase_pending_ = false;
    // replaced_ is set before Replace_Ship, so the purchase runs once even if building fails, and
    // the dialog closes either way.
    replaced_ = true;
    Replace_Ship();
    Close_With(TClosed_Result::Closed);
}

std::uint16_t TDC_Dlg_Ship_Purchase::Build_From_Campaign(const TClass_Starting_Player_Ship& hull,
                                                         const std::string& ship_name, double x, double y, double z,
                                                         std::vector<std::string>& errors) {
    const std::string mesh_file =
        paths_ ? paths_->Campaign_File_Path(state_->Campaign.Master_Space_Objects_XFile_Filename) : std::string();
    // A missing paths object, a failed mesh-class load, or a hull mesh name not in the list all
    // give one error and return 0 as failure.
    if (!paths_ || !Load_XFile_Classes(mesh_file) || !XFile_Class_List ||
        !Find_XFile_Class_By_Name(*XFile_Class_List, hull.Space_Object_XFile_Name)) {
        errors.push_back("Cannot locate Space Object XFile \"" + hull.Space_Object_XFile_Name + "\".");
        return 0;
    }
    return Build_Player_Ship(state_->Campaign, *paths_, hull, ship_name, *state_->Objects, x, y, z, errors);
}

void TDC_Dlg_Ship_Purchase::Replace_Ship() {
    const TClass_Starting_Player_Ship* hull = Selected_Hull();
    if (!state_ || !hull) return;
    std::vector<std::string> errors;
    // The builder prefers the injected Build_Ship and falls back to the campaign build.
    const TNew_Ship_Builder build = [this, hull](const std::string& name, double x, double y, double z,
                                                 std::vector<std::string>& lines) -> std::uint16_t {
        return Build_Ship ? Build_Ship(*hull, name, x, y, z, lines) : Build_From_Campaign(*hull, name, x, y, z, lines);
    };
    // The sell value is taken while the old ship is still the player's ship, before the
    // replacement swaps it out.
    new_ship_id_ = Replace_Player_Ship(*state_, build, hull->Ship_Buy_Credit_Value, Current_Sell_Value(), errors);
    // A ship ID of 0 means the build failed, so the errors are shown instead.
    if (new_ship_id_ != 0) {
        if (Ship_Replaced) Ship_Replaced(new_ship_id_);
    } else if (Show_Errors) {
        Show_Errors(errors);
    }
}

// Positions are offsets from Left and Top.
void TDC_Dlg_Ship_Purchase::On_Reposition() {
    list_->Setup_List("Category List", Left + 49, Top + 78, 206, 199);
    option_1_->Setup_Button("Opt Button 1", Left + 128, Top + 333);
    option_2_->Setup_Button("Opt Button 2", Left + 128, Top + 413);
    purchase_->Setup_Button("Button 2", Left + 48, Top + 690);
    close_->Setup_Button("Button 1", Left + 833, Top + 694);
}

void TDC_Dlg_Ship_Purchase::Draw() {
    Draw_Background();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    // Slot and arc positions below are offsets from this portrait corner.
    const int portrait_left = Left + kPortrait_Left, portrait_top = Top + kPortrait_Top;
    if (portrait_)
        if (const TWDirectDrawBasicSurface* picture = portrait_->DDBS())
            back->DrawSurface(portrait_left, portrait_top, *picture);
    const TComp_Config_Class* layout = Selected_Layout();
    // Slots need the first toggle and a layout; arcs also need the second toggle.
    const bool slots = option_1_->Get_Checked() && layout;
    const bool arcs = slots && option_2_->Get_Checked();
    if (slots && Interface_Blits) {
        for (int k = 1; k <= layout->Slot_Count(); ++k) {
            const int x = portrait_left + layout->X_Positions.Get_Item(k);
            const int y = portrait_top + layout->Y_Positions.Get_Item(k);
            // A slot with no colour entry uses box 0.
            const int box = k <= layout->Comp_Box_Color_Indexes.Count() ? layout->Comp_Box_Color_Indexes.Get_Item(k) : 0;
            Interface_Blits->Draw_Comp_Inv_Box(x, y, box);
        }
    }
    if (arcs && Interface_Blits) {
        for (int k = 1; k <= layout->Slot_Count(); ++k) {
            // Slots with a zero firing point or missing arc start or end are skipped. Each arc is
            // drawn 8 pixels in from the slot's corner.
            if (k > layout->Weapon_Firing_Points.Count() || layout->Weapon_Firing_Points.Get_Item(k) == 0) continue;
            if (k > layout->Weapon_Arc_Starts.Count() || k > layout->Weapon_Arc_Ends.Count()) continue;
            Interface_Blits->Draw_Weapon_Arc(portrait_left + layout->X_Positions.Get_Item(k) + 8,
                                             portrait_top + layout->Y_Positions.Get_Item(k) + 8,
                                             layout->Weapon_Arc_Starts.Get_Item(k), layout->Weapon_Arc_Ends.Get_Item(k));
        }
    }
    TCanvas& canvas = back->Canvas();
    if (slots) {
        Set_Font(canvas, 6);
        for (int k = 1; k <= layout->Slot_Count(); ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            // Labelling stops at the first slot that has no abbreviation.
            if (i >= layout->Comp_Type_Abbreviations.size()) break;
            Draw_Outlined_Text(canvas, portrait_left + layout->X_Positions.Get_Item(k) + 3,
                          portrait_top + layout->Y_Positions.Get_Item(k) - 1, layout->Comp_Type_Abbreviations[i]);
        }
    }
    Set_Font(canvas, 2);
    Draw_Text(canvas, Left + 49, Top + 31, section_name_);
    Set_Font(canvas, 6);
    // Figures are drawn in white.
    Set_Font_Color(canvas, Make_TColor(255, 255, 255));
    if (const TClass_Starting_Player_Ship* hull = Selected_Hull()) {
        Draw_Text(canvas, Left + 820, Top + 94, hull->Ship_Class_Name);
        Draw_Text(canvas, Left + 820, Top + 128, Format_Thousands(hull->Ship_Buy_Credit_Value));
        // Speed, turn rate and acceleration are shown multiplied by 1000 and rounded.
        Draw_Text(canvas, Left + 932, Top + 161, Whole(hull->Base_Maximum_Speed * 1000));
        Draw_Text(canvas, Left + 932, Top + 175, Whole(hull->Base_Turn_Rate * 1000));
        Draw_Text(canvas, Left + 932, Top + 189, Whole(hull->Base_Acceleration * 1000));
        Draw_Text(canvas, Left + 932, Top + 204, std::to_string(hull->Base_Crew_Compliment));
        Draw_Text(canvas, Left + 820, Top + 242, std::to_string(hull->Base_Hull_Tonnage) + "kT");
        Draw_Text(canvas, Left + 820, Top + 310, Format_Thousands(Current_Sell_Value()));
        // Lines are drawn while they start within 291 pixels of the top.
        Draw_Wrapped_Text(canvas, Left + 810, Top + 394, 157, 291 + Get_Text_Height(canvas, "Ag"),
                          hull->Short_Description, Get_Text_Height(canvas, "Ag"), false);
    }
    // Credits are drawn even when no hull is selected.
    if (state_) Draw_Text(canvas, Left + 820, Top + 346, Format_Thousands(state_->Character.Credits));
    // An empty offer shows this notice in place of the hull list.
    if (list_->Get_Item_Count() == 0) Draw_Text(canvas, Left + 456, Top + 54, "No ships available at this time.");
    // The DC taken by Canvas is released on every path that reaches the canvas.
    back->ReleaseCanvasDC();
}

}  // namespace vantorex
