// The lanes a new captain is sent along, flown in the real game: in each
// starting ship, at full speed, every straight line between the start, the
// warp links and the landable worlds of Haldenport, Tessary and Dunmoor (the
// first run's pickup, its market, and the next system the boards send a
// courier to), link to link included. The ship is steered as a player can:
// the view from high above the ship and a left click the way to go, turned
// at rest and then flown at full speed. A lane to a world ends over the world
// (within its landing distance), one to a link goes through the jump, and a
// link that is not the way on is flown back through once the jump has cooled
// down. The ship lives at every end, and every end is where the lane led.
//
// In the first ship the system map is opened too, wherever a captain first
// looks at it (the start, each arrival, over each world): every world and
// warp point of the system shows with its name above the map's panel.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::TState_Line;

const fs::path kCampaign = fs::path(VANTOREX_SOURCE_DIR) / "content/Campaigns/VeyraReach";

// A place of a system as its map file gives it.
struct TPlace {
    std::string Name, Shown, Type;
    double X = 0, Y = 0, Landing = 0;
};

struct TSystem {
    std::map<std::string, TPlace> Places;
    std::vector<std::string> Order;  // as listed
    // The campaign's start: an entrance beside a world, when the map has one.
    double Start_X = 0, Start_Y = 0;
};

std::string System_File(std::string map) {
    std::erase(map, ' ');
    return "Map_" + map + ".txt";
}

TSystem Read_System(const std::string& file) {
    TSystem system;
    std::ifstream in(kCampaign / file);
    std::string start_object;
    double start_dx = 0, start_dy = 0;
    TPlace* place = nullptr;
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(" := ");
        if (at == std::string::npos) continue;
        const std::string key = line.substr(0, at), value = line.substr(at + 4);
        if (key == "Obj Name") {
            system.Order.push_back(value);
            place = &system.Places[value];
            place->Name = value;
        } else if (!place && key.rfind("Entrance ", 0) == 0) {
            // The entrance with an offset is the start.
            if (key.find("Obj Name") != std::string::npos) start_object = value;
            if (key.find("Offset X") != std::string::npos && std::stod(value) != 0) start_dx = std::stod(value);
            if (key.find("Offset Y") != std::string::npos && std::stod(value) != 0) start_dy = std::stod(value);
        } else if (place) {
            if (key == "Displayed Name") place->Shown = value;
            if (key == "Type") place->Type = value;
            if (key == "Starting X") place->X = std::stod(value);
            if (key == "Starting Y") place->Y = std::stod(value);
            if (key == "Landing Distance") place->Landing = std::stod(value);
        }
    }
    if (start_dx != 0 || start_dy != 0) {
        const TPlace& beside = system.Places[start_object];
        system.Start_X = beside.X + start_dx;
        system.Start_Y = beside.Y + start_dy;
    }
    return system;
}

// At 8X a ship at full speed (0.25 units a step for every starting ship: its
// ion drive's push shared among its engine slots) covers 2 units a frame; the
// first frame or two it gathers speed.
constexpr double kFrame_Run = 2.0, kGathering = 1.0;
// A jump holds the link behind the ship for 1000 frames (20 s).
constexpr int kJump_Cool_Down = 1000;
// How far off the screen's middle the steering click lands: clear of the HUD.
constexpr double kClick_Reach = 150;

// The journey's script, kept with where the ship should be.
class TLane_Flight {
public:
    TLane_Flight(std::map<std::string, TSystem> systems, std::string map, double x, double y, bool map_shots)
        : systems_(std::move(systems)), map_(std::move(map)), x_(x), y_(y), map_shots_(map_shots) {}

    std::string Script;
    // Each end: what was flown, the map and the point the ship should rest at.
    struct TEnd {
        std::string Lane, Map;
        double X = 0, Y = 0, Tolerance = 0;
    };
    std::vector<TEnd> Ends;
    // Each picture of the system map: its file, the map, the ship's point.
    struct TShot {
        std::string File, Map;
        double X = 0, Y = 0;
    };
    std::vector<TShot> Shots;

