// A turn key held down in the real game turns the ship one way for as long
// as it is held. The key turns 5 degrees at the press and repeats at the
// keyboard's pace, half a second later and then 25 times a second (125
// degrees a second); the Bastion Hauler, the slowest-turning starting ship of
// the sample campaign, keeps up with that. At full speed it holds the left
// arrow ten seconds, then the right arrow ten seconds; once the repeat has
// begun its course is read from its positions every ten frames, and each
// stretch bends the way of the key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

using test::TState_Line;

constexpr int kSample_Frames = 10;
constexpr int kBastion_Hauler = 2;  // its row in the starting-ship list
constexpr int kHeld_Frames = 500;  // ten seconds of 20 ms frames
constexpr int kRepeat_Frames = 30;  // the first repeat comes 25 frames after the press
constexpr std::size_t kSamples = (kHeld_Frames - kRepeat_Frames) / kSample_Frames + 1;

std::string Hold(const std::string& key, const std::string& file) {
    std::string script = "press " + key + "\nframes " + std::to_string(kRepeat_Frames) + "\nstate " + file + "\n";
    for (std::size_t i = 1; i < kSamples; ++i)
        script += "frames " + std::to_string(kSample_Frames) + "\nstate " + file + "\n";
    return script + "release " + key + "\n";
}

// The bend of each stretch after the first: positive to the left (the
// heading grows anticlockwise), negative to the right.
std::vector<double> Bends(const std::vector<TState_Line>& states) {
    std::vector<double> bends;
    for (std::size_t i = 2; i < states.size(); ++i) {
        const double ax = states[i - 1].X - states[i - 2].X, ay = states[i - 1].Y - states[i - 2].Y;
        const double bx = states[i].X - states[i - 1].X, by = states[i].Y - states[i - 1].Y;
        bends.push_back(ax * by - ay * bx);
    }
    return bends;
}

class Display_Turn_Key_Play : public test::Game_Play_Test {};

TEST_F(Display_Turn_Key_Play, ATurnKeyHeldTenSecondsTurnsTheShipOneWayOnly) {
    const auto run = Play(test::New_Game_In_Ship(kBastion_Hauler) +
                          // The campaign's welcome, ten seconds in, would
                          // take the keys: it is read and closed first.
                          test::Close_Message_Script() +
                          "key 220\n"
                          "frames 100\n" +
                          Hold("LEFT", "left.txt") +
                          // Let go: the ship comes round to the heading the
                          // key left it.
                          "frames 100\n" +
                          Hold("RIGHT", "right.txt"));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const auto& [file, sign] : {std::pair{"left.txt", 1.0}, std::pair{"right.txt", -1.0}}) {
        const std::vector<TState_Line> states = States(file);
        ASSERT_EQ(states.size(), kSamples) << file;
        EXPECT_EQ(states.back().Dialog, "") << file;
        EXPECT_GT(states.back().Hull, 0) << file;
        const std::vector<double> bends = Bends(states);
        for (std::size_t i = 0; i < bends.size(); ++i) {
            // Positions have one decimal: a straight course reads well
            // under 1 either way; a turn the way of the key about 5.
            EXPECT_GT(bends[i] * sign, 1.0) << file << ": the stretch ending at frame " << states[i + 2].Frame
                                            << " does not bend the way of the key";
            if (bends[i] * sign <= 1.0) break;
        }
    }
}

}  // namespace
}  // namespace vantorex
