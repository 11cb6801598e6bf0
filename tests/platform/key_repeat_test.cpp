#include "platform/key_repeat.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/virtual_keys.h"

namespace vantorex::platform {
namespace {

// The repeats of one call at one pace, as "key" or "key*" for the latest.
std::string Due_At(Key_Repeat& repeat, std::uint64_t now, Key_Pace pace = Key_Pace::Steady) {
    std::string text;
    for (const Key_Repeat::Held_Key& key : repeat.Due(now))
        if (key.Due(pace)) text += (text.empty() ? "" : " ") + std::to_string(key.Key) + (key.Latest ? "*" : "");
    return text;
}

TEST(Key_Repeat, EveryKeyDownRepeatsOnItsOwnClockNotOnlyTheLastPressed) {
    Key_Repeat repeat;
    // Fire held, then a turn key 30 ms later: both repeat, each every 20 ms
    // from its own press.
    repeat.Press('1', 0, 1000);
    EXPECT_EQ(Due_At(repeat, 1019), "");
    EXPECT_EQ(Due_At(repeat, 1020), "49*");
    repeat.Press(VK_LEFT, 0, 1030);
    EXPECT_EQ(Due_At(repeat, 1040), "49");
    EXPECT_EQ(Due_At(repeat, 1050), "37*");
    EXPECT_EQ(Due_At(repeat, 1060), "49");
    EXPECT_EQ(Due_At(repeat, 1070), "37*");
    EXPECT_EQ(Due_At(repeat, 1080), "49");
    EXPECT_EQ(Due_At(repeat, 1100), "49 37*");
    // The fire key pressed again (the keyboard's own repeat is no press, a
    // real second press is): it starts over and is the latest now.
    repeat.Press('1', 0, 1105);
    EXPECT_EQ(Due_At(repeat, 1120), "37");
    EXPECT_EQ(Due_At(repeat, 1125), "49*");
    // Let go of one: the other goes on at its pace.
    repeat.Release(VK_LEFT);
    EXPECT_FALSE(repeat.Is_Down(VK_LEFT));
    EXPECT_TRUE(repeat.Is_Down('1'));
    EXPECT_EQ(Due_At(repeat, 1145), "49*");
    repeat.Release('1');
    EXPECT_FALSE(repeat.Any_Down());
    EXPECT_EQ(Due_At(repeat, 5000), "");
}

TEST(Key_Repeat, TheTypingPaceWaitsHalfASecondThenRepeatsTwentyFiveTimesASecond) {
    Key_Repeat repeat;
    repeat.Press('A', 0, 0);
    repeat.Press(VK_BACK, 0, 100);
    EXPECT_EQ(Due_At(repeat, 499, Key_Pace::Typing), "");
    EXPECT_EQ(Due_At(repeat, 500, Key_Pace::Typing), "65");
    EXPECT_EQ(Due_At(repeat, 539, Key_Pace::Typing), "");
    EXPECT_EQ(Due_At(repeat, 540, Key_Pace::Typing), "65");
    EXPECT_EQ(Due_At(repeat, 600, Key_Pace::Typing), "65 8*");
    // A key let go within the half second never repeats: a tap is one press.
    repeat.Release_All();
    repeat.Press('A', 0, 1000);
    EXPECT_EQ(Due_At(repeat, 1490, Key_Pace::Typing), "");
    repeat.Release('A');
    EXPECT_EQ(Due_At(repeat, 1500, Key_Pace::Typing), "");
}

TEST(Key_Repeat, ATwentyMillisecondFrameClockGivesTheSamePaceEveryTime) {
    // Scripted play: pressed at the clock of the first frame, looked at
    // before each frame's step. Ten seconds held: a steady repeat before
    // each of the 499 later frames, 238 typing ones (from the 26th frame,
    // then every second).
    for (int run = 0; run < 2; ++run) {
        Key_Repeat repeat;
        repeat.Press('1', 0, 0);
        repeat.Press(VK_RIGHT, ssCtrl, 0);
        int steady = 0, typing = 0;
        std::string first_typing;
        for (std::uint64_t frame = 0; frame < 500; ++frame) {
            for (const Key_Repeat::Held_Key& key : repeat.Due(frame * 20)) {
                if (key.Key != VK_RIGHT) continue;
                EXPECT_EQ(key.Shift, ssCtrl);
                steady += key.Steady;
                typing += key.Typing;
                if (key.Typing && typing <= 3) first_typing += std::to_string(frame) + " ";
            }
        }
        EXPECT_EQ(steady, 499);
        EXPECT_EQ(typing, 238);
        EXPECT_EQ(first_typing, "25 27 29 ");
    }
}

TEST(Key_Repeat, AStallRepeatsOnceAndKeepsThePaceAfterIt) {
    Key_Repeat repeat;
    repeat.Press(VK_LEFT, 0, 0);
    EXPECT_EQ(Due_At(repeat, 20), "37*");
    // Half a second with no frame (a load): one repeat, not twenty-five.
    EXPECT_EQ(Due_At(repeat, 520), "37*");
    EXPECT_EQ(Due_At(repeat, 539), "");
    EXPECT_EQ(Due_At(repeat, 540), "37*");
}

}  // namespace
}  // namespace vantorex::platform
