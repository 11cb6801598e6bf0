// The game's assembly fails its start on a port left unbound and names it:
// a live game as the campaign makes it lacks only what the display and the
// screens bind (a headless tool runs without those).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/game_assembly.h"
#include "campaign/message_port.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

class Silent_Messages : public TMessage_Port {
public:
    void Show_Game_Message(const std::string&, const std::string&) override {}
    void Show_Message_Box(const std::string&, const std::string&) override {}
    void Ask_Next_Campaign(const std::string&) override {}
    void Play_Interface_Sound(const std::string&) override {}
    void Log_Line(const std::string&) override {}
};

TEST(Live_Game_Ports, TheUnboundPortsAreNamedUntilTheGameBindsThem) {
    TLive_Game game;
    EXPECT_EQ(game.Unbound_Ports(),
              (std::vector<std::string>{"simulation context Sound", "simulation context View",
                                        "simulation context Meshes", "simulation context Textures",
                                        "simulation context Errors", "messages"}));
    Silent_Messages messages;
    game.Bind_Messages(messages);
    TError_Reporter* errors = &Current_Error_Reporter();
    game.Display_Ports().Errors = errors;
    EXPECT_EQ(game.Unbound_Ports(),
              (std::vector<std::string>{"simulation context Sound", "simulation context View",
                                        "simulation context Meshes", "simulation context Textures"}));
    // A world takes the messages into its events and its character.
    auto world = game.New_World();
    EXPECT_EQ(world->Event_Context().Messages, &messages);
    EXPECT_EQ(world->State().Character.Messages, &messages);
}

}  // namespace
}  // namespace vantorex
