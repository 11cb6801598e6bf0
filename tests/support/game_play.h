#pragma once
// The real game played by a script under the test display: the new-game
// chain of the sample campaign, the run itself, its `state` lines and the
// pixels of its `shot` pictures. Every whole-journey test goes through here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "database/ship_classes.h"
#include "support/display_window.h"
#include "support/png_script.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace vantorex::test {

namespace play_fs = std::filesystem;

inline const play_fs::path kSample_Content = play_fs::path(VANTOREX_SOURCE_DIR) / "content";

// Title to flight in the sample campaign with the first starting ship. The
// intro hides the title's buttons until it is over: a key ends it. The
// campaign's introduction text follows the new game; Close takes the player
// into flight.
constexpr const char* kNew_Game_Script =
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
    "wait \"Dlg Mission Text\"\n"
    "click \"Dlg Mission Text\" \"Button 1\"\n"
    "wait flight\n";

// Title to the load of the game saved in slot 1, through the start menu's
// load dialog; the journey goes on once the load is asked for.
constexpr const char* kLoad_Slot_1_Script =
    "key SPACE\n"
    "wait \"Dlg Start Menu\"\n"
    "frames 40\n"
    "click \"Dlg Start Menu\" \"Main Control Button 3\"\n"
    "wait \"Dlg Load Save\"\n"
    "click \"Dlg Load Save\" \"Opt 1\"\n"
    "click \"Dlg Load Save\" \"OK Button\"\n";

// From flight, the game menu's button `button` (1 load, 2 save) and slot
// `slot` chosen in the dialog it opens.
inline std::string Game_Menu_Slot_Script(int button, int slot) {
    return "key ESCAPE\n"
           "wait \"Dlg Game Menu\"\n"
           "click \"Dlg Game Menu\" \"Button " + std::to_string(button) + "\"\n"
           "wait \"Dlg Load Save\"\n"
           "click \"Dlg Load Save\" \"Opt " + std::to_string(slot) + "\"\n";
}

// From flight, the game saved through the game menu into slot `slot` as
// `name`; the journey goes on once the save is asked for.
inline std::string Save_From_Game_Menu_Script(int slot, const std::string& name) {
    return Game_Menu_Slot_Script(2, slot) +
           "click \"Dlg Load Save\" \"Edit Box " + std::to_string(slot) + "\"\n"
           "type \"" + name + "\"\n"
           "click \"Dlg Load Save\" \"OK Button\"\n";
}

// From flight, the game in slot `slot` loaded through the game menu; the
// journey goes on once the load is asked for.
inline std::string Load_From_Game_Menu_Script(int slot) {
    return Game_Menu_Slot_Script(1, slot) + "click \"Dlg Load Save\" \"OK Button\"\n";
}

// From the start of flight in the sample campaign to within Halden Prime's
// landing distance: the first target in the cycle is the planet, ahead
// and to the left; flown straight on, the ship passes it at its closest
// after 560 frames, well inside the landing distance. On the way, ten
// seconds into the career, the campaign's welcome holds the game until it is
// closed. "S" then lands.
constexpr const char* kTarget_Halden_Prime_Script = "key I\n";
inline const std::string kFly_To_Halden_Prime_Script = std::string(kTarget_Halden_Prime_Script) +
    "key 220\n"
    "wait \"Dlg Message\"\n"
    "click \"Dlg Message\" \"Button 1\"\n"
    "frames 67\n";

// The starting ship of row `row` of the sample's ship list, as its class file
// gives it; none when the file has no such row.
inline std::optional<TClass_Starting_Player_Ship> Sample_Starting_Ship(int row) {
    TShip_Class_Set ships;
    TClass_Starting_Plr_Ship_Data_File_Loader loader(
        (kSample_Content / "Campaigns/VeyraReach/ShipsStarting.txt").string(), ships);
    loader.Load_File();
    const TClass_Starting_Player_Ship* hull = ships.Get(row);
    if (!hull) return std::nullopt;
    return *hull;
}

// The new-game chain with the starting ship of row `row` of the ship list.
inline std::string New_Game_In_Ship(int row) {
    std::string script = kNew_Game_Script;
    const std::string first = "\"Ship List\" 1\n";
    script.replace(script.find(first), first.size(), "\"Ship List\" " + std::to_string(row) + "\n");
    return script;
}

