#pragma once
// Saving the machine settings from the launcher, the display settings and
// the program's start. A settings file that cannot be written is no reason
// to stop, but the player must know that the choices made now are lost when
// the game ends: the first failure of a run is shown, later ones are only
// logged.

#include <string>

namespace vantorex {

class TMachine_Options;

// Saves every setting; false (and the player told) when it could not be written.
bool Save_Settings_Telling_Player(const TMachine_Options& options);
// Saves the install directory alone, as the program does at its start.
bool Save_Install_Directory_Telling_Player(const TMachine_Options& options);

// What a failed save is reported with: the settings file and the reason.
void Report_Settings_Save_Failure(const std::string& reason);
// Forgets that the player was told (each run of the program starts afresh).
void Forget_Settings_Save_Failure();

}  // namespace vantorex
