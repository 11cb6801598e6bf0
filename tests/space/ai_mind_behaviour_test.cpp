#include "space/ai_mind_behaviour.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "foundation/error_reports.h"
#include "foundation/game_random.h"
#include "space/ai_movement.h"
#include "space/ai_script.h"
#include "space/ai_script_cache.h"
#include "space/simulation_context.h"
#include "space/space_object.h"

namespace vantorex {
namespace {

TAI_State State(std::string name, int min_time, int max_time, float min_distance, float max_distance,
                std::vector<TAI_Used_Pattern> used = {}) {
    TAI_State state;
    state.Name = std::move(name);
    state.Chance = 100;
    state.Min_Time = min_time;
    state.Max_Time = max_time;
    state.Min_Distance = min_distance;
    state.Max_Distance = max_distance;
    state.Used_Patterns = std::move(used);
    return state;
}

// One AI type per movement, each with a single state that holds for any
// distance up to 10000 and lasts 1000 ms; "Banded" has two states by
// distance; "Orbiter" flies a pattern round the target, "Lost" a pattern the
// script lacks.
TAI_Script Test_Script() {
    TAI_Script script;
    script.Patterns = {{"Square", "Target Position", {0, 40, 0, -40}, {40, 0, -40, 0}}};
    for (int code = 1; code <= Most_AI_Movement_Code; ++code) {
        const std::string name(AI_Movement_Type_Name(code));
        script.AI_Types.push_back({name, {State(name, 1000, 1000, 0, 10000, {{"Square", 100}})}});
    }
    script.AI_Types.push_back({"Banded", {State("Chase", 5000, 5000, 100, 10000), State("Evade", 5000, 5000, 0, 99)}});
    script.AI_Types.push_back({"Orbiter", {State("Pattern", 5000, 5000, 0, 10000, {{"Square", 100}})}});
    script.AI_Types.push_back({"Lost", {State("Pattern", 5000, 5000, 0, 10000, {{"Circle", 100}})}});
    return script;
}

struct AI_Mind_Behaviour : ::testing::Test {
    AI_Mind_Behaviour() {
        scripts.Use_Script(Test_Script());
        context.Random = &random;
        context.AI_Scripts = &scripts;
        context.Errors = &errors;
        mind.Width_Bound = 1000;
        mind.Height_Bound = 800;
    }

    // A new mind in the 1000 x 800 system with the movement of that name.
    void Start_Afresh(const char* name) {
        TAI_Mind_State fresh;
        fresh.Width_Bound = 1000;
        fresh.Height_Bound = 800;
        mind = fresh;
        Set_AI_Type(mind, name, context);
    }

    struct Point {
        double x, y;
    };

    // One update of 300 ms with the ship at `ship` and the target at `target`
    // (radii 10 and 20), the destination arriving as `from`.
    Point Update(Point ship, Point target, Point from, std::int32_t elapsed = 300) {
        Update_Destination(mind, context, elapsed, ship.x, ship.y, target.x, target.y, 10.0, 20.0, from.x, from.y);
        return from;
    }

