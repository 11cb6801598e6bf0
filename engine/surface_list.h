#pragma once
// The DirectX component's list of surfaces. Indexes never move: a destroyed
// entry leaves an empty slot, and new entries go to the end. Components that
// ask for the same name share one entry; the entry counts its users and goes
// only when the last of them lets it go.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/basic_surface.h"

namespace vantorex {

struct TSurfaceContainer {
    std::unique_ptr<TWDirectDrawBasicSurface> Surface = std::make_unique<TWDirectDrawBasicSurface>();
    std::string Name;
    std::uint8_t HasAlpha = 0;
    // Set when the surface was made for this entry (not a level of a chain).
    std::uint8_t OwnsSurface = 0;
    // The previous mipmap level, held while the entry lives.
    std::shared_ptr<platform::Pixel_Surface> PreviousLevel;
    int Index = -1;
    // Components sharing this entry by name.
    int Users = 1;
};

class Surface_List {
public:
    // Appends the entry; returns its index.
    int Add(std::unique_ptr<TSurfaceContainer> entry);
    // The entry at index, or none outside the list or for an empty slot.
    TSurfaceContainer* Get(int index) const;
    // Last live entry whose name equals name ignoring letter case; -1 if none.
    int Index_Of(std::string_view name) const;
    // Takes the entry out and leaves its slot empty.
    std::unique_ptr<TSurfaceContainer> Take(int index);
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<std::unique_ptr<TSurfaceContainer>> entries_;
};

}  // namespace vantorex
