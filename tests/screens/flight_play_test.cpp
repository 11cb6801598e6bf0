// The real game from its title screen into flight: a script clicks through
// the title and the three new-game dialogs of the sample campaign, and the
// state lines and the picture of the frames after show the player's ship in
// its system, the clock running, the system and the HUD drawn.

#include <cmath>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/display_window.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(VANTOREX_SOURCE_DIR) / "content";

// Title to flight. The intro hides the title's buttons until it is over: a
// key ends it.
constexpr const char* kNew_Game =
    "key SPACE\n"
    "wait \"Dlg Start Menu\"\n"
    "frames 40\n"
    "click \"Dlg Start Menu\" \"Main Control Button 1\"\n"
    "wait \"Dlg Select Campaign\"\n"
    "select \"Dlg Select Campaign\" \"Campaign List\" 1\n"
    "click \"Dlg Select Campaign\" \"Button 1\"\n"
    "wait \"Dlg Game Difficulty\"\n"
    "click \"Dlg Game Difficulty\" \"Button 2\"\n"
    "wait \"Dlg Select Starting Ship\"\n"
    "select \"Dlg Select Starting Ship\" \"Ship List\" 1\n"
    "click \"Dlg Select Starting Ship\" \"Name Edit 1\"\n"
    "type \"Salt and Iron\"\n"
    "click \"Dlg Select Starting Ship\" \"Name Edit 2\"\n"
    "type \"Ada Varn\"\n"
    "click \"Dlg Select Starting Ship\" \"Button 1\"\n"
    "wait flight\n";

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct TState_Line {
    long long Frame = 0, Stardate = 0, Credits = 0, Objects = 0;
    std::string Dialog, Campaign, Map, Ship;
    double Hull = 0, X = 0, Y = 0;
};

TState_Line Parse(const std::string& line) {
    static const std::regex form(
        R"re(frame (\d+) dialog "([^"]*)" campaign "([^"]*)" map "([^"]*)" stardate (-?\d+) credits (-?\d+) )re"
        R"re(ship "([^"]*)" hull (-?[\d.]+) x (-?[\d.]+) y (-?[\d.]+) z (-?[\d.]+) target (\d+) objects (\d+))re");
    std::smatch m;
    TState_Line state;
    if (!std::regex_match(line, m, form)) {
        ADD_FAILURE() << "not a state line: " << line;
        return state;
    }
    state.Frame = std::stoll(m[1]);
    state.Dialog = m[2];
    state.Campaign = m[3];
    state.Map = m[4];
    state.Stardate = std::stoll(m[5]);
    state.Credits = std::stoll(m[6]);
    state.Ship = m[7];
    state.Hull = std::stod(m[8]);
    state.X = std::stod(m[9]);
    state.Y = std::stod(m[10]);
    state.Objects = std::stoll(m[13]);
    return state;
}

// Of a PNG picture: the share of pixels brighter than black in the box
// (x0, y0) - (x1, y1), in thousandths; -1 without python3.
int Lit_Share(const fs::path& file, int x0, int y0, int x1, int y1) {
    if (!test::Python_Available()) return -1;
    const std::string script = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
at, idat = 8, b''
while at < len(data):
    n, kind = struct.unpack('>I4s', data[at:at + 8])
    if kind == b'IHDR': w, h = struct.unpack('>II', data[at + 8:at + 16])
    if kind == b'IDAT': idat += data[at + 8:at + 8 + n]
    at += 12 + n
raw, stride, rows, prev = zlib.decompress(idat), w * 3, [], bytearray(w * 3)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 3] if i >= 3 else 0; b = prev[i]; c = prev[i - 3] if i >= 3 else 0
        p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
        line[i] = (line[i] + [0, a, b, (a + b) // 2, pr][f]) & 255
    rows.append(line); prev = line
x0, y0, x1, y1 = map(int, sys.argv[2:6])
lit = sum(1 for y in range(y0, y1) for x in range(x0, x1) if max(rows[y][3 * x:3 * x + 3]) > 40)
print(lit * 1000 // ((x1 - x0) * (y1 - y0)))
)";
    const auto script_file = file.parent_path() / "lit.py";
    std::ofstream(script_file) << script;
    const auto run = test::Run_Command("python3 '" + script_file.string() + "' '" + file.string() + "' " +
                                       std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) +
                                       " " + std::to_string(y1));
    return run.exit_code == 0 ? std::stoi(run.output) : -2;
}

class Display_Flight_Play_Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::Has_Display(sdl_, reason_)) GTEST_SKIP() << reason_;
    }
    // The game run in the folder with this script; what it said on stderr.
    test::Command_Run Play(const std::string& script) {
        std::ofstream(folder_.Path() / "play.txt") << script;
        return test::Run_Command("cd '" + folder_.Path().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                                 std::string(VANTOREX_GAME) +
                                 "' --play --windowed --seed 11 --script play.txt --data '" + kContent.string() +
                                 "' --user-dir '" + (folder_.Path() / "user").string() + "' --config '" +
                                 (folder_.Path() / "config").string() + "' 2>&1 >/dev/null");
    }

    platform::Sdl_Platform sdl_{true};
    std::string reason_;
    test::Temp_Folder folder_;
};

