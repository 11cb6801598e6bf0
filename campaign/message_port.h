#pragma once
// What the campaign shows and plays: the in-game message dialog, a message
// box, the next-campaign question, interface sounds, and a line for the log.
// The screens implement it; tests use a recording stand-in.

#include <string>

namespace vantorex {

class TMessage_Port {
public:
    virtual ~TMessage_Port() = default;
    // The in-game message dialog with one button.
    virtual void Show_Game_Message(const std::string& caption, const std::string& text) = 0;
    virtual void Show_Message_Box(const std::string& caption, const std::string& text) = 0;
    // The question whether to go on to the named campaign.
    virtual void Ask_Next_Campaign(const std::string& campaign_name) = 0;
    // An interface sound by its event name ("New Level", "Mission Completed" ...).
    virtual void Play_Interface_Sound(const std::string& sound_name) = 0;
    // A line for the game's log (content faults the game works around).
    virtual void Log_Line(const std::string& line) = 0;
};

}  // namespace vantorex
