#pragma once
// The one exception type of the game. Everything the game raises (a bad list
// index, a value out of range, a corrupt saved file) is a Game_Error or a
// subclass, so a caller that only wants "did it work" catches one type.

#include <stdexcept>
#include <string>

namespace vantorex {

class Game_Error : public std::runtime_error {
public:
    explicit Game_Error(const std::string& message) : std::runtime_error(message) {}
};

// A list was asked for a position or size it does not have ("Invalid Index").
class EListError : public Game_Error {
public:
    EListError() : Game_Error("Invalid Index") {}
};

// A value does not fit the type it must be stored in.
class ERange_Error : public Game_Error {
public:
    explicit ERange_Error(const std::string& message = "Range check error") : Game_Error(message) {}
};

}  // namespace vantorex