// The campaign's message dialog, awaited and closed by its button: the
// welcome ten seconds into a career, a bounty's or a job's message.
inline std::string Close_Message_Script() {
    return "wait \"Dlg Message\"\n"
           "click \"Dlg Message\" \"Button 1\"\n";
}

inline std::vector<std::string> Read_Lines(const play_fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One line of the script's `state` command.
struct TState_Line {
    long long Frame = 0, Stardate = 0, Credits = 0, Target = 0, Objects = 0;
    std::string Dialog, Campaign, Map, Ship;
    double Hull = 0, X = 0, Y = 0, Z = 0;
    double Heading = 0;  // degrees
    long long Shots = 0;  // the player's ship's shots fired since the start or the load
};

inline TState_Line Parse_State_Line(const std::string& line) {
    static const std::regex form(
        R"re(frame (\d+) dialog "([^"]*)" campaign "([^"]*)" map "([^"]*)" stardate (-?\d+) credits (-?\d+) )re"
        R"re(ship "([^"]*)" hull (-?[\d.]+) x (-?[\d.]+) y (-?[\d.]+) z (-?[\d.]+) target (\d+) objects (\d+) )re"
        R"re(heading ([\d.]+) shots (\d+))re");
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
    state.Z = std::stod(m[11]);
    state.Target = std::stoll(m[12]);
    state.Objects = std::stoll(m[13]);
    state.Heading = std::stod(m[14]);
    state.Shots = std::stoll(m[15]);
    return state;
}

// The texts a saved campaign holds, in the order it holds them.
inline std::vector<std::string> Saved_Texts(const play_fs::path& campaign_file) {
    const auto run = Run_Data_Tool("stream '" + campaign_file.string() + "'");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    std::vector<std::string> texts;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("string \"", 0) == 0 && line.size() >= 9) texts.push_back(line.substr(8, line.size() - 9));
    return texts;
}

// The text that follows `before` in the saved order: a job's body after its
// title, a message after its caption.
inline std::string Text_After(const std::vector<std::string>& texts, const std::string& before) {
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i] == before) return texts[i + 1];
    return {};
}

// The first number of a text that follows `words`, commas and all.
inline std::string Number_After(const std::string& text, const std::string& words) {
    std::smatch m;
    const std::regex form(words + " ([0-9][0-9,.]*[0-9])");
    return std::regex_search(text, m, form) ? m[1].str() : std::string();
}

