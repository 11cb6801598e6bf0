/*
 * Checks a component's requirements against a ship by walking the requirement list and comparing
 * each measured ship value with the amount the requirement asks at the component's level. The
 * first shortfall decides the result.
 */
#include "space/requirement_check.h"

namespace vantorex {

bool Requirements_Met(const TRequirements& requirements, const TRequirement_Ship* ship, int level) {
    if (ship == nullptr) return true;
    // Requirements are numbered 1 .. count, so an empty list skips the loop and the result is
    // true.
    for (int i = 1; i <= requirements.Get_Requirement_Count(); ++i) {
        double measured = 0.0;
        switch (static_cast<Requirement_Type>(requirements.Types.Get_Item(i))) {
            case Requirement_Type::Level_Required: measured = ship->Requirement_Captain_Level(); break;
            case Requirement_Type::Crew_Required: measured = ship->Requirement_Crew(); break;
            case Requirement_Type::Hull_Required: measured = ship->Requirement_Hull(); break;
            case Requirement_Type::Energy_Required: measured = ship->Requirement_Maximum_Energy(); break;
            default: continue;
        }
        // Only a strictly smaller value fails: a level-5 captain meets a level-5 requirement.
        if (measured < requirements.Get_Requirement_Amount(i, level)) return false;
    }
    return true;
}

}  // namespace vantorex
