/*
 * Runs the inventory dialog in one of three modes chosen by Setup_Inventory_Mode: the spacedock
 * store, jettisoning, or viewing the target's ship. After construction, that call picks the ship
 * and the mode's pictures and lays out the controls. Presses go in a fixed order to ship slots
 * (through the held component), cargo page tabs, panel tabs, store cells and jettison cells. Keys
 * set repair priorities or weapon banks on the slot under the mouse. Closing settles the store or
 * jettisons the queued cells and keeps the display options.
 */
#include "screens/dlg_inventory.h"

#include <cmath>
#include <cstdio>

#include "campaign/saved_game.h"
#include "engine/canvas.h"
#include "foundation/game_options.h"
#include "foundation/enumerations.h"
#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "foundation/virtual_keys.h"
#include "screens/component_popup.h"
#include "screens/held_component.h"
#include "screens/held_component_rules.h"
#include "screens/screen_names.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/space_object_list.h"
#include "ui/display_fonts.h"
#include "ui/interface_blits.h"
#include "ui/interface_sounds.h"
#include "ui/interface_surfaces.h"
#include "ui/scrolling_list.h"
#include "ui/screen_query.h"

namespace vantorex {

namespace {

constexpr int kDisplay_Inventory_Command = static_cast<int>(Key_Command::Display_Inventory);

// Formats with a fixed number of decimal places: Decimals(3.14159, 2) gives "3.14" and a places of
// 0 gives a whole number.
std::string Decimals(double value, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// Centres by half the measured width: a 40-pixel text asked for at x 100 starts at 80.
void Draw_Centred(TCanvas& canvas, int x, int y, const std::string& text) {
    Draw_Text(canvas, x - Get_Text_Width(canvas, text) / 2, y, text);
}

// Pictures are made with AutoStart off and filled later by Load_Interface_Picture; the destructor
// calls Stopped on each one.
std::unique_ptr<TWDirectDrawSurface> Picture_Surface(TComponent* owner) {
    auto surface = std::make_unique<TWDirectDrawSurface>(owner);
    surface->AutoStart = false;
    return surface;
}

}  // namespace

// Returns false for a slot outside 1 .. Slot_Count, one beyond the Slot_Mounts list, or one whose
// mount is 0. Otherwise the arcs come from the ship's firing point for that mount, and the
// position it also gives is discarded.
bool Slot_Weapon_Arc(const TShip& ship, int slot, std::uint16_t& arc_start, std::uint16_t& arc_end) {
    const TShip_Fields& f = ship.Fields();
    if (slot < 1 || slot > ship.Slot_Count() || static_cast<std::size_t>(slot) > f.Slot_Mounts.size()) return false;
    const std::uint16_t mount = f.Slot_Mounts[static_cast<std::size_t>(slot - 1)];
    if (mount == 0) return false;
    D3DVECTOR position{};
    return ship.Get_Firing_Point(mount, position, arc_start, arc_end);
}

TDC_Dlg_Inventory::TDC_Dlg_Inventory(TWDirectX* direct_x, TComponent* owner_form, bool at_spacedock,
                                     TGame_State* state, THeld_Component* hand)
    : TDC_Screen_Dialog(direct_x, owner_form), state_(state), hand_(hand), at_spacedock_(at_spacedock) {
    Play_Interface_Sound("Window Opened");
    background_ = Picture_Surface(owner_form);
    portrait_ = Picture_Surface(owner_form);
    options_panel_ = Picture_Surface(owner_form);
    close_ = std::make_unique<TDC_Text_Button>(direct_x, owner_form);
    close_->Name = "Button 1";
    close_->Set_Style(1);
    close_->Set_Frame(0);
    close_->Set_Caption("Close");
    close_->OnClick = [this](const std::string& name) { Button_Click(name); };
    close_->Set_Visible(true);
    Add_Child_Control(close_.get());
    for (int k = 1; k <= kDisplay_Options; ++k) {
        auto toggle = std::make_unique<TDC_Button_Toggle>(direct_x, owner_form);
        toggle->Name = "Opt Button " + std::to_string(k);
        toggle->Set_Style(3);
        toggle->Set_Toggle_Frames(2, 4);
        // Without game options, the first four toggles start checked and the rest start unchecked.
        const bool checked = Game_Options ? Game_Options->Inventory_Display_Options[static_cast<std::size_t>(k - 1)]
                                          : k <= 4;
        toggle->Set_Checked(checked);
        toggle->OnClick = [this](const std::string& name) { Display_Option_Click(name); };
        // The toggles stay hidden until On_Mouse_Down shows them for panel tab 2.
        toggle->Set_Visible(false);
        Add_Child_Control(toggle.get());
        toggles_[static_cast<std::size_t>(k - 1)] = std::move(toggle);
    }
}

TDC_Dlg_Inventory::~TDC_Dlg_Inventory() {
    Play_Interface_Sound("Window Closed");
    Component_Popup().Clear_Report();
    // Store prices are cleared only in the spacedock mode, the one mode that sets them.
    if (mode_ == kInventory_Mode_Spacedock) Component_Popup().Clear_Store_Prices();
    for (auto& toggle : toggles_) toggle.reset();
    close_.reset();
    repair_.reset();
    categories_.reset();
    background_->Stopped();
    portrait_->Stopped();
    options_panel_->Stopped();
}

void TDC_Dlg_Inventory::Setup_Inventory_Mode(int mode) {
    mode_ = mode;
    std::string background;
    TShip* player = nullptr;
    if (state_ && state_->Objects)
        player = dynamic_cast<TShip*>(state_->Objects->Find_By_ID(state_->Player_Ship_ID));
    switch (mode) {
        case kInventory_Mode_Spacedock:
            ship_ = player;
            if (Path_Settings) background = Path_Settings->Dlg_Inventory_Spacedock_Bitmap_Path();
            // The Repair button and the category list exist only in spacedock mode; On_Reposition
            // tests for them before using them.
            repair_ = std::make_unique<TDC_Text_Button>(DirectX, Owner_Form);
            repair_->Name = "Store Button 1";
            repair_->Set_Style(1);
            repair_->Set_Frame(0);
            repair_->Set_Caption("Repair");
            repair_->OnClick = [this](const std::string&) { Repair_Button_Click(); };
            repair_->Set_Visible(true);
            Add_Child_Control(repair_.get());
            categories_ = std::make_unique<TDC_List>(DirectX, Owner_Form);
            categories_->Name = "Category List";
            categories_->Set_List_Font(6);
            categories_->Set_Item_Height(12);
            categories_->Text_Offset_Y = kSmall_Row_Text_Offset_Y;
            categories_->Set_Arrows_Visible(false);
            categories_->OnSelect = [this](const std::string&, int index) { Category_Selected(index); };
            categories_->Set_Visible(true);
            Add_Child_Control(categories_.get());
            // Shields are recharged when the store opens, and again when it closes.
            if (ship_) ship_->Recharge_Shields();
            break;
        case kInventory_Mode_Jettison:
            ship_ = player;
            if (Path_Settings) background = Path_Settings->Dlg_Inventory_Jettison_Bitmap_Path();
            break;
        default:
            // Any mode other than spacedock or jettison becomes target mode and shows the ship the
            // player is targeting. Without a player ship, ship_ is not set here.
            mode_ = kInventory_Mode_Target;
            if (player && state_->Objects)
                ship_ = dynamic_cast<TShip*>(state_->Objects->Find_By_ID(player->Fields().Target_ID));
            if (Path_Settings) background = Path_Settings->Dlg_Inventory_Enemy_Bitmap_Path();
            break;
    }
    Load_Interface_Picture(*background_, background, DirectX);
    if (Path_Settings) {
        Load_Interface_Picture(*options_panel_, Path_Settings->Dlg_Inventory_Display_Opt_Bitmap_Path(), DirectX);
        // Class_Texts[5] names the ship's portrait picture; when it is empty, no portrait is
        // loaded.
        if (ship_ && !ship_->Fields().Class_Texts[5].empty())
            Load_Interface_Picture(*portrait_, Path_Settings->Portrait_Image_Path(ship_->Fields().Class_Texts[5]),
                                   DirectX);
    }
    if (state_) Component_Popup().Set_Registry(&state_->Registry);
    // Laid out only now, because the mode's optional controls did not exist before.
    On_Reposition();
}

std::uint16_t TDC_Dlg_Inventory::Jettison_Cell(int cell) const {
    // A cell outside 1 .. kJettison_Cells reads as empty (0) rather than indexing the array.
    return cell >= 1 && cell <= kJettison_Cells ? jettison_[static_cast<std::size_t>(cell - 1)] : 0;
}

TDisplay_Option_Flags TDC_Dlg_Inventory::Display_Options() const {
    TDisplay_Option_Flags flags{};
    for (int k = 0; k < kDisplay_Options; ++k) flags[static_cast<std::size_t>(k)] = toggles_[static_cast<std::size_t>(k)]->Get_Checked();
    return flags;
}

int TDC_Dlg_Inventory::Captain_Credits() const { return state_ ? state_->Character.Credits : 0; }

// Gives the mouse position relative to the dialog's top-left corner, the same frame the cell
// positions use.
void TDC_Dlg_Inventory::Mouse(int& x, int& y) const {
    UI_Mouse_Pos(x, y);
    x -= Left;
    y -= Top;
}

// ---- Controls

void TDC_Dlg_Inventory::On_Reposition() {
    // Every control sits at a fixed offset from the dialog's corner, so moving the dialog moves
    // them all.
    close_->Setup_Button("Button 1", Left + 833, Top + 694);
    if (repair_) repair_->Setup_Button("Store Button 1", Left + 48, Top + 696);
    if (categories_) categories_->Setup_List("Category List", Left + 49, Top + 76, 122, 216);
    for (int k = 1; k <= kDisplay_Options; ++k) {
        const TCell_Point at = Option_Toggle_Position(k);
        toggles_[static_cast<std::size_t>(k - 1)]->Setup_Button("Opt Button " + std::to_string(k), Left + at.X,
                                                                Top + at.Y);
    }
}

void TDC_Dlg_Inventory::Button_Click(const std::string& name) {
    if (name == "Button 1") Close_Inventory();
}

void TDC_Dlg_Inventory::Display_Option_Click(const std::string& name) {
    for (int k = 1; k <= kDisplay_Options; ++k) {
        if (name != "Opt Button " + std::to_string(k)) continue;
        TDisplay_Option_Flags flags = Display_Options();
        // The flags, holding every toggle's current state, go to Check_Display_Option with the
        // clicked option's state. Every toggle is then set from the flags as that call leaves
        // them.
        Check_Display_Option(flags, k, flags[static_cast<std::size_t>(k - 1)]);
        for (int i = 0; i < kDisplay_Options; ++i)
            toggles_[static_cast<std::size_t>(i)]->Set_Checked(flags[static_cast<std::size_t>(i)]);
    }
}

void TDC_Dlg_Inventory::Close_Inventory() {
    // Once closed, further calls do nothing, so Escape and Close cannot settle the store twice.
    if (closed_) return;
    // At the spacedock, closing is refused while installed tonnage is above hull capacity. The
    // dialog stays open and the player is told why when Show_Message is set.
    if (mode_ == kInventory_Mode_Spacedock && ship_ &&
        ship_->Fields().Installed_Tonnage > ship_->Fields().Hull_Tonnage_Capacity) {
        if (Show_Message) Show_Message("Tonnage Exceeded", "Your ship's total hull tonnage exceeds its capacity.");
        return;
    }
    if (mode_ == kInventory_Mode_Spacedock) {
        Settle_Store();
        Component_Popup().Clear_Store_Prices();
        if (ship_) ship_->Recharge_Shields();
    }
    if (mode_ == kInventory_Mode_Jettison) Jettison_All();
    // Display options are kept only in the two modes that show the player's own ship.
    if ((mode_ == kInventory_Mode_Spacedock || mode_ == kInventory_Mode_Jettison) && Game_Options)
        Game_Options->Inventory_Display_Options = Display_Options();
    closed_ = true;
    Close_With(TClosed_Result::Closed);
}

// ---- Presses

void TDC_Dlg_Inventory::On_Mouse_Down(TMouseButton button, TShiftState, int x, int y) {
    // While a box is open, presses on the dialog are ignored.
    if (Box_Open()) return;
    const int rx = x - Left, ry = y - Top;
    if (Slot_Press(button, rx, ry)) return;
    // A tab number of 0 means no tab was hit, so the press falls through to the next check.
    if (const int page = Cargo_Page_Tab_At(rx, ry)) {
        page_ = page;
        Play_Interface_Sound("Button Click");
        return;
    }
    if (const int tab = Panel_Tab_At(rx, ry)) {
        // Tab 2 shows the display options panel and its toggles; any other tab hides both.
        options_shown_ = tab == 2;
        for (auto& toggle : toggles_) toggle->Set_Visible(options_shown_);
        Play_Interface_Sound("Button Click");
        return;
    }
    const bool left = button == TMouseButton::Left;
    if (mode_ == kInventory_Mode_Spacedock && Store_Cell_Press(left, rx, ry)) return;
    if (mode_ == kInventory_Mode_Jettison && left && Jettison_Cell_Click(rx, ry)) return;
    // True for a press outside the dialog's rectangle in dialog coordinates, for example a
    // negative rx.
    const bool outside = rx < 0 || ry < 0 || rx >= Width || ry >= Height;
    // In jettison mode, a press outside the dialog while holding a component drops it into the
    // first empty jettison cell.
    if (mode_ == kInventory_Mode_Jettison && hand_ && hand_->Is_Holding() && outside)
        Put_In_First_Empty_Jettison_Cell();
}

bool TDC_Dlg_Inventory::Slot_Press(TMouseButton button, int x, int y) {
    if (!ship_) return false;
    const TShip_Fields& f = ship_->Fields();
    const int slot = Slot_At(f.Slot_Columns, f.Slot_Rows, page_, x, y);
    if (slot < 1) return false;
    // In target mode, or without a hand, a press on a slot is consumed but changes nothing.
    if (mode_ == kInventory_Mode_Target || !hand_) return true;
    // At the spacedock, a right press sells what is in the slot instead of handling the hand.
    if (at_spacedock_ && button == TMouseButton::Right) {
        Store_Sell_Slot(slot);
        return true;
    }
    int reason = kHand_Reason_None;
    DisplayInv_Slot_Click(*hand_, button == TMouseButton::Right ? THand_Press::Right : THand_Press::Left, slot,
                          reason, at_spacedock_, ship_);
    // Of the reasons the hand can give, only these two are shown to the player as a message.
    if (reason == kHand_Reason_Spacedock_Only || reason == kHand_Reason_Vehicle_Type) message_.Show(reason);
    return true;
}

bool TDC_Dlg_Inventory::Jettison_Cell_Click(int x, int y) {
    const int cell = Jettison_Cell_At(x, y);
    if (cell == 0 || !hand_) return false;
    std::uint16_t& held_in_cell = jettison_[static_cast<std::size_t>(cell - 1)];
    // When holding, the held component goes into the cell and whatever was there comes back into
    // the hand, a swap. With an empty hand, the cell's component is picked up. Any press on a cell
    // returns true, even an empty cell with an empty hand.
    const std::uint16_t was = held_in_cell;
    if (hand_->Is_Holding()) {
        held_in_cell = hand_->Take();
        Play_Interface_Sound("Put Down Item In Inventory");
        if (was != 0) {
            hand_->Hold(was);
            Play_Interface_Sound("Pick Up Item From Inventory");
        }
    } else if (was != 0) {
        hand_->Hold(was);
        held_in_cell = 0;
        Play_Interface_Sound("Pick Up Item From Inventory");
    }
    return true;
}

void TDC_Dlg_Inventory::Put_In_First_Empty_Jettison_Cell() {
    // When every cell is full, the component stays in the hand.
    for (std::uint16_t& cell : jettison_) {
        if (cell != 0) continue;
        cell = hand_->Take();
        Play_Interface_Sound("Put Down Item In Inventory");
        return;
    }
}

void TDC_Dlg_Inventory::Jettison_All() {
    for (std::uint16_t& cell : jettison_) {
        if (cell == 0) continue;
        // A pod the system has no room for leaves the component in the
        // hold rather than nowhere.
        if (ship_ && !Drop_Component_Behind_Ship(cell, *ship_, 2) && !ship_->Add_To_Cargo(cell) && hand_ &&
            !hand_->Is_Holding())
            hand_->Hold(cell);
        cell = 0;
    }
}

// ---- Keys

bool TDC_Dlg_Inventory::On_Key_Down(std::uint16_t& key, TShiftState shift) {
    // With Ctrl held, 1000 is added to the key to compare it with bindings: Ctrl with key code 65
    // becomes 1065.
    const std::int32_t value = (shift & ssCtrl) ? 1000 + key : key;
    // A command never counts as bound while Key_Binding is unset.
    const auto bound = [this, value](int command) { return Key_Binding && Key_Binding(command) == value; };
    if (key == VK_ESCAPE || bound(kDisplay_Inventory_Command)) {
        Close_Inventory();
        return true;
    }
    int x = 0, y = 0;
    Mouse(x, y);
    // Past the close keys, a key acts only while the mouse is over the slot key area.
    if (!In_Slot_Key_Area(x, y)) return false;
    // toggles_[8] is display option 9, repair priorities. While it is checked, digits 1 to 9 set
    // the priority under the mouse and any other key is passed on.
    if (toggles_[8]->Get_Checked()) {
        if (key < '1' || key > '9') return false;
        Set_Repair_Priority_At_Mouse(key - '0');
        return true;
    }
    // Key commands 1 to 4 stand for the weapon banks; the first bank whose command is bound to
    // this key wins.
    for (int bank = 1; bank <= 4; ++bank) {
        if (!bound(bank)) continue;
        Assign_Weapon_Bank_At_Mouse(bank);
        return true;
    }
    return false;
}

void TDC_Dlg_Inventory::For_Each_Component_At_Mouse(
    const std::function<void(int slot, TShip_Component& component)>& visit) {
    // Nothing is visited in target mode, since the target's ship is only looked at.
    if (!ship_ || !state_ || mode_ == kInventory_Mode_Target) return;
    int x = 0, y = 0;
    Mouse(x, y);
    const TShip_Fields& f = ship_->Fields();
    for (int slot = 1; slot <= ship_->Slot_Count(); ++slot) {
        const auto at = static_cast<std::size_t>(slot - 1);
        // Visits every slot whose cell contains the mouse and which holds a component.
        if (!Cell_Contains(Ship_Slot_Position(f.Slot_Columns[at], f.Slot_Rows[at]), x, y)) continue;
        if (TShip_Component* c = ship_->Inventory().Get_Component_In_Slot(state_->Registry, slot)) visit(slot, *c);
    }
}

void TDC_Dlg_Inventory::Set_Repair_Priority_At_Mouse(int priority) {
    For_Each_Component_At_Mouse([priority](int, TShip_Component& component) {
        component.Set_Repair_Priority(static_cast<std::uint8_t>(priority));
    });
}

void TDC_Dlg_Inventory::Assign_Weapon_Bank_At_Mouse(int bank) {
    For_Each_Component_At_Mouse([this, bank](int slot, TShip_Component& component) {
        // Only weapons, meaning a Weapon_Type above 0, are given a bank.
        if (component.Weapon_Type > 0) ship_->Inventory().Set_Slot_Weapon_Bank(slot, static_cast<std::uint16_t>(bank));
    });
}

void TDC_Dlg_Inventory::On_Timer() {
    // Without a Clock, now equals the last tick, so no time passes for the message.
    const std::uint64_t now = Clock ? Clock() : last_tick_;
    // The first tick only records the time, so the message does not count the time before the
    // dialog opened.
    if (last_tick_ == 0) {
        last_tick_ = now;
        return;
    }
    // Elapsed time is capped at 1 << 20 (1048576) and is 0 when the clock has gone backwards.
    const int elapsed = now > last_tick_ ? static_cast<int>(std::min<std::uint64_t>(now - last_tick_, 1u << 20)) : 0;
    last_tick_ = now;
    message_.Tick(elapsed);
}

// ---- Repairs

void TDC_Dlg_Inventory::Repair_Button_Click() {
    if (!ship_ || !state_ || mode_ != kInventory_Mode_Spacedock) return;
    // The quotes are kept, because Do_Repairs charges from them after the options box closes.
    quotes_ = Quote_Repairs(*ship_, Captain_Credits(), Repair_Store());
    if (!Open_Repair_Options) return;
    // The box is marked open before the call; a false return from Open_Repair_Options clears the
    // mark again.
    repair_box_open_ = true;
    if (!Open_Repair_Options(quotes_)) repair_box_open_ = false;
}

void TDC_Dlg_Inventory::Repair_Options_Closed(bool internal, bool cargo) {
    repair_box_open_ = false;
    // Repairs are done only when at least one of the two kinds was chosen.
    if (internal || cargo) Do_Repairs(internal, cargo);
}

void TDC_Dlg_Inventory::Do_Repairs(bool internal, bool cargo) {
    if (!ship_ || !state_) return;
    const std::string text =
        vantorex::Do_Repairs(*ship_, state_->Character, Repair_Store(), quotes_, internal, cargo);
    // An empty result text shows no message.
    if (!text.empty() && Show_Message) Show_Message("Repair All", text);
}

// ---- Drawing

void TDC_Dlg_Inventory::Draw() {
    // The popup is chosen whether or not this frame can be drawn: it is
    // drawn over everything, after the screen.
    Report_Under_Mouse();
    TWDirectDrawBasicSurface* back = Back_Buffer();
    if (!back || !back->Active()) return;
    // The drawing order is background, then the portrait at (173, 35), then the options panel at
    // (721, 51) when shown, then slots, cells and figures on top.
    if (const TWDirectDrawBasicSurface* picture = background_->DDBS()) back->DrawSurface(Left, Top, *picture);
    if (const TWDirectDrawBasicSurface* picture = portrait_->DDBS()) back->DrawSurface(Left + 173, Top + 35, *picture);
    if (options_shown_)
        if (const TWDirectDrawBasicSurface* picture = options_panel_->DDBS())
            back->DrawSurface(Left + 721, Top + 51, *picture);
    Draw_Slots(*back);
    Draw_Cells(*back);
    Draw_Statistics(*back);
}

void TDC_Dlg_Inventory::Draw_Slots(TWDirectDrawBasicSurface& back) {
    if (!ship_ || !state_) return;
    const TShip_Fields& f = ship_->Fields();
    const TDisplay_Option_Flags options = Display_Options();
    // When any of options 5 to 9 (indices 4 to 8) is on, empty slots drop their kind label to
    // leave room for figures.
    const bool figures = options[4] || options[5] || options[6] || options[7] || options[8];
    if (Interface_Blits)
        for (int slot = 1; slot <= ship_->Slot_Count(); ++slot) {
            const auto at = static_cast<std::size_t>(slot - 1);
            // Slot_Lists[1] holds each slot's kind, and the display options can hide slots of a
            // kind.
            if (!Slot_Kind_Shown(f.Slot_Lists[1][at], options)) continue;
            const TCell_Point cell = Ship_Slot_Position(f.Slot_Columns[at], f.Slot_Rows[at]);
            // A slot beyond the box list is drawn with box 0.
            const int box = at < f.Slot_Byte_Lists[0].size() ? f.Slot_Byte_Lists[0][at] : 0;
            Interface_Blits->Draw_Comp_Inv_Box(Left + cell.X, Top + cell.Y, box);
            const TShip_Component* c = ship_->Inventory().Get_Component_In_Slot(state_->Registry, slot);
            // With option index 6 (weapon arcs) on, component pictures are left out so the arcs
            // drawn in Draw_Cells stand alone.
            if (c && !options[6])
                Interface_Blits->Draw_Component_Picture(c->Picture_Index, Left + cell.X + 1, Top + cell.Y + 1, false, 0);
        }
    TCanvas& canvas = back.Canvas();
    Set_Font(canvas, 6);
    for (int slot = 1; slot <= ship_->Slot_Count(); ++slot) {
        const auto at = static_cast<std::size_t>(slot - 1);
        if (!Slot_Kind_Shown(f.Slot_Lists[1][at], options)) continue;
        const TCell_Point cell = Ship_Slot_Position(f.Slot_Columns[at], f.Slot_Rows[at]);
        const int x = Left + cell.X, y = Top + cell.Y;
        const TShip_Component* c = ship_->Inventory().Get_Component_In_Slot(state_->Registry, slot);
        if (!c) {
            if (!figures) Draw_Outlined_Text(canvas, x + 3, y - 1, f.Slot_Lists[1][at]);
            continue;
        }
        // Later options overwrite earlier ones: with tonnage and damage both on, damage is shown,
        // and a repair priority of 1 or more beats every other figure.
        std::string figure;
        if (options[4]) figure = std::to_string(c->Tonnage_Space) + "kT";
        if (options[5]) figure = c->Get_Damage_Text();
        if (options[7] && c->Get_Energy_Per_Second() > 0) figure = Decimals(c->Get_Energy_Per_Second(), 1);
        if (options[8] && c->Repair_Priority >= 1) figure = std::to_string(c->Repair_Priority);
        if (!figure.empty()) {
            // Figures are right-aligned to the cell's edge at kInventory_Cell pixels.
            Draw_Outlined_Text(canvas, x + kInventory_Cell - Get_Text_Width(canvas, figure), y, figure);
            continue;
        }
        // The weapon bank number appears only when no figure was drawn, in the cell's bottom-right
        // corner.
        const int bank = ship_->Inventory().Get_Slot_Weapon_Bank(slot);
        if (bank >= 1 && bank <= 4) {
            const std::string text = std::to_string(bank);
            Draw_Outlined_Text(canvas, x + kInventory_Cell - Get_Text_Width(canvas, text),
                          y + kInventory_Cell - Get_Text_Height(canvas, text) + 2, text);
        }
    }
    back.ReleaseCanvasDC();
}

void TDC_Dlg_Inventory::Draw_Cells(TWDirectDrawBasicSurface&) {
    if (!Interface_Blits) return;
    TInterface_Blits& blits = *Interface_Blits;
    if (ship_ && state_) {
        const TShip_Fields& f = ship_->Fields();
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column) {
                // The page's 36 cells are mapped to inventory slots by Cargo_Cell_Slot, which is
                // given the slot count and the page.
                const int slot = Cargo_Cell_Slot(ship_->Slot_Count(), page_, row, column);
                const TShip_Component* c = ship_->Inventory().Get_Component_In_Slot(state_->Registry, slot);
                const TCell_Point cell = Cargo_Cell_Position(row, column);
                if (c) blits.Draw_Component_Picture(c->Picture_Index, Left + cell.X, Top + cell.Y, false, 0);
            }
        if (Display_Options()[6])
            for (int slot = 1; slot <= ship_->Slot_Count(); ++slot) {
                std::uint16_t arc_start = 0, arc_end = 0;
                if (!Slot_Weapon_Arc(*ship_, slot, arc_start, arc_end)) continue;
                const auto at = static_cast<std::size_t>(slot - 1);
                const TCell_Point cell = Ship_Slot_Position(f.Slot_Columns[at], f.Slot_Rows[at]);
                // Each arc is centred 8 pixels into its slot cell.
                blits.Draw_Weapon_Arc(Left + cell.X + 8, Top + cell.Y + 8, arc_start, arc_end);
            }
    }
    const TCell_Point marker = Cargo_Page_Marker(page_);
    blits.Draw_Tab_Highlight(Left + marker.X, Top + marker.Y);
    if (mode_ == kInventory_Mode_Spacedock) Draw_Store_Cells();
    if (mode_ == kInventory_Mode_Jettison && state_)
        for (int i = 1; i <= kJettison_Cells; ++i) {
            // A cell with ID 0 draws nothing, whatever the registry returns for it.
            const TShip_Component* c = state_->Registry.Get_Ship_Component(Jettison_Cell(i));
            const TCell_Point cell = Jettison_Cell_Position(i);
            if (c && Jettison_Cell(i) != 0)
                blits.Draw_Component_Picture(c->Picture_Index, Left + cell.X, Top + cell.Y, false, 0);
        }
}

void TDC_Dlg_Inventory::Draw_Statistics(TWDirectDrawBasicSurface& back) {
    TCanvas& canvas = back.Canvas();
    Set_Font(canvas, 2);
    if (mode_ == kInventory_Mode_Spacedock) Draw_Text(canvas, Left + 49, Top + 31, Store_Title());
    if (mode_ == kInventory_Mode_Target && ship_) Draw_Text(canvas, Left + 49, Top + 31, ship_->Get_Ship_Name());
    Set_Font(canvas, 6);
    const TColor white = Make_TColor(255, 255, 255), red = Make_TColor(255, 0, 0);
    const bool own_ship = mode_ == kInventory_Mode_Spacedock || mode_ == kInventory_Mode_Jettison;
    // The ship's figures are drawn only while the options panel is hidden.
    if (ship_ && !options_shown_) {
        const TShip_Fields& f = ship_->Fields();
        const int x = Left + 888;
        Set_Font_Color(canvas, white);
        const std::int32_t tonnages[5] = {f.Armor_Tonnage, f.Shield_Tonnage, f.Weapon_Tonnage, f.Engine_Tonnage,
                                          f.Other_Tonnage};
        for (int i = 0; i < 5; ++i) Draw_Text(canvas, x, Top + 91 + 14 * i, std::to_string(tonnages[i]));
        if (own_ship) {
            // The tonnage line turns red when above capacity, and the colour goes back to white
            // right after it.
            if (f.Installed_Tonnage > f.Hull_Tonnage_Capacity) Set_Font_Color(canvas, red);
            Draw_Text(canvas, x, Top + 163,
                      std::to_string(f.Installed_Tonnage) + " / " + std::to_string(f.Hull_Tonnage_Capacity));
            Set_Font_Color(canvas, white);
        }
        // The four shield and armour values are centred at fixed points: indices 0 and 2 share x
        // 919, index 1 is at 941 and index 3 at 896.
        const int centres[4] = {919, 941, 919, 896};
        const int shield_y[4] = {185, 195, 205, 195};
        const int armor_y[4] = {224, 234, 244, 234};
        for (int i = 0; i < 4; ++i) {
            Draw_Centred(canvas, Left + centres[i], Top + shield_y[i], std::to_string(f.Max_Shields[static_cast<std::size_t>(i)]));
            Draw_Centred(canvas, Left + centres[i], Top + armor_y[i], std::to_string(f.Max_Armor[static_cast<std::size_t>(i)]));
        }
        Draw_Text(canvas, x, Top + 269, std::to_string(f.Max_Hull));
        Draw_Text(canvas, x, Top + 292,
                  Decimals(f.Energy_Use, 2) + " / " + Decimals(f.Energy_Regeneration, 2));
        const double motion[3] = {f.Max_Speed, f.Turn_Rate, f.Acceleration};
        // Motion figures are multiplied by 1000 and shown with no decimals: 0.25 shows as "250".
        for (int i = 0; i < 3; ++i) Draw_Text(canvas, x, Top + 319 + 14 * i, Decimals(motion[i] * 1000, 0));
        // Credits are shown only for the player's own ship.
        if (own_ship) Draw_Text(canvas, x, Top + 372, Format_Thousands(Captain_Credits()));
    }
    if (ship_ && own_ship) {
        const TShip_Fields& f = ship_->Fields();
        Set_Font_Color(canvas, f.Cargo_Tonnage_Used > f.Cargo_Tonnage_Capacity ? red : white);
        Draw_Centred(canvas, Left + 888, Top + 396,
                     std::to_string(f.Cargo_Tonnage_Used) + " / " + std::to_string(f.Cargo_Tonnage_Capacity));
    }
    if (message_.Level() > 0) {
        const auto level = static_cast<std::uint8_t>(message_.Level());
        // The message is drawn yellow at its level, so it dims as the level falls and disappears
        // at 0.
        Set_Font_Color(canvas, Make_TColor(level, level, 0));
        Draw_Centred(canvas, Left + 445, Top + 726, message_.Text());
    }
    back.ReleaseCanvasDC();
}

void TDC_Dlg_Inventory::Report_Under_Mouse() {
    TComponent_Popup& popup = Component_Popup();
    // The report is cleared every frame, so nothing stays shown while a box is open, while the
    // hand holds something, or away from any component.
    popup.Clear_Report();
    if (!state_ || Box_Open() || (hand_ && hand_->Is_Holding())) return;
    popup.Set_Registry(&state_->Registry);
    int x = 0, y = 0;
    Mouse(x, y);
    std::uint16_t id = 0;
    TCell_Point at{};
    bool store_cell = false;
    if (ship_) {
        const TShip_Fields& f = ship_->Fields();
        const TDisplay_Option_Flags options = Display_Options();
        // While weapon arcs are shown, ship slots give no report.
        if (!options[6])
            for (int slot = 1; slot <= ship_->Slot_Count(); ++slot) {
                const auto i = static_cast<std::size_t>(slot - 1);
                if (!Slot_Kind_Shown(f.Slot_Lists[1][i], options)) continue;
                const TCell_Point cell = Ship_Slot_Position(f.Slot_Columns[i], f.Slot_Rows[i]);
                if (!Cell_Contains(cell, x, y)) continue;
                // Later matches replace earlier ones: a cargo cell beats a slot, a jettison cell
                // beats both, and store stock comes last.
                if (const TShip_Component* c = ship_->Inventory().Get_Component_In_Slot(state_->Registry, slot))
                    id = c->ID, at = cell;
            }
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column) {
                const TCell_Point cell = Cargo_Cell_Position(row, column);
                if (!Cell_Contains(cell, x, y)) continue;
                const int slot = Cargo_Cell_Slot(ship_->Slot_Count(), page_, row, column);
                if (const TShip_Component* c = ship_->Inventory().Get_Component_In_Slot(state_->Registry, slot))
                    id = c->ID, at = cell;
            }
    }
    if (mode_ == kInventory_Mode_Jettison)
        if (const int cell = Jettison_Cell_At(x, y); cell != 0 && Jettison_Cell(cell) != 0)
            id = Jettison_Cell(cell), at = Jettison_Cell_Position(cell);
    if (mode_ == kInventory_Mode_Spacedock)
        if (const std::uint16_t stock = Store_Stock_At(x, y, at); stock != 0) id = stock, store_cell = true;
    if (id == 0) return;
    // Whether the store report is used depends on at_spacedock_, not on the mode.
    if (at_spacedock_)
        popup.Set_Report_Store_Component(id, Left + at.X, Top + at.Y, store_cell);
    else
        popup.Set_Report_Component(id, Left + at.X, Top + at.Y);
}

}  // namespace vantorex