TEST_F(Display_Flight_Play_Test, ANewGameOfTheSampleCampaignGoesFromTheTitleIntoFlightWithTheSystemAndHUDDrawn) {
    const auto run = Play(std::string(kNew_Game) +
                          "state state.txt\n"
                          "frames 600\n"
                          "expect flight\n"
                          "state state.txt\n"
                          "shot flight.png\n"
                          // Flown by its keys: "]" speeds up, the arrows turn.
                          "key 221\nkey 221\nkey 221\nkey 221\n"
                          "frames 100\n"
                          "state state.txt\n"
                          "hold LEFT 30\n"
                          "frames 50\n"
                          "state state.txt\n"
                          "key ESCAPE\n"
                          "expect \"Dlg Game Menu\"\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto lines = Lines(folder_.Path() / "state.txt");
    ASSERT_EQ(lines.size(), 4u);
    const TState_Line first = Parse(lines[0]);
    const TState_Line later = Parse(lines[1]);
    EXPECT_EQ(first.Dialog, "");
    EXPECT_EQ(first.Campaign, "VeyraReach");
    EXPECT_FALSE(first.Map.empty());
    EXPECT_EQ(first.Ship, "Salt and Iron");
    EXPECT_GT(first.Hull, 0);
    EXPECT_GT(first.Credits, 0);
    EXPECT_GT(first.Objects, 1) << "the starting system's planets, star and links";
    // Twelve seconds of 20 ms frames later: the same ship in the same
    // system, and the stardate has moved on.
    EXPECT_EQ(later.Frame, first.Frame + 600);
    EXPECT_EQ(later.Map, first.Map) << "the new game starts clear of every warp point";
    EXPECT_EQ(later.Ship, "Salt and Iron");
    EXPECT_GT(later.Stardate, first.Stardate);
    // The keys fly the ship: it moves once it speeds up, and a turn bends
    // its course away from the line it flew.
    const TState_Line flown = Parse(lines[2]);
    const TState_Line turned = Parse(lines[3]);
    const double dx = flown.X - later.X, dy = flown.Y - later.Y;
    EXPECT_GT(dx * dx + dy * dy, 100.0) << lines[1] << "\n" << lines[2];
    const double cross = dx * (turned.Y - flown.Y) - dy * (turned.X - flown.X);
    EXPECT_GT(std::abs(cross), 1.0) << lines[2] << "\n" << lines[3];

    // The system is drawn round the ship the camera follows, and the HUD
    // over it along the bottom of the screen.
    const fs::path shot = folder_.Path() / "flight.png";
    ASSERT_TRUE(fs::exists(shot));
    const int middle = Lit_Share(shot, 312, 184, 712, 484);
    const int hud = Lit_Share(shot, 0, 600, 1024, 768);
    if (middle >= 0) {
        EXPECT_GT(middle, 5) << "the player's ship and the system round it";
        EXPECT_GT(hud, 100) << "the HUD";
    }
}

// Flown by its keys past the station and onto the link to Tessary: the ship
// arrives in the next system and the arrival is saved into slot 10.
TEST_F(Display_Flight_Play_Test, FlyingOntoAWarpLinkCarriesTheShipToTheNextSystemAndAutosaves) {
    std::string script = std::string(kNew_Game) +
                         "state state.txt\n"
                         "hold LEFT 22\n"
                         "key 221\nkey 221\nkey 221\nkey 221\n"
                         "frames 400\n"
                         "hold RIGHT 9\n";
    for (int i = 0; i < 10; ++i) script += "frames 100\nstate state.txt\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto lines = Lines(folder_.Path() / "state.txt");
    ASSERT_EQ(lines.size(), 11u);
    const TState_Line start = Parse(lines.front());
    const TState_Line end = Parse(lines.back());
    EXPECT_EQ(start.Map, "Haldenport");
    EXPECT_EQ(end.Map, "Tessary");
    EXPECT_EQ(end.Ship, "Salt and Iron");
    EXPECT_GT(end.Hull, 0);
    EXPECT_EQ(end.Credits, start.Credits);
    EXPECT_TRUE(fs::exists(folder_.Path() / "user/Savegames/slot10/game.id"));
}

}  // namespace
}  // namespace vantorex
