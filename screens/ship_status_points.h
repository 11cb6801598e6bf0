#pragma once
// The ship status screen's seven plus buttons: shown while command points
// remain and the rating is below its maximum; a press raises the rating
// only when a point was actually taken.

#include <array>

#include "campaign/character.h"

namespace vantorex {

// Whether plus button k (1 .. 7, the ratings in order) shows.
std::array<bool, kCharacter_Ratings> Plus_Buttons_Shown(const TCharacter& character);

// Plus button k pressed: false (nothing changes) when no point could be
// taken, the rating is at its maximum or k is out of range.
bool Spend_Command_Point(TCharacter& character, int k);

}  // namespace vantorex