    const TPlace& Place(const std::string& name) { return systems_[map_].Places[name]; }

    // Fly to the world and stop over it, well inside its landing distance.
    void To_World(const std::string& name) {
        const TPlace& world = Place(name);
        Fly(world.X, world.Y, world.Landing - 20, "to " + name);
        End(8);
        Map_Shot();
    }

    // Fly to a point of space and stop on it.
    void To_Point(double x, double y, const std::string& what) {
        Fly(x, y, 0, "to " + what);
        End(8);
    }

    // Through the link into the system beyond; back again when `back`. A
    // system that hails a captain on the first arrival (`hails`) holds the
    // game in its message until it is closed.
    void Through(const std::string& link, bool back, bool hails = false) {
        const TPlace& warp = Place(link);
        Fly(warp.X, warp.Y, 3, "through " + link);
        // At rest within the link: it takes the ship once the last jump has
        // cooled down. The wait runs at 1X: the traffic gets an eighth of the
        // time to come by a ship that only stands there.
        if (since_jump_ < kJump_Cool_Down + 5) {
            Script += "key 189\nkey 189\nkey 189\n";
            since_jump_ += 3;
            Wait(kJump_Cool_Down + 5 - since_jump_);
            Script += "key 187\nkey 187\nkey 187\n";
        }
        const std::string from = map_;
        map_ = link.substr(std::string("Warp to ").size());
        if (hails) Script += "frames 20 unseen\n" + test::Close_Message_Script();
        Arrive("Warp to " + from);
        if (!back) return;
        // The link cools down at 1X: the raiders of the systems beyond get
        // an eighth of the time to find a ship that only waits to go back.
        Script += "key 189\nkey 189\nkey 189\n";
        since_jump_ += 3;
        Wait(kJump_Cool_Down + 5 - since_jump_);
        Script += "key 187\nkey 187\nkey 187\n";
        map_ = from;
        Arrive(link);
    }

private:
    void Wait(int frames) {
        if (frames <= 0) return;
        Script += "frames " + std::to_string(frames) + " unseen\n";
        since_jump_ += frames;
    }

    void Arrive(const std::string& link) {
        // The warp flash and the change of system.
        Script += "frames 20 unseen\n";
        since_jump_ = 20;
        const TPlace& there = Place(link);
        x_ = there.X;
        y_ = there.Y;
        End(6);
        Map_Shot();
    }

    void Fly(double tx, double ty, double short_of, const std::string& what) {
        const double dx = tx - x_, dy = ty - y_, length = std::hypot(dx, dy);
        const double ux = dx / length, uy = dy / length;
        // Straight down on the ship: a point on the screen lies the same way
        // from its middle as from the ship in space, +y up.
        const long px = std::lround(512 + ux * kClick_Reach), py = std::lround(384 - uy * kClick_Reach);
        Script += "key F6\nframes 2\nclick " + std::to_string(px) + " " + std::to_string(py) + "\nframes 6 unseen\n";
        const double run = length - short_of;
        const int frames = std::max(0, static_cast<int>(std::lround((run + kGathering) / kFrame_Run)) - 1);
        Script += "key 220\nframes " + std::to_string(frames) + " unseen\nkey BACK\nframes 2 unseen\n";
        since_jump_ += frames + 11;
        const double flown = (frames + 1) * kFrame_Run - kGathering;
        x_ += ux * flown;
        y_ += uy * flown;
        lane_ = map_ + ": " + what;
    }

    void End(double tolerance) {
        Script += "state ends.txt\n";
        Ends.push_back({lane_, map_, x_, y_, tolerance});
    }

    void Map_Shot() {
        if (!map_shots_) return;
        const std::string file = "map" + std::to_string(Shots.size() + 1) + ".png";
        Script += "state shots.txt\nkey C\nframes 2\nshot " + file + "\nkey ESCAPE\nframes 1\n";
        Shots.push_back({file, map_, x_, y_});
    }

