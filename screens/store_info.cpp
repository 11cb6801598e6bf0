/*
 * Runs a store visit: it picks the store class for the site, sorts the store's groups into
 * categories, stocks a grid of cells for each category, prices components and handles the presses
 * that buy and sell them. Load_Store starts each entry. A visit equal to the last one keeps its
 * percentages and rebuilds its stock from the class names and levels remembered in each cell,
 * while any other visit rolls both anew. Stock components live in the game's registry only while
 * the store is open: Settle_On_Close releases them and keeps the cells' names and levels for a
 * return. All of this state sits in the one instance Store_Info returns.
 */
#include "screens/store_info.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "campaign/saved_game.h"
#include "database/comp_classes.h"
#include "database/store_classes.h"
#include "foundation/error_reports.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "foundation/path_settings.h"
#include "foundation/text.h"
#include "screens/held_component.h"
#include "space/make_component.h"
#include "space/ship.h"
#include "ui/interface_sounds.h"

namespace vantorex {

namespace {

// Returned for cells out of range, so the class-name getter can always hand back a reference.
const std::string kNo_Class_Name;

TShip* Player_Ship(TGame_State& state) {
    // Null when there are no objects or when the player's ID does not name a ship.
    if (!state.Objects) return nullptr;
    return dynamic_cast<TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
}

bool Less_Ignoring_Case(const std::string& a, const std::string& b) { return Lower_Case(a) < Lower_Case(b); }

// The stores file of the campaign, read when it is not the one in memory.
void Ensure_Store_Classes(const TCampaign& campaign) {
    // With no path settings or no stores file, the store classes already in memory are used as
    // they are.
    if (!Path_Settings || campaign.Stores_Filename.empty()) return;
    const std::string path = Path_Settings->Campaign_File_Path(campaign.Stores_Filename);
    // The file is read again only when nothing is loaded or a different file was loaded.
    if (Store_Class_Count() > 0 && Store_Class_File_Name == path) return;
    Load_Store_Classes(path);
}

// The campaign's component classes; false (with the errors shown) when they
// cannot be loaded.
bool Ensure_Component_Classes(const TCampaign& campaign) {
    // With no file to load, success means some component classes are already in memory.
    if (!Path_Settings || campaign.Components_Filename.empty()) return Comp_Class_List != nullptr;
    const std::string path = Path_Settings->Campaign_File_Path(campaign.Components_Filename);
    std::vector<std::string> errors;
    if (Load_Comp_Classes(path, &errors, campaign.Weapon_Scaling_Factor)) return true;
    // False is returned even when no errors were listed; the list is shown only when it is not
    // empty.
    if (!errors.empty()) Display_Error_List(errors, "Errors loading store: ", path);
    return false;
}

}  // namespace

// Cells run in rows of three, counting from 1: cell 5 is column 1, row 1 (both counted from 0), so
// it sits one pitch right of and one pitch below cell 1.
int Store_Cell_X(int cell) { return kStore_Cell_Left + kStore_Cell_Pitch * ((cell - 1) % 3); }
int Store_Cell_Y(int cell) { return kStore_Cell_Top + kStore_Cell_Pitch * ((cell - 1) / 3); }

int Store_Cell_At(int x, int y) {
    for (int cell = 1; cell <= kStore_Cells; ++cell) {
        const int left = Store_Cell_X(cell);
        const int top = Store_Cell_Y(cell);
        // Edges count as inside; the first cell in number order that contains the point wins, and
        // 0 means none does.
        if (x >= left && x <= left + kStore_Cell_Size && y >= top && y <= top + kStore_Cell_Size) return cell;
    }
    return 0;
}

std::int32_t Round_Half_Even(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<std::int32_t>(std::clamp(whole, low, high));
}

void Apply_Negotiation(int negotiation, int& buy_percentage, int& sell_percentage) {
    const int a = (negotiation - 100) / 2;  // C++ division truncates toward zero
    // Only a negotiation of 102 or more changes anything. With a = 10, a buy of 110 drops to 100
    // but no lower, and a buy already at or under 100 is left alone; a sell of 80 rises to 90, a
    // sell of 95 stops at 100, and a sell at or over 100 is left alone.
    if (a < 1) return;
    buy_percentage = std::max(buy_percentage - a, std::min(buy_percentage, 100));
    sell_percentage = std::min(sell_percentage + a, std::max(sell_percentage, 100));
}

std::string Store_Result_Message(TStore_Result result) {
    // Only a refusal has a message; every other result gives an empty text.
    return result == TStore_Result::Refused ? "Cannot Place Component" : std::string();
}

// ---- Visiting.

void TStore_Info::Load_Store(TGame_State& state, std::uint16_t planet_id, const std::string& site_name,
                             const std::string& site_key, std::uint8_t site_type) {
    TCampaign& campaign = state.Campaign;
    // The visit is keyed by the site's name, type and key, the current system and the planet's
    // displayed name; a planet ID that is not found leaves that name empty.
    TStore_Visit key;
    key.Site_Name = site_name;
    key.Site_Type = site_type;
    key.Site_Key = site_key;
    key.System_Name = campaign.Current_Location.Map_Name;
    if (state.Objects)
        if (const TSpace_Object* planet = state.Objects->Find_By_ID(planet_id)) key.Planet_Name = planet->Displayed_Name();
    // A new visit is remembered at once, so the next entry compares against it.
    const bool new_visit = !(key == visit_);
    if (new_visit) visit_ = key;

    // The site-entry event is raised on every entry, whether the visit is new or not, and before
    // it is known whether the site has a store.
    campaign.Events.Event_Player_Enters_Site_Center(site_key, key.System_Name, key.Planet_Name);

    Ensure_Store_Classes(campaign);
    store_class_index_ = 0;
    // The last store class whose name matches the site key exactly, letter case included, is used;
    // 0 means the site has no store.
    for (int i = 1; i <= Store_Class_Count(); ++i)
        if (const TStore_Class* store = Store_Classes.Get(i); store && store->Store_Name == site_key)
            store_class_index_ = i;
    categories_.clear();
    selected_category_ = 0;
    // IDs are always zeroed, since the components they named were released at the last close; the
    // remembered class names and levels are wiped only for a new visit.
    for (auto& category : stock_)
        for (Cell& cell : category) {
            cell.ID = 0;
            if (new_visit) cell = Cell{};
        }
    // A site without a store still plays the window sound but is left with no categories and no
    // stock.
    if (store_class_index_ == 0) {
        Play_Interface_Sound("Space Yard Window");
        return;
    }
    const TStore_Class& store = Store_Classes.At(store_class_index_);

    // A new visit rolls the buy and sell percentages within the store's ranges and takes the
    // store's repair costs and illegal-cargo rule; a return visit keeps the earlier ones.
    if (new_visit) {
        buy_percentage_ = Random_Range(store.Buy_Cost_Modifier_Percentage_Min, store.Buy_Cost_Modifier_Percentage_Max);
        sell_percentage_ =
            Random_Range(store.Sell_Cost_Modifier_Percentage_Min, store.Sell_Cost_Modifier_Percentage_Max);
        hull_repair_cost_ = store.Hull_Repair_Cost_Per_Unit;
        energy_repair_cost_ = store.Energy_Repair_Cost_Per_Unit;
        crew_repair_cost_ = store.Crew_Repair_Cost_Per_Unit;
        cargo_repair_cost_ = store.Cargo_Repair_Cost_Per_Unit;
        buys_illegal_cargo_ = store.Buys_Illegal_Cargo;
        // Negotiation adjusts the freshly rolled percentages only when the player's ship is found.
        if (const TShip* ship = Player_Ship(state))
            Apply_Negotiation(ship->Fields().Negotiation, buy_percentage_, sell_percentage_);
    }

    // The groups in case-blind order, each once; a store of more than 30
    // groups shows the first 30 of that order.
    for (const std::string& group : store.Group_Names) {
        // lower_bound in lower-case order finds where the group belongs. The group is inserted
        // only when the name found there is not the same text, so the list stays sorted and holds
        // each group once.
        const auto at = std::lower_bound(categories_.begin(), categories_.end(), group, Less_Ignoring_Case);
        if (at == categories_.end() || !Same_Text(*at, group)) categories_.insert(at, group);
    }
    if (categories_.size() > static_cast<std::size_t>(kStore_Categories)) categories_.resize(kStore_Categories);
    if (!categories_.empty()) selected_category_ = 1;

    // When the component classes fail to load, the categories still show but every cell stays
    // empty.
    if (Ensure_Component_Classes(campaign)) Fill_Stock(state, store, new_visit);

    Play_Interface_Sound("Space Yard Window");
}

void TStore_Info::Fill_Stock(TGame_State& state, const TStore_Class& store, bool new_visit) {
    // Dereferenced without a check: Load_Store calls this only after Ensure_Component_Classes
    // succeeded.
    const TComp_Class_List& classes = *Comp_Class_List;
    // On a return visit, each remembered cell is rebuilt from its class name at exactly its stored
    // level and registered under a new ID. A class that is no longer found leaves the cell without
    // an ID but with its name.
    if (!new_visit) {
        for (auto& category : stock_)
            for (Cell& cell : category) {
                if (cell.Class_Name.empty()) continue;
                const TComp_Class* component_class = Find_Comp_Class_By_Name(classes, cell.Class_Name);
                if (!component_class) continue;
                TShip_Component component;
                Make_Component_From_Class(component, *component_class, classes, cell.Level, cell.Level,
                                          Random_Generator());
                cell.ID = state.Registry.Add_Component(component);
            }
        return;
    }
    // Levels are offsets from the character's level: at level 10 with offsets -1 and 2, components
    // range from level 9 to level 12.
    const int level = state.Character.Level;
    const int low = store.Comp_Min_Level_Ship_Level_Offset + level;
    const int high = store.Comp_Max_Level_Ship_Level_Offset + level;
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        int count = 0;
        for (std::size_t e = 0; e < store.Group_Names.size(); ++e) {
            if (!Same_Text(store.Group_Names[e], categories_[c])) continue;
            // A draw is taken for every matching entry, even one that is skipped afterwards for a
            // missing class name or a full category.
            const int draw = Random_Range(1, 100);
            // Chances are counted from 1 and run alongside the group names. An entry with no
            // chance listed counts as 0 and never appears; a chance of 40 appears on a draw of 1
            // to 40.
            const int chance = static_cast<int>(e) < store.Appearance_Chances.Count()
                                   ? store.Appearance_Chances.Get_Item(static_cast<int>(e) + 1)
                                   : 0;
            if (chance < draw || e >= store.Comp_Class_Names.size()) continue;
            const TComp_Class* component_class = Find_Comp_Class_By_Name(classes, store.Comp_Class_Names[e]);
            if (!component_class) continue;
            // Cells fill in order, and matches beyond kStore_Cells are dropped.
            if (++count > kStore_Cells) continue;
            TShip_Component component;
            Make_Component_From_Class(component, *component_class, classes, low, high, Random_Generator());
            // Marked as a store item, so it is priced at the buy percentage until it is settled as
            // the player's.
            component.Set_Store_Item(true);
            Cell& cell = stock_[c][static_cast<std::size_t>(count - 1)];
            cell.ID = state.Registry.Add_Component(component);
            cell.Class_Name = component.Class_Name;
            cell.Level = component.Level;
        }
    }
}

