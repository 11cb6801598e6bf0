// The real game under random input: clicks, right clicks and moves anywhere,
// every key with and without Ctrl, Shift and Alt, keys held for seconds,
// typing and time, through the title, new games, loads, flight, planets and
// whatever the input opens; the game restarted on the same user folder
// whenever the input quits it. No run may crash, hang or draw a sanitizer
// report, and afterwards every save slot reads, with the data tool and by
// loading it from the game's own Load list.
//
// The budget here is small enough for every test run;
// `scripts/random_play` plays the same driver for as long as one likes
// (VANTOREX_RANDOM_PLAY_FRAMES, VANTOREX_RANDOM_PLAY_SEEDS, and
// VANTOREX_RANDOM_PLAY_FOLDER to keep the folders and failed scripts).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/random_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

long long Environment_Number(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

std::vector<std::uint64_t> Environment_Seeds(const char* name, std::vector<std::uint64_t> fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    std::vector<std::uint64_t> seeds;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) seeds.push_back(std::strtoull(item.c_str(), nullptr, 10));
    return seeds;
}

class Display_Random_Play_Test : public test::Game_Play_Test {
protected:
    // Where a seed's game plays: a folder of the test's own, or one kept
    // under VANTOREX_RANDOM_PLAY_FOLDER.
    fs::path Seed_Folder(std::uint64_t seed) {
        const char* keep = std::getenv("VANTOREX_RANDOM_PLAY_FOLDER");
        const fs::path base = keep && *keep ? fs::path(keep) : Folder();
        const fs::path folder = base / ("seed-" + std::to_string(seed));
        fs::remove_all(folder);
        fs::create_directories(folder);
        return folder;
    }

    // The saved slot loaded from the title's Load list in a fresh game;
    // what went wrong, or empty.
    std::string Load_In_Game(const fs::path& folder, int slot) {
        const std::string state = "loaded-" + std::to_string(slot) + ".txt";
        const auto run = test::Play_In(folder,
                                       "key SPACE\n"
                                       "wait \"Dlg Start Menu\"\n"
                                       "frames 40\n"
                                       "click \"Dlg Start Menu\" \"Main Control Button 3\"\n"
                                       "wait \"Dlg Load Save\"\n"
                                       "shot load-list.png\n"
                                       "click \"Dlg Load Save\" \"Opt " +
                                           std::to_string(slot) +
                                           "\"\n"
                                           "click \"Dlg Load Save\" \"OK Button\"\n"
                                           "frames 150\n"
                                           "state " +
                                           state + "\n",
                                       5);
        if (run.exit_code != 0 || test::Has_Sanitizer_Report(run.output))
            return "slot " + std::to_string(slot) + ": exit " + std::to_string(run.exit_code) + "\n" + run.output;
        const auto lines = test::Read_Lines(folder / state);
        if (lines.empty()) return "slot " + std::to_string(slot) + ": no state after the load";
        const auto loaded = test::Parse_State_Line(lines.back());
        if (loaded.Campaign.empty() || loaded.Map.empty())
            return "slot " + std::to_string(slot) + ": no game after the load: " + lines.back();
        return {};
    }
};

TEST_F(Display_Random_Play_Test, RandomInputNeverCrashesOrHangsAndEverySlotStillLoads) {
    const long long budget = Environment_Number("VANTOREX_RANDOM_PLAY_FRAMES", 1500);
    const auto seeds = Environment_Seeds("VANTOREX_RANDOM_PLAY_SEEDS", {1});
    for (const std::uint64_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const fs::path folder = Seed_Folder(seed);
        // A saved career to start from: the input may load it, overwrite
        // it or save beside it.
        const auto made = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " career new --seed " +
                                            std::to_string(seed) + " --slot 1 --data '" +
                                            test::kSample_Content.string() + "' --user-dir '" +
                                            (folder / "user").string() + "' VeyraReach 2>&1");
        ASSERT_EQ(made.exit_code, 0) << made.output;

        const auto started = std::chrono::steady_clock::now();
        // A short play still starts the game twice.
        const auto play = test::Play_Random_Input(folder, seed, budget, std::min<long long>(4000, budget / 2));
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
        std::cout << "seed " << seed << ": " << play.Frames << " frames in " << play.Runs << " runs ("
                  << play.Early_Ends << " ended early) in " << seconds << " s\n";
        for (const auto& line : play.Log) std::cout << "  " << line << "\n";
        for (const auto& failure : play.Failures) ADD_FAILURE() << failure;
        EXPECT_GE(play.Frames, budget) << "the runs ended before the frames asked for were played";

        bool all_read = false;
        const auto readings = test::Slot_Readings(folder / "user", all_read);
        for (const auto& reading : readings) std::cout << "  " << reading;
        EXPECT_TRUE(all_read);
        ASSERT_FALSE(readings.empty()) << "no slot was left to read";
        for (const int slot : test::Saved_Slots(folder / "user")) {
            const std::string problem = Load_In_Game(folder, slot);
            EXPECT_TRUE(problem.empty()) << problem;
        }
    }
}

}  // namespace
}  // namespace vantorex
