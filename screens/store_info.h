#pragma once
// The spacedock store: the stock, prices and repair costs of the last
// spacedock visited. The outfitting screen shows it in its spacedock mode and
// hands it the presses on its store cells and the right-clicks that sell.
//
// The stock's components exist in the registry only while the outfitting
// screen is open. Between visits the stock is kept as class names and levels,
// so re-entering the same spacedock of the same planet in the same system
// shows the same goods at the same prices; any other spacedock is a new visit
// with new goods. A new game, a load and a death forget everything
// (Clear_Store).
//
// Every operation that reaches into the game takes the game in play; the
// store keeps no pointer into it, so a game swapped out under it cannot leave
// it dangling.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantorex {

struct TGame_State;
class THeld_Component;
class TShip;
class TShip_Component;
class TStore_Class;

inline constexpr int kStore_Categories = 30;
inline constexpr int kStore_Cells = 27;  // per category, 3 columns by 9 rows

// Where the store's cells are, from the outfitting screen's corner: cell i
// (1 .. 27) at (48 + 41((i - 1) mod 3), 316 + 41((i - 1) div 3)), 40 x 40,
// answering for 41 pixels each way.
inline constexpr int kStore_Cell_Left = 48;
inline constexpr int kStore_Cell_Top = 316;
inline constexpr int kStore_Cell_Pitch = 41;
inline constexpr int kStore_Cell_Size = 40;
// The store's title (the site name, font 2).
inline constexpr int kStore_Title_X = 49;
inline constexpr int kStore_Title_Y = 31;

// The cell (1 .. 27) whose square holds the point (both edges included), 0
// for none. The point is relative to the outfitting screen's corner.
int Store_Cell_At(int x, int y);
// The top-left corner of cell i.
int Store_Cell_X(int cell);
int Store_Cell_Y(int cell);

// What tells one visit from another: all five compare exactly.
struct TStore_Visit {
    std::string Site_Name;
    std::uint8_t Site_Type = 0;
    std::string Site_Key;
    std::string System_Name;
    std::string Planet_Name;
    friend bool operator==(const TStore_Visit&, const TStore_Visit&) = default;
};

// A whole number nearest to the value; a half goes to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Held within the 32-bit range.
std::int32_t Round_Half_Even(double value);

// What the ship's negotiation rating does to the percentages drawn for a new
// visit: a := (negotiation - 100) div 2, truncating; from a >= 1 the buy
// percentage falls by a but not below 100 and the sell percentage rises by a
// but not above 100. A percentage already past 100 on its good side stays
// where it was: bargaining never makes a price worse.
void Apply_Negotiation(int negotiation, int& buy_percentage, int& sell_percentage);

// How a store action went; the outfitting screen shows the message of one
// (Store_Result_Message) on its message line.
enum class TStore_Result {
    None,           // the press was not on a store cell, or did nothing
    Bought,         // into the hand or the hold
    Sold,           // into a store cell
    Cannot_Afford,  // too few credits; nothing changed
    Refused,        // the store does not take that component; nothing changed
    Hold_Full,      // right-click buy with no free cargo slot; nothing changed
};
// "Cannot Place Component" for a refusal; empty for the rest.
std::string Store_Result_Message(TStore_Result result);

class TStore_Info {
public:
    // ---- Visiting.
    // The outfitting screen calls this right after opening in spacedock
    // mode: the planet object, and the chosen section's name, key (its
    // centre ID) and type. Fires "Player Enters Site Center", finds the store
    // definition by its name (the site key, compared exactly; the last one
    // wins), draws the percentages and the stock on a new visit, or remakes
    // the kept stock at its stored levels on a return, and plays "Space Yard
    // Window". A failed load of the component definitions shows its errors
    // under "Errors loading store: " and leaves the store empty.
    void Load_Store(TGame_State& state, std::uint16_t planet_id, const std::string& site_name,
                    const std::string& site_key, std::uint8_t site_type);
    // The outfitting screen closes: the stock's components leave the
    // registry (their class names and levels stay in the cells), and every
    // component of the player's ship loses its store-stock flag, so what was
    // bought this visit sells at the sell percentage from now on. The screen
    // clears its popup's store prices itself.
    // A component bought this visit and still in the hand loses its flag too.
    void Settle_On_Close(TGame_State& state, const THeld_Component* hand = nullptr);
    // Forgets the last visit, the stock and the prices (a new game, a load, a
    // death). It frees no component: at those times the registry the stock
    // lived in is gone or about to be.
    void Clear_Store();

