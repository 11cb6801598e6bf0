/*
 * Decides from the character's points and ratings which plus buttons show, and spends one point
 * per press.
 */
#include "screens/ship_status_points.h"

namespace vantorex {

std::array<bool, kCharacter_Ratings> Plus_Buttons_Shown(const TCharacter& character) {
    std::array<bool, kCharacter_Ratings> shown{};
    for (int k = 0; k < kCharacter_Ratings; ++k)
        shown[static_cast<std::size_t>(k)] = character.Unspent_Command_Points >= 1 &&
                                             character.Ratings[static_cast<std::size_t>(k)] <
                                                 character.Rating_Maxima[static_cast<std::size_t>(k)];
    return shown;
}

bool Spend_Command_Point(TCharacter& character, int k) {
    if (k < 1 || k > kCharacter_Ratings) return false;
    // k counts from 1, so button k reads rating k - 1; a press on a hidden button spends nothing.
    if (!Plus_Buttons_Shown(character)[static_cast<std::size_t>(k - 1)]) return false;
    // A point spent on nothing would be lost: the rating rises only with it.
    if (!character.Use_Command_Point()) return false;
    // Raise_Rating takes the same zero-based rating index.
    character.Raise_Rating(static_cast<Character_Rating>(k - 1));
    return true;
}

}  // namespace vantorex
