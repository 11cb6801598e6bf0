#pragma once
// The ship names a race draws its unique ship names from, one a line. Each
// file is read once and kept (again when it changes on disk), since a
// system fills with many such ships at once.
#include <string>
#include <vector>

namespace vantorex {

class Game_Random;
class TSpace_Object_List;

// The file's trimmed, non-blank lines in order; empty when it cannot be read.
const std::vector<std::string>& Ship_Names_In_File(const std::string& path);

// A name drawn at random from the list, passing over names a ship in the
// list already carries (the next free one after the drawn line, wrapping
// round). When every name is taken the drawn one is used anyway: a repeated
// name beats a ship without one. Empty when the list is empty.
std::string Choose_Unique_Ship_Name(const std::vector<std::string>& names, const TSpace_Object_List& objects,
                                    Game_Random& random);

}  // namespace vantorex
