#pragma once
// What the program looks at before it starts anything: a display to show
// its windows on, a content folder that holds the game's content, and a
// user folder it can write. Each check gives the sentence the player is
// shown, empty when all is well.

#include <filesystem>
#include <string>

#include "foundation/user_folders.h"

namespace vantorex {

// Without DISPLAY or WAYLAND_DISPLAY there is no desktop to open windows on,
// and SDL would quietly pick an invisible video driver. A video driver named
// in SDL_VIDEODRIVER is taken as meant (tests use an offscreen one).
std::string Display_Problem(const Environment_Lookup& environment = Process_Environment);

// The folders every copy of the game's content has ("Data", "Images/UI",
// "Fonts", in any letter case); a folder without them is not the content.
std::string Content_Folder_Problem(const std::filesystem::path& content);

// The user's data folder: made when missing, and a file tried in it.
std::string User_Folder_Problem(const std::filesystem::path& folder);

}  // namespace vantorex