inline long long Whole(const std::string& number) {
    std::string digits;
    for (char c : number)
        if (c != ',' && c != '.') digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

// Python lines that find the target's red box in a picture: its edges are
// runs of at least `edge` pure-red pixels above row `bottom` (the HUD's own
// red lies below). They leave `box` as (x0, x1, y0, y1), the inside without
// the frame, or None when no box is seen, and `ys`, the rows of its edges.
inline std::string Target_Box_Python(int bottom, int edge) {
    const std::string b = std::to_string(bottom), e = std::to_string(edge);
    return "def red(x, y):\n"
           "    r, g, b = rows[y][3 * x:3 * x + 3]\n"
           "    return r >= 180 and g <= 40 and b <= 40\n"
           "def runs(cells):\n"
           "    best = run = 0\n"
           "    for c in cells:\n"
           "        run = run + 1 if c else 0\n"
           "        best = max(best, run)\n"
           "    return best\n"
           "ys = [y for y in range(" + b + ") if runs(red(x, y) for x in range(len(rows[0]) // 3)) >= " + e + "]\n"
           "xs = [x for x in range(len(rows[0]) // 3) if runs(red(x, y) for y in range(" + b + ")) >= " + e + "]\n"
           "box = None\n"
           "if ys and xs and xs[-1] - xs[0] >= 10 and ys[-1] - ys[0] >= 10:\n"
           "    box = (xs[0] + 2, xs[-1] - 1, ys[0] + 2, ys[-1] - 1)\n";
}

// The RGB of every pixel asked for; an empty list without python3.
inline std::vector<std::array<int, 3>> Png_Pixels(const play_fs::path& file,
                                                  const std::vector<std::array<int, 2>>& points) {
    if (points.empty() || !Require_Python()) return {};
    std::string args;
    for (const auto& p : points) args += " " + std::to_string(p[0]) + " " + std::to_string(p[1]);
    const auto run = Run_Png_Script(file,
                                    "for x, y in zip(args[0::2], args[1::2]):\n"
                                    "    print(*rows[y][3 * x:3 * x + 3])\n",
                                    args);
    std::vector<std::array<int, 3>> pixels;
    if (run.exit_code != 0) return pixels;
    std::istringstream in(run.output);
    for (std::array<int, 3> rgb{}; in >> rgb[0] >> rgb[1] >> rgb[2];) pixels.push_back(rgb);
    return pixels;
}

// How many pixels of the box (x0, y0) - (x1, y1), clipped to the picture,
// answer `test`, a Python expression over the pixel `p` (red, green, blue);
// its area in `area`. -1 without python3, -2 when the picture could not be
// read; either fails the test.
inline int Png_Count(const play_fs::path& file, int x0, int y0, int x1, int y1, const std::string& test,
                     int* area = nullptr) {
    if (!Require_Python()) return -1;
    const auto run = Run_Png_Script(
        file,
        "x0, y0, x1, y1 = args\n"
        "x0, y0 = max(x0, 0), max(y0, 0)\n"
        "x1, y1 = min(x1, len(rows[0]) // 3), min(y1, len(rows))\n"
        "answers = lambda p: " + test + "\n"
        "print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if answers(rows[y][3 * x:3 * x + 3])),\n"
        "      max(1, (x1 - x0) * (y1 - y0)))\n",
        std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " + std::to_string(y1));
    if (run.exit_code != 0) return -2;
    std::istringstream in(run.output);
    int count = 0, pixels = 1;
    if (!(in >> count >> pixels)) {
        ADD_FAILURE() << "the picture " << file.string() << " gave no count: " << run.output;
        return -2;
    }
    if (area) *area = pixels;
    return count;
}

// The share of the box's pixels that answer `test`, in thousandths; -1 or -2
// as for Png_Count.
inline int Png_Share(const play_fs::path& file, int x0, int y0, int x1, int y1, const std::string& test) {
    int area = 1;
    const int count = Png_Count(file, x0, y0, x1, y1, test, &area);
    return count < 0 ? count : count * 1000 / area;
}

// The share of pixels brighter than black in the box, in thousandths.
inline int Png_Lit_Share(const play_fs::path& file, int x0, int y0, int x1, int y1) {
    return Png_Share(file, x0, y0, x1, y1, "max(p) > 40");
}

// The share of pixels with a channel above `level` in the box, in
// thousandths.
inline int Png_Bright_Share(const play_fs::path& file, int x0, int y0, int x1, int y1, int level) {
    return Png_Share(file, x0, y0, x1, y1, "max(p) > " + std::to_string(level));
}

// How many pixels of the box are the HUD's warning red: red above 150, green
// and blue below 110.
inline int Png_Red_Count(const play_fs::path& file, int x0, int y0, int x1, int y1) {
    return Png_Count(file, x0, y0, x1, y1, "p[0] > 150 and p[1] < 110 and p[2] < 110");
}

// The game run in `folder` with this script (kept there as play.txt) on the
// sample campaign, its settings and saves in the folder too; what it said on
// stderr. Files the script writes (`state`, `shot`) land in the folder.
// `options` go on the command line too (" --progress-frames 3").
inline Command_Run Play_In(const play_fs::path& folder, const std::string& script, int seed,
                           const std::string& options = "") {
    std::ofstream(folder / "play.txt") << script;
    return Run_Command("cd '" + folder.string() + "' && ASAN_OPTIONS=detect_leaks=0 '" + std::string(VANTOREX_GAME) +
                       "' --play --windowed --seed " + std::to_string(seed) + options + " --script play.txt --data '" +
                       kSample_Content.string() + "' --user-dir '" + (folder / "user").string() + "' --config '" +
                       (folder / "config").string() + "' 2>&1 >/dev/null");
}

// A test that plays the real game in a folder of its own, skipped without a
// display.
class Game_Play_Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Has_Display(sdl_, reason_)) GTEST_SKIP() << reason_;
    }
    // The game run in the folder with this script; what it said on stderr.
    // Files the script writes (`state`, `shot`) land in Folder().
    Command_Run Play(const std::string& script, int seed = 11) { return Play_In(folder_.Path(), script, seed); }
    const play_fs::path& Folder() const { return folder_.Path(); }
    std::vector<TState_Line> States(const std::string& name = "state.txt") const {
        std::vector<TState_Line> states;
        for (const auto& line : Read_Lines(folder_.Path() / name)) states.push_back(Parse_State_Line(line));
        return states;
    }

    platform::Sdl_Platform sdl_{true};
    std::string reason_;
    Temp_Folder folder_;
};

}  // namespace vantorex::test
