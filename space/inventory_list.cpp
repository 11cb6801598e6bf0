/*
 * Keeps one ship's inventory as a flat vector of records that are numbered from 1, each holding
 * only a component ID, while every operation that needs a component's data looks it up in the
 * registry it is handed. Position look-ups and slot look-ups both go through Find or Last_In_Slot,
 * which turn a bad position into 0 or null instead of failing. During a ship's step,
 * Prefetch_For_Step and then Update_Reload_Timers walk the same records, and hits call
 * Delay_Random_Weapon. Abilities, event items and cargo flags are all answered by scanning every
 * record.
 */
#include "space/inventory_list.h"

#include <algorithm>
#include <limits>

#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "foundation/record_fields.h"
#include "foundation/value_lists.h"
#include "space/simulation_context.h"

namespace vantorex {

namespace {

// Starting value of the least countdown, so a bank where nothing counted reports 99999999.
constexpr double No_Countdown_Yet = 99999999.0;

// A missing generator raises Game_Error rather than letting the draw go through a null pointer.
Game_Random& Generator_Of(const TSimulation_Context& context) {
    if (context.Random == nullptr) throw Game_Error("The simulation has no random generator");
    return *context.Random;
}

// Without options the value passes unscaled, which is the same as a time rate of 1.
double Scaled_By_Time_Rate(const TSimulation_Context& context, double value) {
    return context.Options ? context.Options->Scale_Float_By_Time_Rate(value) : value;
}

}  // namespace

void TInventory_List::Inventory_Add(std::uint16_t component_id, std::uint16_t slot, std::uint16_t weapon_bank,
                                    double reload_ms, std::uint8_t facing, std::uint8_t section) {
    // No check for duplicates is made, so a second record in an occupied slot sits beside the
    // first, and the slot look-ups then see the newer one.
    records_.push_back({component_id, slot, weapon_bank, reload_ms, facing, section});
}

void TInventory_List::Delete_Record(int i) {
    if (i < 1 || i > Get_Inventory_Count()) return;
    records_.erase(records_.begin() + (i - 1));
}

// Walks from the end so that the first match is the last record in the slot; the 0 it returns when
// nothing matches falls outside Find's and Delete_Record's range, which is why Remove_From_Slot
// and Get_Component_In_Slot do nothing or give null for an empty slot.
int TInventory_List::Last_In_Slot(int slot) const {
    for (int i = Get_Inventory_Count(); i >= 1; --i)
        if (records_[static_cast<std::size_t>(i - 1)].Slot == slot) return i;
    return 0;
}

const TInventory_Record* TInventory_List::Find(int i) const {
    if (i < 1 || i > Get_Inventory_Count()) return nullptr;
    return &records_[static_cast<std::size_t>(i - 1)];
}

void TInventory_List::Remove_From_Slot(int slot) { Delete_Record(Last_In_Slot(slot)); }

TShip_Component* TInventory_List::Get_Component_In_Slot(TShip_Component_List& registry, int slot) const {
    return Get_Inventory_Component(registry, Last_In_Slot(slot));
}

const TShip_Component* TInventory_List::Get_Component_In_Slot(const TShip_Component_List& registry, int slot) const {
    return Get_Inventory_Component(registry, Last_In_Slot(slot));
}

int TInventory_List::Get_Slot_Weapon_Bank(int slot) const { return Get_Record_Weapon_Bank(Last_In_Slot(slot)); }

// Unlike Get_Slot_Weapon_Bank, which reads only the last record, this writes every record sharing
// the slot, so they stay in the same bank.
bool TInventory_List::Set_Slot_Weapon_Bank(int slot, std::uint16_t bank) {
    bool found = false;
    for (TInventory_Record& record : records_) {
        if (record.Slot != slot) continue;
        record.Weapon_Bank = bank;
        found = true;
    }
    return found;
}

TShip_Component* TInventory_List::Get_Inventory_Component(TShip_Component_List& registry, int i) const {
    const TInventory_Record* record = Find(i);
    return record ? registry.Get_Ship_Component(record->Component_ID) : nullptr;
}

const TShip_Component* TInventory_List::Get_Inventory_Component(const TShip_Component_List& registry, int i) const {
    const TInventory_Record* record = Find(i);
    return record ? registry.Get_Ship_Component(record->Component_ID) : nullptr;
}

int TInventory_List::Get_Inventory_Component_ID(int i) const {
    const TInventory_Record* record = Find(i);
    return record ? record->Component_ID : 0;
}

int TInventory_List::Get_Inventory_Slot(int i) const {
    const TInventory_Record* record = Find(i);
    return record ? record->Slot : 0;
}

int TInventory_List::Get_Record_Weapon_Bank(int i) const {
    const TInventory_Record* record = Find(i);
    return record ? record->Weapon_Bank : 0;
}

int TInventory_List::Get_Record_Facing(int i) const {
    const TInventory_Record* record = Find(i);
    return record ? record->Facing : 0;
}

int TInventory_List::Get_Record_Section(int i) const {
    const TInventory_Record* record = Find(i);
    return record ? record->Section : 0;
}

double TInventory_List::Get_Record_Reload(int i) const {
    const TInventory_Record* record = Find(i);
    return record ? record->Reload : 0.0;
}

void TInventory_List::Set_Record_Reload(int i, double ms) {
    if (i >= 1 && i <= Get_Inventory_Count()) records_[static_cast<std::size_t>(i - 1)].Reload = ms;
}

// The throw lives here, outside the inline Record, which then holds only the range check and this
// call.
void TInventory_List::Raise_Record_Outside() { throw EListError(); }

void TInventory_List::Delay_Random_Weapon(const TSimulation_Context& context, const TShip_Component_List& registry,
                                          double ms) {
    std::vector<TInventory_Record*> weapons;
    for (TInventory_Record& record : records_) {
        // Only records in a fire group (bank 1 .. 4) are candidates; a weapon in cargo or left
        // unbanked is never delayed.
        if (record.Weapon_Bank == 0) continue;
        const TShip_Component* component = registry.Get_Ship_Component(record.Component_ID);
        if (component != nullptr && component->Weapon_Type > 0) weapons.push_back(&record);
    }
    // A ship without weapons has nothing to hold back; drawing from an empty
    // choice would pick a weapon that is not there.
    if (weapons.empty()) return;
    // The draw counts from 1, so pick - 1 indexes the vector; with 3 weapons, a pick of 2 delays
    // weapons[1].
    const int pick = Random_Range(Generator_Of(context), 1, static_cast<int>(weapons.size()));
    weapons[static_cast<std::size_t>(pick - 1)]->Reload += ms;
}

void TInventory_List::Prefetch_For_Step(const TShip_Component_List& registry) const {
#if defined(__GNUC__)
    for (const TInventory_Record& record : records_) {
        const bool reloading = record.Reload > 0.0;
        // Cargo (section 0) that is not reloading is skipped, since the step reads nothing from
        // it.
        if (!reloading && record.Section < 1) continue;
        const TShip_Component* component = registry.Get_Ship_Component(record.Component_ID);
        if (!component) continue;
        __builtin_prefetch(&component->Weapon_Type);
        if (reloading) {
            __builtin_prefetch(&component->Tonnage_Structure);
            __builtin_prefetch(&component->Reload_Time);
        }
    }
#else
    (void)registry;
#endif
}

void TInventory_List::Update_Reload_Timers(const TSimulation_Context& context, const TShip_Component_List& registry,
                                           double elapsed_ms, double& energy_pool) {
    // With time rate 2 and a 20 ms step, each countdown loses 40 ms, provided the energy allows
    // it.
    const double step = Scaled_By_Time_Rate(context, elapsed_ms);
    for (TInventory_Record& record : records_) {
        // Written as a negated test so that a NaN countdown is skipped as well as 0.
        if (!(record.Reload > 0.0)) continue;
        const TShip_Component* component = registry.Get_Ship_Component(record.Component_ID);
        if (component == nullptr) continue;
        const std::int32_t reload_time = component->Get_Reload_Time();
        // Example: a step of 20, reload time 1000 and energy 50 give a cost of 1; a component with
        // no reload time costs nothing.
        const double cost = reload_time > 0 ? step / reload_time * component->Energy : 0.0;
        // The test is strict, so a pool exactly equal to the cost does not pay it; the records are
        // served in order, and the earliest ones drain the pool first.
        if (!(energy_pool > cost)) continue;
        energy_pool -= cost;
        // A countdown of 30 with a step of 40 stops at 0 instead of going negative.
        record.Reload = record.Reload > step ? record.Reload - step : 0.0;
    }
}

bool TInventory_List::Get_Weapon_Bank_Reload(const TShip_Component_List& registry, int bank, double& least_remaining,
                                             double& greatest_full_reload) const {
    least_remaining = No_Countdown_Yet;
    greatest_full_reload = 0.0;
    bool found = false;
    for (const TInventory_Record& record : records_) {
        if (record.Weapon_Bank != bank) continue;
        const TShip_Component* component = registry.Get_Ship_Component(record.Component_ID);
        if (component == nullptr || component->Is_Destroyed()) continue;
        // found turns true only for a countdown below the running least, so a weapon with a
        // countdown at or above 99999999 does not count.
        if (record.Reload < least_remaining) {
            least_remaining = record.Reload;
            found = true;
        }
        // The greatest reload time is still taken from every live weapon in the bank, whether or
        // not its countdown set the least.
        greatest_full_reload = std::max<double>(greatest_full_reload, component->Get_Reload_Time());
    }
    return found;
}

bool TInventory_List::Has_Installed_Effect(const TShip_Component_List& registry, int effect_type,
                                           int last_slot) const {
    for (const TInventory_Record& record : records_) {
        if (record.Slot > last_slot) continue;
        const TShip_Component* component = registry.Get_Ship_Component(record.Component_ID);
        if (component != nullptr && component->Has_Working_Effect(effect_type)) return true;
    }
    return false;
}

double TInventory_List::Sum_Ability(const TShip_Component_List& registry, int effect_type, int last_slot) const {
    double sum = 0.0;
    for (const TInventory_Record& record : records_) {
        if (record.Slot > last_slot) continue;
        if (const TShip_Component* component = registry.Get_Ship_Component(record.Component_ID))
            sum += component->Get_Effect_Amount(effect_type);
    }
    return sum;
}

double TInventory_List::Sum_Ability_For_Facing(const TShip_Component_List& registry, int effect_type, int last_slot,
                                               int facing) const {
    double sum = 0.0;
    for (const TInventory_Record& record : records_) {
        if (record.Slot > last_slot || record.Facing != facing) continue;
        if (const TShip_Component* component = registry.Get_Ship_Component(record.Component_ID))
            sum += component->Get_Effect_Amount(effect_type);
    }
    return sum;
}

bool TInventory_List::Count_Event_Components_At_Least(const TShip_Component_List& registry, std::int32_t event_id,
                                                      int n) const {
    int count = 0;
    // Unlike the ability sums, this counts every record, cargo included.
    for (const TInventory_Record& record : records_) {
        const TShip_Component* component = registry.Get_Ship_Component(record.Component_ID);
        if (component != nullptr && component->Event_ID == event_id) ++count;
    }
    return count >= n;
}

void TInventory_List::Remove_Event_Records(TShip_Component_List& registry, std::int32_t event_id,
                                           const std::function<void(int)>& remove_record) {
    // i is held to the current count after each pass because the callback may remove more than
    // record i; if i were not clamped, the next position could lie past the end.
    for (int i = Get_Inventory_Count(); i >= 1; i = std::min(i - 1, Get_Inventory_Count())) {
        const TShip_Component* component = Get_Inventory_Component(registry, i);
        if (component == nullptr || component->Event_ID != event_id) continue;
        // The callback owns the removal, so neither the release nor the delete below happens for
        // that record.
        if (remove_record) {
            remove_record(i);
        } else {
            registry.Release_Component(component->ID);
            Delete_Record(i);
        }
    }
}

bool TInventory_List::Has_Illegal_Cargo(const TShip_Component_List& registry) const {
    for (const TInventory_Record& record : records_) {
        const TShip_Component* component = registry.Get_Ship_Component(record.Component_ID);
        if (component != nullptr && component->Illegal) return true;
    }
    return false;
}

void TInventory_List::Clear_Store_Item_Flags(TShip_Component_List& registry) const {
    for (const TInventory_Record& record : records_)
        if (TShip_Component* component = registry.Get_Ship_Component(record.Component_ID))
            component->Set_Store_Item(false);
}

void TInventory_List::Get_Inventory_Component_IDs(TWordList& ids) const {
    ids.Clear();
    for (const TInventory_Record& record : records_) ids.Add(record.Component_ID);
}

void TInventory_List::Remap_Component_IDs(const TWordList& old_ids, const TWordList& new_ids) {
    // The lengths are checked before the first record is touched, so a mismatch leaves every ID as
    // it was.
    if (old_ids.Count() != new_ids.Count()) throw EListError();
    for (TInventory_Record& record : records_) {
        // Comparing against the ID from before the call stops chains: with old {5, 7} and new {7,
        // 9}, a record holding 5 becomes 7 and not 9.
        const std::uint16_t before = record.Component_ID;
        for (int k = 1; k <= old_ids.Count(); ++k)
            if (old_ids.Get_Item(k) == before) record.Component_ID = new_ids.Get_Item(k);
    }
}

// Both delegate to the shared record reader and writer, which walk the Fields of the list and of
// each record.
bool TInventory_List::Save_Inventory(TValue_Writer& writer) const { return Write_Record(writer, *this); }

bool TInventory_List::Load_Inventory(TValue_Reader& reader) { return Read_Record(reader, *this); }

}  // namespace vantorex