    std::map<std::string, TSystem> systems_;
    std::string map_, lane_;
    double x_, y_;
    bool map_shots_;
    int since_jump_ = kJump_Cool_Down;
};

// The journey: every lane of the three systems once, a few twice to join
// them up.
TLane_Flight Clear_Lanes_Journey(bool map_shots) {
    // The systems beyond, for where their links put a ship that is flown
    // back through.
    std::map<std::string, TSystem> systems{
        {"Haldenport", Read_System("Map_Haldenport.txt")}, {"Tessary", Read_System("Map_Tessary.txt")},
        {"Dunmoor", Read_System("Map_Dunmoor.txt")},       {"Cinder Gate", Read_System("Map_CinderGate.txt")},
        {"Mirelight", Read_System("Map_Mirelight.txt")},   {"Ashfall", Read_System("Map_Ashfall.txt")}};
    const double sx = systems["Haldenport"].Start_X, sy = systems["Haldenport"].Start_Y;
    TLane_Flight f(systems, "Haldenport", sx, sy, map_shots);
    f.Script += "state ends.txt\n";
    f.Ends.push_back({"Haldenport: the start", "Haldenport", sx, sy, 1});
    if (map_shots) {
        f.Script += "state shots.txt\nkey C\nframes 2\nshot map0.png\nkey ESCAPE\nframes 1\n";
        f.Shots.push_back({"map0.png", "Haldenport", sx, sy});
    }
    // Haldenport: the start, Halden Prime and the links to Tessary (T) and
    // Cinder Gate (C).
    f.To_World("Halden Prime");
    f.Through("Warp to Cinder Gate", true);
    f.To_Point(sx, sy, "the start");
    f.Through("Warp to Tessary", true);
    f.Through("Warp to Cinder Gate", true);
    f.To_World("Halden Prime");
    f.Through("Warp to Tessary", false);
    // Tessary: the arrival from Haldenport, the market and the links to
    // Mirelight and Dunmoor.
    f.To_World("Tessary Market");
    f.Through("Warp to Mirelight", true);
    f.Through("Warp to Haldenport", true);
    f.Through("Warp to Dunmoor", true);
    f.Through("Warp to Mirelight", true);
    f.To_World("Tessary Market");
    f.Through("Warp to Dunmoor", false);
    // Dunmoor: the arrival from Tessary, the world and the link to Ashfall.
    f.To_World("Dunmoor");
    f.Through("Warp to Ashfall", true, true);
    f.Through("Warp to Tessary", false);
    return f;
}

constexpr const char* kTo_8X = "key 187\nkey 187\nkey 187\n";

// The system map as it first opens: straight down from as high as the
// campaign's systems are wide (1200) over the ship's cell of 10 units, a
// vertical field of view of 60 degrees; its panel covers the rows from 628.
constexpr double kMap_Height = 1200, kMap_Cell = 10;
constexpr int kPanel_Top = 768 - 140;

