#pragma once
// What the campaign shows and plays in the running game: its texts in the
// root controller's message box "Dlg Message" (one button, queued behind a
// message already open, the game held while it is up), the next-campaign
// question, interface sounds by their event name, and its lines in the
// game's log.

#include "campaign/message_port.h"

namespace vantorex {

class TDC_Main;

class TGame_Messages final : public TMessage_Port {
public:
    explicit TGame_Messages(TDC_Main& main) : main_(main) {}

    void Show_Game_Message(const std::string& caption, const std::string& text) override;
    void Show_Message_Box(const std::string& caption, const std::string& text) override;
    void Ask_Next_Campaign(const std::string& campaign_name) override;
    void Play_Interface_Sound(const std::string& sound_name) override;
    void Log_Line(const std::string& line) override;

private:
    TDC_Main& main_;
};

}  // namespace vantorex
