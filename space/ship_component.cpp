/*
 * Damage is kept as a fraction but every derived figure (destroyed or not, damage percent, reload
 * time, range damage, sale value, ability amount) reads it through Whole_Damage and
 * Damage_Percent_Of, so a fraction below the next whole point changes none of them. Saving and
 * loading go through the shared record helpers, which follow the layout in Fields.
 */
#include "space/ship_component.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/enumerations.h"
#include "foundation/record_fields.h"
#include "foundation/text.h"

namespace vantorex {

bool TShip_Component::Save_Ship_Component(TValue_Writer& writer) const { return Write_Record(writer, *this); }

bool TShip_Component::Load_Ship_Component(TValue_Reader& reader) { return Read_Record(reader, *this); }

void TShip_Component::Copy_Ship_Component(const TShip_Component& other) {
    // Guards against assigning the component to itself.
    if (this != &other) *this = other;
}

void TShip_Component::Set_Target_Flag(int category, bool flag) {
    // Categories outside 1 .. 19 are dropped here, so neither the unused [0] nor a place past the
    // array is ever written.
    if (category >= 1 && category <= Last_Target_Category) Target_Flags[static_cast<std::size_t>(category)] = flag;
}

bool TShip_Component::Can_Target_Category(int category) const {
    return category >= 1 && category <= Last_Target_Category && Target_Flags[static_cast<std::size_t>(category)];
}

std::string TShip_Component::Get_Damage_Text() const { return std::to_string(Get_Damage_Percent()) + "%"; }

std::int32_t TShip_Component::Get_Remaining_Structure() const {
    if (Is_Destroyed()) return 0;
    return Tonnage_Structure - Whole_Damage();
}

double TShip_Component::Apply_Component_Damage(double amount) {
    const double structure = Tonnage_Structure;
    // Once the damage has reached the structure, the whole amount passes on untouched.
    if (Damage >= structure) return amount;
    if (Damage + amount <= structure) {
        Damage += amount;
        return 0.0;
    }
    // Only the part the structure had left is taken. Structure 10, damage 7, amount 5: it absorbs
    // 3, the damage becomes 10 and it answers 2.
    const double absorbed = structure - Damage;
    Damage = structure;
    return amount - absorbed;
}

double TShip_Component::Repair_Component(double amount) {
    // Damage 4 and repair 6 leave damage 0 and answer 2; a repair equal to the damage takes the
    // other branch and answers 0.
    if (amount > Damage) {
        const double left = amount - Damage;
        Damage = 0.0;
        return left;
    }
    Damage -= amount;
    return 0.0;
}

std::int32_t TShip_Component::Get_Damage_At_Range(double distance) const {
    if (distance > Maximum_Range) return 0;
    // Point blank 50, fall-off 2 and distance 45 give 50 − 4.5 × 2 = 41; at a damage percent of 20
    // the result is 80 × 41 / 100 = 32, the division cutting off 32.8.
    const std::int32_t damage = Trunc_To_Int32(Damage_Point_Blank - distance / 10.0 * Damage_Decrease_Per_10);
    if (damage <= 0) return 0;
    return Clamp_To_Int32((100 - static_cast<std::int64_t>(Get_Damage_Percent())) * damage / 100);
}

std::int32_t TShip_Component::Get_Sale_Value() const {
    // (100 - percent / 2) % of the value, worked in whole numbers.
    std::int32_t value = Clamp_To_Int32((200 - static_cast<std::int64_t>(Get_Damage_Percent())) * Value / 200);
    // Value 1000 at 30 % damage gives 170 × 1000 / 200 = 850; an Increase Value of 10 then raises
    // it to 850 × 110 / 100 = 935.
    const double increase = Get_Effect_Amount(static_cast<int>(Effect_Type::Increase_Value));
    if (increase > 0.0) value = Trunc_To_Int32(value * (increase + 100.0) / 100.0);
    return value;
}

double TShip_Component::Get_Effect_Amount(int effect_type) const {
    return Effects.Get_Total_Effect_Amount(effect_type, Level, Get_Damage_Percent());
}

bool TShip_Component::Has_Working_Effect(int effect_type) const {
    return !Is_Destroyed() && Effects.Has_Effect_Type(effect_type);
}

bool TShip_Component::Allows_Vehicle_Type(std::string_view letter) const {
    // An empty substring would be found at position 0 of any string, so without this check an
    // empty letter would always pass.
    if (letter.empty()) return false;
    return Lower_Case(Allowed_Vehicle_Types).find(Lower_Case(letter)) != std::string::npos;
}

}  // namespace vantorex