    const TStore_Visit& Last_Visit() const { return visit_; }
    // The site name shown as the store's title.
    const std::string& Title() const { return visit_.Site_Name; }
    // The store definition in use (1-based), 0 when the site has none.
    int Store_Class_Index() const { return store_class_index_; }
    bool Has_Store() const { return store_class_index_ != 0; }

    // ---- Categories: the store's groups in case-blind alphabetical order,
    // at most 30. The outfitting screen fills its "Category List" from them
    // and reports the row the player selects (1-based; 0 none).
    const std::vector<std::string>& Categories() const { return categories_; }
    int Selected_Category() const { return selected_category_; }
    void Select_Category(int category);
    // The list shows its scroll arrows from 18 categories.
    bool Category_Scroll_Arrows() const { return categories_.size() >= 18; }

    // ---- Stock: category 1 .. 30, cell 1 .. 27. Outside: 0 / empty.
    std::uint16_t Stock_ID(int category, int cell) const;
    const std::string& Stock_Class_Name(int category, int cell) const;
    std::uint16_t Stock_Level(int category, int cell) const;
    // The cells of the selected category (27 IDs, 0 = empty); all empty
    // with no category selected.
    std::array<std::uint16_t, kStore_Cells> Selected_Stock() const;

    // ---- Prices and repair costs of the visit.
    int Buy_Percentage() const { return buy_percentage_; }
    int Sell_Percentage() const { return sell_percentage_; }
    bool Buys_Illegal_Cargo() const { return buys_illegal_cargo_; }
    double Hull_Repair_Cost() const { return hull_repair_cost_; }
    double Energy_Repair_Cost() const { return energy_repair_cost_; }
    double Crew_Repair_Cost() const { return crew_repair_cost_; }
    double Cargo_Repair_Cost() const { return cargo_repair_cost_; }

    // The sale value times the percentage, rounded half to even: the buy
    // percentage when buying; when selling, the buy percentage for a
    // component bought here this visit (store-stock flag), else the sell
    // percentage. An illegal component is worth 0 to a store that does not
    // buy illegal cargo. 0 for an unknown ID.
    std::int32_t Store_Price(const TGame_State& state, std::uint16_t component_id, bool buying) const;
    std::int32_t Store_Price(const TShip_Component& component, bool buying) const;
    // Whether the store takes the component at all: not an illegal one
    // unless it buys illegal cargo.
    bool Accepts(const TShip_Component& component) const;

    // Pays the buying price ("Money"); false, and nothing paid, when the
    // price is above the credits or the ID is unknown.
    bool Buy_From_Store(TGame_State& state, std::uint16_t component_id);
    // Credits the selling price ("Money"); false, and nothing credited, when
    // the store does not take the component (Accepts) or the ID is unknown.
    bool Sell_To_Store(TGame_State& state, std::uint16_t component_id);

    // ---- The outfitting screen's presses, at a point relative to its
    // corner. Left button, empty hand, full cell: buy into the hand. Left
    // button, full hand, empty cell: sell the held component into the cell.
    // Right button, full cell: buy into the hold. Anything else, a press off
    // the cells, or no category selected: None.
    TStore_Result Inventory_Store_Cell_Click(TGame_State& state, THeld_Component& hand, bool left_button, int x,
                                             int y);
    // A right-click on a ship slot at the spacedock: its component is sold
    // into the last empty cell of the selected category and leaves the
    // ship's inventory (statistics recalculated). None when the slot is
    // empty or no cell is free.
    TStore_Result Sell_Slot_To_Store(TGame_State& state, int slot);

private:
    struct Cell {
        std::uint16_t ID = 0;
        std::string Class_Name;
        std::uint16_t Level = 0;
    };
    Cell* Cell_At(int category, int cell);
    const Cell* Cell_At(int category, int cell) const;
    void Fill_Stock(TGame_State& state, const TStore_Class& store, bool new_visit);
    void Put_Into_Cell(TGame_State& state, Cell& cell, std::uint16_t id);

    std::array<std::array<Cell, kStore_Cells>, kStore_Categories> stock_{};
    std::vector<std::string> categories_;
    int selected_category_ = 0;
    int buy_percentage_ = 100;
    int sell_percentage_ = 100;
    double hull_repair_cost_ = 10.0;
    double energy_repair_cost_ = 1.0;
    double crew_repair_cost_ = 1.0;
    double cargo_repair_cost_ = 10.0;
    bool buys_illegal_cargo_ = false;
    int store_class_index_ = 0;
    TStore_Visit visit_;
};

// The game's one store, made at start-up and kept for the whole run.
TStore_Info& Store_Info();

}  // namespace vantorex
