// The window's gamma ramp on a real display: X servers without gamma
// control (Xvfb among them) refuse it and the window keeps working; one that
// takes it gets its own ramp back on restore and when the window closes.

#include <gtest/gtest.h>

#include <string>

#include "platform/game_window.h"
#include "support/display_window.h"

namespace vantorex {
namespace {

platform::Gamma_Table Level(double light) {
    platform::Gamma_Table table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint16_t>(i * 257 * light);
    return table;
}

TEST(Display_Gamma_Ramp, ARefusedRampIsNotAskedAgainAndTheWindowDrawsOn) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    auto window = test::Open_Test_Window(sdl, 64, 48, reason);
    if (!window) GTEST_SKIP() << reason;
    const platform::Gamma_Table half = Level(0.5);
    const bool taken = window->Set_Gamma_Ramp(half, half, half);
    if (!taken) {
        // Refused once, refused from then on without asking the server.
        EXPECT_FALSE(window->Set_Gamma_Ramp(Level(1.0), Level(1.0), Level(1.0)));
    }
    window->Restore_Gamma();
    window->Restore_Gamma();  // a second restore changes nothing
    std::string error;
    auto target = window->Create_Render_Target(64, 48, error);
    ASSERT_TRUE(target) << error;
    auto device = window->Create_Device(*target, error);
    ASSERT_TRUE(device) << error;
    EXPECT_TRUE(window->Present(*target, {0, 0, 64, 48}, {0, 0, 64, 48}, error)) << error;
}

}  // namespace
}  // namespace vantorex