void TStore_Info::Settle_On_Close(TGame_State& state, const THeld_Component* hand) {
    // Each stock component is released from the registry; the cells keep their class names and
    // levels for a return visit.
    for (auto& category : stock_)
        for (Cell& cell : category) {
            if (cell.ID != 0) state.Registry.Release_Component(cell.ID);
            cell.ID = 0;
        }
    // Components in the ship's inventory lose their store flag, so from now on they sell at the
    // sell percentage.
    if (TShip* ship = Player_Ship(state)) ship->Inventory().Clear_Store_Item_Flags(state.Registry);
    // A component bought this visit and still held is the player's like any
    // other: it sells at the sell percentage from now on.
    if (hand)
        if (TShip_Component* held = hand->Held(state.Registry)) held->Set_Store_Item(false);
}

// Resets every field to a new store's defaults, so the visit, stock, categories and prices are all
// forgotten.
void TStore_Info::Clear_Store() { *this = TStore_Info(); }

// ---- Categories and stock.

void TStore_Info::Select_Category(int category) {
    // Any number outside 1 to the count of categories selects none (0).
    selected_category_ = category >= 1 && category <= static_cast<int>(categories_.size()) ? category : 0;
}

TStore_Info::Cell* TStore_Info::Cell_At(int category, int cell) {
    // Both numbers count from 1; a category beyond the ones in use but within kStore_Categories
    // still gives its empty cell.
    if (category < 1 || category > kStore_Categories || cell < 1 || cell > kStore_Cells) return nullptr;
    return &stock_[static_cast<std::size_t>(category - 1)][static_cast<std::size_t>(cell - 1)];
}

