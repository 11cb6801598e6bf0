/*
 * Forwards each campaign message-port call to the root controller, the interface sound player or
 * the quiet debug log, with its arguments unchanged.
 */
#include "screens/game_messages.h"

#include "foundation/debug_log.h"
#include "screens/dc_main.h"
#include "ui/interface_sounds.h"

namespace vantorex {

// Game messages and message boxes go through the same Launch_Message call with the same trailing
// arguments, so both look alike.
void TGame_Messages::Show_Game_Message(const std::string& caption, const std::string& text) {
    main_.Launch_Message(caption, text, 1, 0, 0);
}

void TGame_Messages::Show_Message_Box(const std::string& caption, const std::string& text) {
    main_.Launch_Message(caption, text, 1, 0, 0);
}

void TGame_Messages::Ask_Next_Campaign(const std::string& campaign_name) {
    main_.Launch_Next_Campaign_Question(campaign_name);
}

void TGame_Messages::Play_Interface_Sound(const std::string& sound_name) { vantorex::Play_Interface_Sound(sound_name); }

// The game works around the fault; the player is not stopped for it.
void TGame_Messages::Log_Line(const std::string& line) { Write_Debug_Log_Quietly(line); }

}  // namespace vantorex