    Game_Random random{42};
    TAI_Script_Cache scripts;
    TCollecting_Error_Reporter errors;
    TSimulation_Context context;
    TAI_Mind_State mind;
};

TEST_F(AI_Mind_Behaviour, Setting_A_Type_Chooses_Its_State_At_Once_And_The_Same_Name_Changes_Nothing) {
    Set_AI_Type(mind, "Banded", context);
    EXPECT_EQ(mind.AI_Type_Name, "Banded");
    EXPECT_EQ(mind.AI_Type, 10);
    // Distance 0 at the start: the evade state of the near band.
    EXPECT_EQ(mind.State, 2);
    EXPECT_EQ(mind.Movement_Type, static_cast<std::uint8_t>(AI_Movement::Evade));
    EXPECT_EQ(mind.Time_Left, 5000);
    EXPECT_EQ(mind.Minimum_Distance, 0.0);
    EXPECT_EQ(mind.Maximum_Distance, 99.0);

    mind.Time_Left = 123;
    const Game_Random before = random;
    Set_AI_Type(mind, "Banded", context);
    EXPECT_EQ(mind.Time_Left, 123);
    EXPECT_EQ(Game_Random(before).Next(), random.Next());
}

TEST_F(AI_Mind_Behaviour, Chase_Heads_For_The_Target_Only_While_The_Two_Are_Apart) {
    Set_AI_Type(mind, "Chase", context);
    // Radii 10 + 20: exactly 30 apart the destination stays.
    const Point touching = Update({100, 100}, {130, 100}, {5, 6});
    EXPECT_EQ(touching.x, 5);
    EXPECT_EQ(touching.y, 6);
    const Point apart = Update({100, 100}, {130.5, 100}, {5, 6});
    EXPECT_EQ(apart.x, 130.5);
    EXPECT_EQ(apart.y, 100);
}

TEST_F(AI_Mind_Behaviour, Evade_Heads_Five_Radii_Away_On_Each_Axis_Where_Ship_And_Target_Differ) {
    Set_AI_Type(mind, "Evade", context);
    struct Case {
        Point ship, target, expected;
    };
    const Case cases[] = {
        {{200, 300}, {150, 300}, {250, 7}},   // level on y: only x moves
        {{200, 300}, {200, 350}, {3, 250}},   // level on x: only y moves
        {{200, 300}, {260, 240}, {150, 350}}, // both
        {{200, 300}, {200, 300}, {3, 7}},     // on top of each other: nothing
    };
    for (const Case& c : cases) {
        const Point got = Update(c.ship, c.target, {3, 7});
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
    }
}

TEST_F(AI_Mind_Behaviour, Random_Picks_A_New_Point_Once_The_Updates_Pass_A_Second) {
    Set_AI_Type(mind, "Random", context);
    mind.Time_Left = 100000;
    for (int round = 0; round < 3; ++round) {
        for (int update = 1; update <= 3; ++update) {
            const Point kept = Update({10, 10}, {20, 20}, {-5, -5});
            EXPECT_EQ(kept.x, 0) << "update " << update << " moved to a new point (900 ms is not past 1000)";
            EXPECT_EQ(mind.Random_Timer, 300 * update);
        }
        const Point moved = Update({10, 10}, {20, 20}, {-5, -5});
        EXPECT_GE(moved.x, 1);
        EXPECT_LE(moved.x, 1000);
        EXPECT_GE(moved.y, 1);
        EXPECT_LE(moved.y, 800);
        EXPECT_EQ(mind.Random_Timer, 0);
    }
}

TEST_F(AI_Mind_Behaviour, Destinations_Stay_Within_The_System) {
    Set_AI_Type(mind, "Evade", context);
    // Evading near the low corner would go to (-12, -45).
    const Point low = Update({38, 5}, {40, 7}, {0, 0});
    EXPECT_EQ(low.x, 0);
    EXPECT_EQ(low.y, 0);
    const Point high = Update({990, 790}, {980, 780}, {0, 0});
    EXPECT_EQ(high.x, 1000);
    EXPECT_EQ(high.y, 800);
}

TEST_F(AI_Mind_Behaviour, The_Movements_That_Fly_Elsewhere_Keep_The_Destination) {
    for (const char* name : {"Wait", "Parallel", "Behind", "Group", "Hide"}) {
        Start_Afresh(name);
        ASSERT_NE(mind.State, 0) << name;
        const Point got = Update({100, 100}, {500, 500}, {77, 66});
        EXPECT_EQ(got.x, 77) << name;
        EXPECT_EQ(got.y, 66) << name;
        EXPECT_EQ(mind.Last_Destination_X, 0.0) << name;
        EXPECT_EQ(mind.Last_Position_X, 100.0) << name;
    }
}

// A ship placed by its map and told to wait has never been sent anywhere:
// its destination is the "none" mark. Kept as it is, the ship holds its
// place; pulled into the system it became the corner (0, 0), and the raider
// waiting off a planet flew away before anyone reached it.
TEST_F(AI_Mind_Behaviour, A_Ship_Sent_Nowhere_Stays_Sent_Nowhere_While_Its_Movement_Keeps_The_Destination) {
    for (const char* name : {"Wait", "Parallel", "Behind", "Group", "Hide"}) {
        Start_Afresh(name);
        // No target either: the mind is given the origin as its aim.
        for (int update = 0; update < 5; ++update) {
            const Point got = Update({680, 230}, {0, 0}, {kNo_Destination, kNo_Destination});
            EXPECT_EQ(got.x, kNo_Destination) << name;
            EXPECT_EQ(got.y, kNo_Destination) << name;
        }
    }
    // A movement that does choose a place still keeps it inside the system.
    Set_AI_Type(mind, "Chase", context);
    const Point chased = Update({100, 100}, {-50, 900}, {kNo_Destination, kNo_Destination});
    EXPECT_EQ(chased.x, 0);
    EXPECT_EQ(chased.y, 800);
}

TEST_F(AI_Mind_Behaviour, A_New_State_Comes_When_Time_Runs_Out_Or_The_Target_Leaves_The_Band) {
    Set_AI_Type(mind, "Banded", context);
    ASSERT_EQ(mind.State, 2);  // evade, 0 .. 99

    // The target moves out of the band: the far state comes at once, with
    // time left, and this update's destination was still the evade one.
    mind.Time_Left = 4000;
    const Point got = Update({100, 100}, {300, 100}, {0, 0});
    EXPECT_EQ(got.x, 50);
    EXPECT_EQ(mind.State, 1);
    EXPECT_EQ(mind.Movement_Type, static_cast<std::uint8_t>(AI_Movement::Chase));
    EXPECT_EQ(mind.Minimum_Distance, 100.0);

    // Within the band the state holds while time is left (0 still counts)...
    mind.Time_Left = 300;
    Update({100, 100}, {300, 100}, {0, 0});
    EXPECT_EQ(mind.Time_Left, 0);
    EXPECT_EQ(mind.State, 1);
    // ...and is chosen afresh once it goes below 0.
    Update({100, 100}, {300, 100}, {0, 0});
    EXPECT_EQ(mind.State, 1);
    EXPECT_EQ(mind.Time_Left, 5000);
}

TEST_F(AI_Mind_Behaviour, A_Pattern_State_Flies_Its_Points_And_Remembers_Where_It_Was_Going) {
    Set_AI_Type(mind, "Orbiter", context);
    Choose_New_State(mind, context, 500, 500, 545, 500);
    EXPECT_EQ(mind.Pattern_Name, "Square");
    EXPECT_EQ(mind.Pattern, 1);
    EXPECT_EQ(mind.Pattern_Step, 2);  // (540, 500) is nearest the ship

    // First update: no last destination, so the next point.
    const Point first = Update({545, 500}, {500, 500}, {0, 0});
    EXPECT_EQ(first.x, 500);
    EXPECT_EQ(first.y, 460);
    EXPECT_EQ(mind.Pattern_Step, 3);
    EXPECT_EQ(mind.Last_Destination_X, 500);
    EXPECT_EQ(mind.Last_Destination_Y, 460);
    EXPECT_EQ(mind.Last_Position_X, 545);

    // On its way: the same point.
    const Point on_way = Update({530, 480}, {500, 500}, first);
    EXPECT_EQ(on_way.x, 500);
    EXPECT_EQ(on_way.y, 460);
    EXPECT_EQ(mind.Pattern_Step, 3);
    // Stopped short of it: the next point.
    const Point stopped = Update({530, 480}, {500, 500}, on_way);
    EXPECT_EQ(stopped.x, 460);
    EXPECT_EQ(stopped.y, 500);
    EXPECT_EQ(mind.Pattern_Step, 4);
}

TEST_F(AI_Mind_Behaviour, An_Unknown_Type_Or_Pattern_Leaves_The_Ship_Idle_And_Is_Reported_Once) {
    Set_AI_Type(mind, "Ghost", context);
    EXPECT_EQ(mind.AI_Type, 0);
    EXPECT_EQ(mind.State, 0);
    EXPECT_EQ(mind.Movement_Type, 0);
    EXPECT_EQ(mind.Time_Left, 0);

    TAI_Mind_State other;
    Set_AI_Type(other, "Ghost", context);
    ASSERT_EQ(errors.Error_Lists().size(), 1u);
    EXPECT_EQ(errors.Error_Lists()[0].Header, "Ai Script Errors:");

    // No state: the destination stays, and each update looks for a state
    // again without finding one.
    for (int update = 0; update < 3; ++update) {
        const Point got = Update({100, 100}, {200, 200}, {12, 34});
        EXPECT_EQ(got.x, 12);
        EXPECT_EQ(got.y, 34);
        EXPECT_EQ(mind.State, 0);
    }

    // A pattern state whose pattern the script lacks holds its destination.
    Set_AI_Type(mind, "Lost", context);
    EXPECT_EQ(mind.Movement_Type, static_cast<std::uint8_t>(AI_Movement::Pattern));
    EXPECT_EQ(mind.Pattern_Name, "Circle");
    EXPECT_EQ(mind.Pattern, 0);
    const Point lost = Update({100, 100}, {200, 200}, {12, 34});
    EXPECT_EQ(lost.x, 12);
    EXPECT_EQ(lost.y, 34);

    // A context without a script: no types, nothing reported, no crash.
    TSimulation_Context bare;
    bare.Random = &random;
    TAI_Mind_State alone;
    Set_AI_Type(alone, "Chase", bare);
    EXPECT_EQ(alone.AI_Type, 0);
    EXPECT_EQ(errors.Error_Lists().size(), 1u);
}

TEST_F(AI_Mind_Behaviour, Saved_Values_Out_Of_Range_And_Extreme_Times_Are_Safe) {
    // A mind read back from a saved game whose script has since changed.
    Set_AI_Type(mind, "Orbiter", context);
    mind.AI_Type = 999;
    mind.State = 999;
    mind.Pattern = 999;
    mind.Pattern_Step = 65535;
    mind.Movement_Type = 200;
    mind.Time_Left = std::numeric_limits<std::int32_t>::min() + 1;
    const Point got = Update({100, 100}, {200, 200}, {12, 34});
    EXPECT_EQ(got.x, 12);
    EXPECT_EQ(mind.State, 0);  // chosen afresh: type 999 has none
    EXPECT_EQ(mind.Time_Left, 0);

    // Times near the ends of the 32-bit range do not wrap round.
    Set_AI_Type(mind, "Random", context);
    mind.Time_Left = std::numeric_limits<std::int32_t>::max();
    mind.Random_Timer = std::numeric_limits<std::int32_t>::max();
    Update({100, 100}, {200, 200}, {12, 34}, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(mind.Random_Timer, 0);
    EXPECT_EQ(mind.Time_Left, 0);
    EXPECT_EQ(mind.State, 1);  // 0 is still time left
    EXPECT_EQ(mind.Movement_Type, static_cast<std::uint8_t>(AI_Movement::Random));
}

}  // namespace
}  // namespace vantorex