const TStore_Info::Cell* TStore_Info::Cell_At(int category, int cell) const {
    return const_cast<TStore_Info*>(this)->Cell_At(category, cell);
}

std::uint16_t TStore_Info::Stock_ID(int category, int cell) const {
    const Cell* at = Cell_At(category, cell);
    return at ? at->ID : 0;
}

const std::string& TStore_Info::Stock_Class_Name(int category, int cell) const {
    const Cell* at = Cell_At(category, cell);
    return at ? at->Class_Name : kNo_Class_Name;
}

std::uint16_t TStore_Info::Stock_Level(int category, int cell) const {
    const Cell* at = Cell_At(category, cell);
    return at ? at->Level : 0;
}

std::array<std::uint16_t, kStore_Cells> TStore_Info::Selected_Stock() const {
    std::array<std::uint16_t, kStore_Cells> ids{};
    // With no category selected, every ID is 0.
    for (int cell = 1; cell <= kStore_Cells; ++cell)
        ids[static_cast<std::size_t>(cell - 1)] = Stock_ID(selected_category_, cell);
    return ids;
}

// ---- Prices.

bool TStore_Info::Accepts(const TShip_Component& component) const {
    return !component.Illegal || buys_illegal_cargo_;
}

std::int32_t TStore_Info::Store_Price(const TShip_Component& component, bool buying) const {
    if (!Accepts(component)) return 0;
    // A component still flagged as a store item is priced at the buy percentage even when it is
    // sold, so one bought and handed straight back returns what it cost.
    const int percentage = buying || component.Store_Item ? buy_percentage_ : sell_percentage_;
    // Worked in whole numbers, so a half is exactly a half.
    const std::int64_t hundredths = static_cast<std::int64_t>(component.Get_Sale_Value()) * percentage;
    // For example, a value of 250 at 83 percent is 20750 hundredths, which is 207 with 50 over;
    // 207 is odd, so it rounds to 208. At 81 percent, 202 with 50 over stays 202. A negative
    // remainder is moved into 0 to 99 by borrowing one from the whole, so -250 hundredths becomes
    // -3 with 50 over and rounds to -2.
    std::int64_t whole = hundredths / 100;
    std::int64_t rest = hundredths % 100;
    if (rest < 0) {
        whole -= 1;
        rest += 100;
    }
    if (rest > 50 || (rest == 50 && whole % 2 != 0)) whole += 1;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(whole, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t TStore_Info::Store_Price(const TGame_State& state, std::uint16_t component_id, bool buying) const {
    const TShip_Component* component = state.Registry.Get_Ship_Component(component_id);
    return component ? Store_Price(*component, buying) : 0;
}

// Only credits move here, and the component stays where it is; a price above the credits held
// fails with nothing paid.
bool TStore_Info::Buy_From_Store(TGame_State& state, std::uint16_t component_id) {
    const TShip_Component* component = state.Registry.Get_Ship_Component(component_id);
    if (!component) return false;
    const std::int32_t price = Store_Price(*component, true);
    if (price > state.Character.Credits) return false;
    state.Character.Subtract_Credits(price);
    Play_Interface_Sound("Money");
    return true;
}

bool TStore_Info::Sell_To_Store(TGame_State& state, std::uint16_t component_id) {
    const TShip_Component* component = state.Registry.Get_Ship_Component(component_id);
    // A store that will not take the component does not take it for nothing.
    if (!component || !Accepts(*component)) return false;
    // Credits are added at the sell price, or at the buy price for a component still flagged as
    // store stock.
    state.Character.Add_Credits(Store_Price(*component, false));
    Play_Interface_Sound("Money");
    return true;
}

// ---- Presses.

TStore_Result TStore_Info::Inventory_Store_Cell_Click(TGame_State& state, THeld_Component& hand, bool left_button,
                                                      int x, int y) {
    // A point outside every cell gives 0, and with no category selected Cell_At returns null as
    // well; either way nothing happens.
    const int number = Store_Cell_At(x, y);
    Cell* cell = Cell_At(selected_category_, number);
    if (!cell) return TStore_Result::None;
    // With the left button and an empty hand, a stocked cell is bought into the hand. With a
    // component held, it can be sold only onto an empty cell, and a refused sale puts it back in
    // the hand.
    if (left_button) {
        if (!hand.Is_Holding()) {
            if (cell->ID == 0) return TStore_Result::None;
            if (!Buy_From_Store(state, cell->ID)) {
                Play_Interface_Sound("Cannot Afford Component");
                return TStore_Result::Cannot_Afford;
            }
            hand.Hold(cell->ID);
            *cell = Cell{};
            Play_Interface_Sound("Pick Up Item From Inventory");
            return TStore_Result::Bought;
        }
        if (cell->ID != 0) return TStore_Result::None;
        const std::uint16_t id = hand.Take();
        if (!Sell_To_Store(state, id)) {
            hand.Put_Back(id);
            Play_Interface_Sound("Cannot Place Component");
            return TStore_Result::Refused;
        }
        Put_Into_Cell(state, *cell, id);
        return TStore_Result::Sold;
    }
    // The right button buys a stocked cell straight into the cargo hold.
    if (cell->ID == 0) return TStore_Result::None;
    // With the hold full nothing is bought, rather than paid for and given back.
    TShip* ship = Player_Ship(state);
    if (!ship || ship->Count_Free_Cargo_Slots() <= 0) return TStore_Result::Hold_Full;
    // The price is taken before buying, so a failed cargo add can refund exactly what was paid.
    const std::int32_t price = Store_Price(state, cell->ID, true);
    if (!Buy_From_Store(state, cell->ID)) {
        Play_Interface_Sound("Cannot Afford Component");
        return TStore_Result::Cannot_Afford;
    }
    if (!ship->Add_To_Cargo(cell->ID)) {
        state.Character.Add_Credits(price);
        return TStore_Result::Hold_Full;
    }
    *cell = Cell{};
    Play_Interface_Sound("Put Down Item In Inventory");
    return TStore_Result::Bought;
}

TStore_Result TStore_Info::Sell_Slot_To_Store(TGame_State& state, int slot) {
    TShip* ship = Player_Ship(state);
    // Needs the player's ship and a selected category, since the sold component goes into that
    // category's grid.
    if (!ship || selected_category_ == 0) return TStore_Result::None;
    const TShip_Component* component = ship->Inventory().Get_Component_In_Slot(state.Registry, slot);
    if (!component) return TStore_Result::None;
    Cell* target = nullptr;
    // The search runs back from the last cell, so components sold from slots fill the grid from
    // its end.
    for (int number = kStore_Cells; number >= 1 && !target; --number)
        if (Cell* cell = Cell_At(selected_category_, number); cell->ID == 0) target = cell;
    if (!target) return TStore_Result::None;
    const std::uint16_t id = component->ID;
    if (!Sell_To_Store(state, id)) {
        Play_Interface_Sound("Cannot Place Component");
        return TStore_Result::Refused;
    }
    // The component leaves its slot only after the sale has gone through, and the ship's stats are
    // then recomputed because its inventory changed.
    ship->Inventory().Remove_From_Slot(slot);
    ship->Recalculate_Ship_Stats();
    Put_Into_Cell(state, *target, id);
    return TStore_Result::Sold;
}

// Keeping the class name and level lets a return visit rebuild the component after the close has
// released it.
void TStore_Info::Put_Into_Cell(TGame_State& state, Cell& cell, std::uint16_t id) {
    const TShip_Component* component = state.Registry.Get_Ship_Component(id);
    cell.ID = id;
    cell.Class_Name = component ? component->Class_Name : std::string();
    cell.Level = component ? component->Level : 0;
    Play_Interface_Sound("Put Down Item In Inventory");
}

// The one store state for the whole game, built on first use.
TStore_Info& Store_Info() {
    static TStore_Info store;
    return store;
}

}  // namespace vantorex
