#pragma once
// "Dlg Inventory": the full-screen outfitting screen. It shows one ship's
// slots and hold, and the player moves components about with the hand. It
// runs in one of three modes:
//   1 at a spacedock: the player's ship beside the store; installed slots
//     may change, right-clicks sell, repairs can be bought;
//   2 in flight: the player's ship beside 45 jettison cells, whose contents
//     float out into space when the screen closes;
//   3 a target's inventory, shown and never changed.
// The labels of the statistics panel and of the display options are in the
// background pictures; only values are drawn.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "screens/dlg_inventory_layout.h"
#include "screens/dlg_repair_options.h"
#include "screens/dlg_screen_dialog.h"

namespace vantorex {

struct TGame_State;
class THeld_Component;
class TShip_Component;
class TShip;
class TStore_Info;
class TDC_List;

inline constexpr int kInventory_Mode_Spacedock = 1;
inline constexpr int kInventory_Mode_Jettison = 2;
inline constexpr int kInventory_Mode_Target = 3;

// The arc shown on an installed slot with the weapon arcs option: the arc of
// the ship's firing point the slot fires from, the one its shots keep to.
// False when the slot has no firing point.
bool Slot_Weapon_Arc(const TShip& ship, int slot, std::uint16_t& arc_start, std::uint16_t& arc_end);

class TDC_Dlg_Inventory : public TDC_Screen_Dialog {
public:
    // `state` and `hand` may be null (no game): the pictures and "Close".
    TDC_Dlg_Inventory(TWDirectX* direct_x, TComponent* owner_form, bool at_spacedock, TGame_State* state,
                      THeld_Component* hand);
    ~TDC_Dlg_Inventory() override;

    // Chooses the ship, the background and, at a spacedock, the store's
    // controls; the ship's shields are recharged there.
    void Setup_Inventory_Mode(int mode);
    // At a spacedock: the store of the planet's section (right after the
    // mode). Without a store the left panel stays empty.
    void Load_Store(TStore_Info* store, std::uint16_t planet_id, const std::string& site_name,
                    const std::string& site_key, std::uint8_t site_type);
    bool Is_Spacedock() const { return mode_ == kInventory_Mode_Spacedock; }
    // The store's category list; null away from a spacedock.
    TDC_List* Category_List() { return categories_.get(); }

    int Get_Width() override { return kInventory_Width; }
    int Get_Height() override { return kInventory_Height; }
    void On_Mouse_Down(TMouseButton button, TShiftState shift, int x, int y) override;
    void On_Mouse_Move(TShiftState, int, int) override {}
    void On_Mouse_Up(TMouseButton, TShiftState, int, int, bool) override {}
    bool On_Key_Down(std::uint16_t& key, TShiftState shift) override;
    void Draw() override;
    void On_Reposition() override;
    void On_Timer() override;

    // Close (the button, Escape or the inventory key). At a spacedock an
    // overloaded hull keeps the screen open with "Tonnage Exceeded".
    void Close_Inventory();
    // What the repair options box chose (nothing when it was cancelled).
    void Repair_Options_Closed(bool internal, bool cargo);
    void Repair_Button_Click();

    // ---- What the screen shows (and the tests read).
    int Mode() const { return mode_; }
    TShip* Ship() const { return ship_; }
    int Cargo_Page() const { return page_; }
    bool Options_Shown() const { return options_shown_; }
    bool Closed() const { return closed_; }
    std::uint16_t Jettison_Cell(int cell) const;
    const TInventory_Message& Message() const { return message_; }
    TDisplay_Option_Flags Display_Options() const;
    TDC_Button_Toggle& Option_Button(int k) { return *toggles_.at(static_cast<std::size_t>(k - 1)); }
    const TRepair_Quotes& Repair_Quotes() const { return quotes_; }

    // ---- What the screen asks of its owner.
    // A message box over the screen (one button).
    std::function<void(const std::string& caption, const std::string& text)> Show_Message;
    // Whether a message box is open over the screen: it then takes no
    // press and shows no popup.
    std::function<bool()> Message_Open;
    // The repair options box with the quotes; its choice comes back through
    // Repair_Options_Closed. False when the box did not open.
    std::function<bool(const TRepair_Quotes& quotes)> Open_Repair_Options;
    // The system clock in milliseconds (the fading message runs on it).
    std::function<std::uint64_t()> Clock;
    // The key bound to a command (Fire Weapon Bank 1 .. 4 are 1 .. 4,
    // Display Inventory 24); -1 unbound.
    std::function<std::int32_t(int command)> Key_Binding;

private:
    void Button_Click(const std::string& name);
    void Display_Option_Click(const std::string& name);
    bool Slot_Press(TMouseButton button, int x, int y);
    bool Jettison_Cell_Click(int x, int y);
    void Jettison_All();
    void Put_In_First_Empty_Jettison_Cell();
    void Set_Repair_Priority_At_Mouse(int priority);
    void Assign_Weapon_Bank_At_Mouse(int bank);
    // Every component of the ship's own slots under the mouse, with its slot;
    // none while an enemy's ship is shown.
    void For_Each_Component_At_Mouse(const std::function<void(int slot, TShip_Component& component)>& visit);
    void Do_Repairs(bool internal, bool cargo);
    int Captain_Credits() const;
    void Mouse(int& x, int& y) const;

    // The store's side (dlg_inventory_store.cpp); nothing without a store.
    void Category_Selected(int index);
    bool Store_Cell_Press(bool left, int x, int y);
    void Store_Sell_Slot(int slot);
    void Settle_Store();
    // The store whose repair prices apply (the game's one store).
    const TStore_Info& Repair_Store() const;
    void Draw_Store_Cells();
    std::string Store_Title() const;
    // The stock in the store cell under the point, with the cell's corner.
    std::uint16_t Store_Stock_At(int x, int y, TCell_Point& cell) const;

    void Draw_Slots(TWDirectDrawBasicSurface& back);
    void Draw_Cells(TWDirectDrawBasicSurface& back);
    void Draw_Statistics(TWDirectDrawBasicSurface& back);
    void Report_Under_Mouse();
    bool Box_Open() const { return repair_box_open_ || (Message_Open && Message_Open()); }

    TGame_State* state_;
    THeld_Component* hand_;
    TStore_Info* store_ = nullptr;
    std::unique_ptr<TWDirectDrawSurface> background_;
    std::unique_ptr<TWDirectDrawSurface> portrait_;
    std::unique_ptr<TWDirectDrawSurface> options_panel_;
    int mode_ = 0;
    std::unique_ptr<TDC_Text_Button> close_;
    std::unique_ptr<TDC_Text_Button> repair_;
    std::array<std::unique_ptr<TDC_Button_Toggle>, kDisplay_Options> toggles_;
    std::unique_ptr<TDC_List> categories_;
    int page_ = 1;
    bool closed_ = false;
    TShip* ship_ = nullptr;
    bool at_spacedock_;
    std::array<std::uint16_t, kJettison_Cells> jettison_{};
    TInventory_Message message_;
    std::uint64_t last_tick_ = 0;
    TRepair_Quotes quotes_;
    bool options_shown_ = false;
    bool repair_box_open_ = false;
};

}  // namespace vantorex