// Every world and warp point of the system where the map was opened shows
// with its name written under it, above the panel: light grey letters in the
// middle of the row under the object. One reading of the picture for all.
void Expect_Every_Place_Labelled(const fs::path& shot, const TSystem& system, const TState_Line& ship,
                                 const std::string& where) {
    if (!test::Python_Available()) return;
    const double per_unit = 384 / (kMap_Height * std::tan(std::numbers::pi / 6));
    const double cx = std::trunc(ship.X / kMap_Cell) * kMap_Cell, cy = std::trunc(ship.Y / kMap_Cell) * kMap_Cell;
    std::vector<std::string> names;
    std::string boxes;
    for (const std::string& name : system.Order) {
        const TPlace& place = system.Places.at(name);
        if (place.Type != "Planet" && place.Type != "Warp Point") continue;
        const long px = std::lround(512 + (place.X - cx) * per_unit);
        const long py = std::lround(384 - (place.Y - cy) * per_unit);
        EXPECT_TRUE(px >= 8 && px <= 1016 && py >= 0 && py < kPanel_Top)
            << where << ": " << name << " off the map's view at (" << px << ", " << py << ")";
        // The label's middle, below the object (the largest world is some
        // 35 pixels across at this height); what the panel covers is not seen.
        names.push_back(name);
        boxes += " " + std::to_string(px - 8) + " " + std::to_string(py + 3) + " " + std::to_string(px + 9) + " " +
                 std::to_string(std::min<long>(py + 50, kPanel_Top));
    }
    const auto run = test::Run_Png_Script(
        shot,
        "for i in range(0, len(args), 4):\n"
        "    x0, y0, x1, y1 = args[i:i + 4]\n"
        "    x0, y0, x1, y1 = max(x0, 0), max(y0, 0), min(x1, len(rows[0]) // 3), min(y1, len(rows))\n"
        "    print(sum(1 for y in range(y0, y1) for x in range(x0, x1)\n"
        "              if min(rows[y][3 * x:3 * x + 3]) >= 170 and max(rows[y][3 * x:3 * x + 3]) - min(rows[y][3 * x:3 * x + 3]) <= 30))\n",
        boxes);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::istringstream in(run.output);
    for (const std::string& name : names) {
        int letters = -1;
        in >> letters;
        EXPECT_GE(letters, 6) << where << ": no name under " << name;
    }
}

class Display_Clear_Lanes : public test::Game_Play_Test, public ::testing::WithParamInterface<int> {};

TEST_P(Display_Clear_Lanes, EveryLaneFlownAtFullSpeedEndsWithTheShipAliveWhereTheLaneLed) {
    const int row = GetParam();
    const auto hull = test::Sample_Starting_Ship(row);
    ASSERT_TRUE(hull.has_value());
    // The first ship opens the system map at each end too.
    TLane_Flight journey = Clear_Lanes_Journey(row == 1);
    // The progress box of each jump is not looked at.
    const auto run = test::Play_In(Folder(), test::New_Game_In_Ship(row) + kTo_8X + test::Close_Message_Script() +
                                                 journey.Script,
                                   11, " --progress-frames 0");
    const std::vector<TState_Line> ends = States("ends.txt");
    ASSERT_EQ(run.exit_code, 0) << hull->Ship_Class_Name << ": " << run.output << "\nafter " << ends.size()
                                << " ends";
    ASSERT_EQ(ends.size(), journey.Ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const auto& want = journey.Ends[i];
        const TState_Line& got = ends[i];
        EXPECT_EQ(got.Dialog, "") << want.Lane;
        EXPECT_GT(got.Hull, 0) << want.Lane;
        // Along a lane of the three systems nothing touches the ship. (Out of
        // a jump into the systems beyond, the local raiders may open fire
        // while the link cools down.)
        const bool lane_at_home = i > 0 && want.Map == journey.Ends[i - 1].Map &&
                                  (want.Map == "Haldenport" || want.Map == "Tessary" || want.Map == "Dunmoor");
        if (lane_at_home) EXPECT_GE(got.Hull, ends[i - 1].Hull) << want.Lane << ": nothing touched the ship";
        EXPECT_EQ(got.Map, want.Map) << want.Lane;
        EXPECT_LE(std::hypot(got.X - want.X, got.Y - want.Y), want.Tolerance)
            << want.Lane << ": at (" << got.X << ", " << got.Y << "), the lane led to (" << want.X << ", "
            << want.Y << ")";
    }
    const std::vector<TState_Line> shots = States("shots.txt");
    ASSERT_EQ(shots.size(), journey.Shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const auto& shot = journey.Shots[i];
        ASSERT_EQ(shots[i].Map, shot.Map);
        Expect_Every_Place_Labelled(Folder() / shot.File, Read_System(System_File(shot.Map)), shots[i],
                                    shot.Map + " at (" + std::to_string(std::lround(shots[i].X)) + ", " +
                                        std::to_string(std::lround(shots[i].Y)) + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(StartingShips, Display_Clear_Lanes, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace vantorex
