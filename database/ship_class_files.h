#pragma once
// Hull sets kept one per ship-class file. The starting hulls, the hulls the
// player can buy and the hulls enemies (and their fighters) are built on each
// stay loaded side by side, so building a fighter in the middle of a battle
// never swaps the hulls a screen is showing, nor the other way round.

#include <map>
#include <memory>
#include <string>

#include "database/ship_classes.h"

namespace vantorex {

class TShip_Class_Files {
public:
    // The hulls of the file (full path): read the first time it is asked for
    // and kept from then on; later calls answer the same set without reading
    // the file again. A failed read shows its errors under "Starting Player
    // Ships Data File Errors: ", keeps nothing and answers null, so the next
    // call reads the file again.
    const TShip_Class_Set* Get(const std::string& file_name);
    // Forgets every set (a new campaign's content).
    void Clear() { sets_.clear(); }
    int Count() const { return static_cast<int>(sets_.size()); }

private:
    std::map<std::string, std::unique_ptr<TShip_Class_Set>> sets_;
};

}  // namespace vantorex
