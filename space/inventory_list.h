#pragma once
// The components one ship holds: installed in the slots of its layout (with a
// weapon bank, a facing and a section) or carried in its cargo hold in the
// slots after the layout's. It keeps component IDs only; the components
// themselves live in the registry, which each operation that looks at them is
// handed. It runs the weapons' reload countdowns, which draw on the ship's
// energy, and sums the abilities of the installed components.

#include <cstdint>
#include <functional>
#include <vector>

#include "space/ship_component_list.h"

namespace vantorex {

class TValue_Reader;
class TValue_Writer;
class TWordList;
struct TSimulation_Context;

// Sections of a record.
inline constexpr std::uint8_t Inventory_Section_Cargo = 0;
inline constexpr std::uint8_t Inventory_Section_Armor = 1;
inline constexpr std::uint8_t Inventory_Section_Hull = 2;

struct TInventory_Record {
    std::uint16_t Component_ID = 0;
    std::uint16_t Slot = 0;         // layout slot 1 .. S, or a cargo slot above S
    std::uint16_t Weapon_Bank = 0;  // 0 none, 1 .. 4 its fire group
    double Reload = 0.0;            // milliseconds until it may fire again; 0 ready
    std::uint8_t Facing = 0;        // 1 front, 2 right, 3 rear, 4 left
    std::uint8_t Section = 0;       // Inventory_Section_*

    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.Component_ID, self.Slot, self.Weapon_Bank);
        io.Float(self.Reload);
        io.Byte(self.Facing, self.Section);
    }
    friend bool operator==(const TInventory_Record&, const TInventory_Record&) = default;
};

class TInventory_List {
public:
    int Get_Inventory_Count() const { return static_cast<int>(records_.size()); }
    void Inventory_Clear() { records_.clear(); }

    void Inventory_Add(std::uint16_t component_id, std::uint16_t slot, std::uint16_t weapon_bank, double reload_ms,
                       std::uint8_t facing, std::uint8_t section);
    // Removes record i, moving the later ones down; nothing outside 1 .. count.
    void Delete_Record(int i);
    // Removes the last record in the slot; nothing when there is none.
    void Remove_From_Slot(int slot);

    // Several records may share a slot: the slot look-ups take the last.
    TShip_Component* Get_Component_In_Slot(TShip_Component_List& registry, int slot) const;
    const TShip_Component* Get_Component_In_Slot(const TShip_Component_List& registry, int slot) const;
    int Get_Slot_Weapon_Bank(int slot) const;
    // Sets the bank of every record in the slot; true when there was one.
    bool Set_Slot_Weapon_Bank(int slot, std::uint16_t bank);

    // Record i; 0 or null outside 1 .. count.
    TShip_Component* Get_Inventory_Component(TShip_Component_List& registry, int i) const;
    const TShip_Component* Get_Inventory_Component(const TShip_Component_List& registry, int i) const;
    int Get_Inventory_Component_ID(int i) const;
    int Get_Inventory_Slot(int i) const;
    int Get_Record_Weapon_Bank(int i) const;
    int Get_Record_Facing(int i) const;
    int Get_Record_Section(int i) const;
    double Get_Record_Reload(int i) const;
    void Set_Record_Reload(int i, double ms);  // nothing outside 1 .. count
    // Outside 1 .. count raises EListError. Worked here: the walks over the
    // records ask it for each one.
    const TInventory_Record& Record(int i) const {
        if (i < 1 || i > Get_Inventory_Count()) Raise_Record_Outside();
        return records_[static_cast<std::size_t>(i - 1)];
    }

    // A hit holds back one weapon chosen at random: among the records in a
    // weapon bank whose component exists and is a weapon, one (drawn from the
    // context's generator) has its countdown grown by ms. Nothing happens,
    // and nothing is drawn, when the ship has no such weapon.
    void Delay_Random_Weapon(const TSimulation_Context& context, const TShip_Component_List& registry, double ms);

    // One step of the reload countdowns. The elapsed milliseconds are scaled
    // by the time rate; each countdown above 0, in order, costs the step's
    // share of its component's energy per reload (step / reload time *
    // energy), and drops by the step (never below 0) only while the energy
    // pool is greater than that cost, which is then taken from the pool. So a
    // ship with an empty pool reloads nothing, not even weapons that cost no
    // energy. A record whose component is gone is left as it is.
    // Asks memory, before the ship's step reaches them, for the component
    // fields the step reads: the reload timers' of the components still
    // reloading, the weapon type of the rest of the fitted ones (the
    // computer pilot's autofire asks it). The components lie scattered over
    // the heap, and asked for together their waits overlap.
    void Prefetch_For_Step(const TShip_Component_List& registry) const;
    void Update_Reload_Timers(const TSimulation_Context& context, const TShip_Component_List& registry,
                              double elapsed_ms, double& energy_pool);

    // Over the weapons of the bank that exist and are not destroyed: the least
    // countdown (from 99999999) and the greatest reload time (from 0). False
    // when the bank has no such weapon.
    bool Get_Weapon_Bank_Reload(const TShip_Component_List& registry, int bank, double& least_remaining,
                                double& greatest_full_reload) const;

    // The installed abilities: records with a slot up to last_slot (the
    // layout's slot count), so carried cargo never counts.
    bool Has_Installed_Effect(const TShip_Component_List& registry, int effect_type, int last_slot) const;
    double Sum_Ability(const TShip_Component_List& registry, int effect_type, int last_slot) const;
    double Sum_Ability_For_Facing(const TShip_Component_List& registry, int effect_type, int last_slot,
                                  int facing) const;

    // Whether at least n records hold a component with that event ID.
    bool Count_Event_Components_At_Least(const TShip_Component_List& registry, std::int32_t event_id, int n) const;
    // Removes, one at a time from the last, every record whose component has
    // that event ID. remove_record(i) does the removal of record i (the ship
    // passes its own); without one the record is deleted and its component
    // released from the registry, since mission items leave play for good.
    void Remove_Event_Records(TShip_Component_List& registry, std::int32_t event_id,
                              const std::function<void(int)>& remove_record = {});

    bool Has_Illegal_Cargo(const TShip_Component_List& registry) const;
    void Clear_Store_Item_Flags(TShip_Component_List& registry) const;

    // Empties the list and appends every record's component ID, in order.
    void Get_Inventory_Component_IDs(TWordList& ids) const;
    // Each record whose ID is in old_ids gets the entry at the same position
    // of new_ids (the last matching entry wins; every record is matched with
    // its ID from before the call). Lists of different lengths raise
    // EListError and change nothing.
    void Remap_Component_IDs(const TWordList& old_ids, const TWordList& new_ids);

    // Saved record: a word (count), then each record. More than 65535
    // records raise ERange_Error before anything is written. Loading replaces
    // the list only when every record was read; a damaged record raises
    // Game_Error and leaves it as it was. Both answer true.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Record(self.records_);
    }
    bool Save_Inventory(TValue_Writer& writer) const;
    bool Load_Inventory(TValue_Reader& reader);

    friend bool operator==(const TInventory_List&, const TInventory_List&) = default;

private:
    // Position (1-based) of the last record in the slot; 0 when none.
    int Last_In_Slot(int slot) const;
    const TInventory_Record* Find(int i) const;
    [[noreturn]] static void Raise_Record_Outside();

    std::vector<TInventory_Record> records_;  // record i in records_[i - 1]
};

}  // namespace vantorex
