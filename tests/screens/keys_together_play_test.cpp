// Keys held together in the real game, as the welcome teaches them: "Left
// and Right to steer ... hold 1 to fire". A newcomer goes for the Skarn scout
// off Orm as in the first bounty (T, a turn to the right, half speed, a few
// volleys to close in), then holds the fire key and the left arrow together
// for ten seconds; then holds the fire key alone for two seconds and presses
// the left arrow on top of it for ten more. The game repeats every key that
// is down, not only the last one pressed: the ship turns left the whole
// time, steadily, and the bank goes on firing through both stretches, the
// press of the arrow included. A held turn key goes at the keyboard's own
// pace: 5 degrees at the press, and from half a second on 25 times a second,
// 125 degrees a second, slow enough to let go on a mark. The ship's heading
// and the shots it fired are read from a state line every 100 ms.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

using test::TState_Line;

constexpr int kSample_Frames = 5;
constexpr int kTen_Seconds = 500;
constexpr int kTwo_Seconds = 100;
constexpr int kClosing_Volleys = 30;  // fifteen seconds toward the scout, firing

std::string Sampled(const std::string& file, int frames) {
    std::string script;
    for (int i = 0; i < frames / kSample_Frames; ++i)
        script += "frames " + std::to_string(kSample_Frames) + "\nstate " + file + "\n";
    return script;
}

std::string Keys_Together_Script() {
    std::string script = std::string(test::kNew_Game_Script) + test::Close_Message_Script() +
                         "key T\n"
                         "hold RIGHT 62\n"
                         "key 221\nkey 221\n";
    for (int volley = 0; volley < kClosing_Volleys; ++volley) script += "hold 1 25\n";
    script += "state together.txt\npress 1+LEFT\n" + Sampled("together.txt", kTen_Seconds) + "release 1+LEFT\n";
    // Round again to face the way it faced before the ten seconds (1,195
    // degrees left), so that the fire alone has the scout ahead.
    script += "hold RIGHT 68\nframes 100\n";
    script += "state fire_then_left.txt\npress 1\n" + Sampled("fire_then_left.txt", kTwo_Seconds) + "press LEFT\n" +
              Sampled("fire_then_left.txt", kTen_Seconds) + "release 1+LEFT\n";
    return script;
}

// The turn from one line to the next, in degrees, anticlockwise (left)
// positive.
double Turn(const TState_Line& from, const TState_Line& to) {
    double turn = std::fmod(to.Heading - from.Heading, 360.0);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    return turn;
}

// The shots the player's ship fired between the lines.
long long Shots_Fired(const std::vector<TState_Line>& states, std::size_t from, std::size_t to) {
    return states[to].Shots - states[from].Shots;
}

struct TStretch {
    double Turned = 0;       // degrees, left positive
    double Least_Second = 1e9, Most_Second = -1e9;  // the turn of each whole second
    long long Fired = 0;
    int Longest_Gap = 0;  // whole seconds in a row without a shot
};

// The stretch of lines from `first` on, `seconds` long.
TStretch Read_Stretch(const std::vector<TState_Line>& states, std::size_t first, int seconds) {
    TStretch stretch;
    int gap = 0;
    const std::size_t per_second = 50 / kSample_Frames;
    for (int second = 0; second < seconds; ++second) {
        const std::size_t a = first + static_cast<std::size_t>(second) * per_second, b = a + per_second;
        double turned = 0;
        for (std::size_t i = a + 1; i <= b; ++i) turned += Turn(states[i - 1], states[i]);
        stretch.Turned += turned;
        stretch.Least_Second = std::min(stretch.Least_Second, turned);
        stretch.Most_Second = std::max(stretch.Most_Second, turned);
        const long long fired = Shots_Fired(states, a, b);
        stretch.Fired += fired;
        gap = fired == 0 ? gap + 1 : 0;
        stretch.Longest_Gap = std::max(stretch.Longest_Gap, gap);
    }
    return stretch;
}

class Display_Keys_Together_Play : public test::Game_Play_Test {};

TEST_F(Display_Keys_Together_Play, FireAndATurnKeyHeldTogetherTurnTheShipAndFireTheWholeTime) {
    const auto run = Play(Keys_Together_Script());
    ASSERT_EQ(run.exit_code, 0) << run.output;

    const std::vector<TState_Line> together = States("together.txt");
    ASSERT_EQ(together.size(), 1u + kTen_Seconds / kSample_Frames);
    const TStretch both = Read_Stretch(together, 0, 10);
    RecordProperty("together_turned_degrees", std::to_string(both.Turned));
    RecordProperty("together_shots", std::to_string(both.Fired));
    std::printf("1+LEFT held 10 s: turned %.1f degrees (%.1f to %.1f a second), %lld shots, at most %d seconds "
                "without one\n",
                both.Turned, both.Least_Second, both.Most_Second, both.Fired, both.Longest_Gap);
    // The ship swings round and round: a forward gun bears on the scout once
    // a turn, the all-round cutter whenever it has reloaded.
    EXPECT_GT(both.Least_Second, 60) << "each second of the ten turns the ship well to the left";
    EXPECT_LE(both.Most_Second, 125) << "no faster than the keyboard's pace, 5 degrees 25 times a second";
    EXPECT_NEAR(both.Turned, 1195, 5) << "5 degrees at the press, then 238 repeats";
    EXPECT_GE(both.Fired, 5);
    EXPECT_LE(both.Longest_Gap, 2) << "the fire goes on while the ship turns";
    EXPECT_GT(together.back().Hull, 0);

    const std::vector<TState_Line> then_left = States("fire_then_left.txt");
    ASSERT_EQ(then_left.size(), 1u + (kTwo_Seconds + kTen_Seconds) / kSample_Frames);
    const TStretch fire_alone = Read_Stretch(then_left, 0, 2);
    const TStretch left_on_top = Read_Stretch(then_left, kTwo_Seconds / kSample_Frames, 10);
    RecordProperty("left_on_top_shots", std::to_string(left_on_top.Fired));
    std::printf("1 held 2 s, then LEFT too for 10 s: %lld shots before, %lld after (turned %.1f, %.1f to %.1f a "
                "second), at most %d seconds without one\n",
                fire_alone.Fired, left_on_top.Fired, left_on_top.Turned, left_on_top.Least_Second,
                left_on_top.Most_Second, left_on_top.Longest_Gap);
    EXPECT_GT(fire_alone.Fired, 0);
    EXPECT_GE(left_on_top.Fired, 5) << "pressing the turn key does not stop the fire";
    EXPECT_LE(left_on_top.Longest_Gap, 2);
    EXPECT_GT(left_on_top.Least_Second, 60);
}

}  // namespace
}  // namespace vantorex
