/*
 * Checks how an AI script data file is read, how the script cache keeps and reports it, and how
 * the script's choices come out. The loader reads records between the *BEGIN* and *END* lines into
 * a TAI_Script, multiplying pattern offsets by a scale. It gathers error lines, conversion
 * warnings and notes as it goes. The cache loads a file through the loader and hands failures to
 * an error reporter. The choice tests preview each Game_Random draw on a copy, so the expected
 * state or pattern is known before the script draws.
 */
#include "space/ai_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/error_reports.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"
#include "space/ai_movement.h"
#include "space/ai_script_cache.h"
#include "space/ai_script_loader.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

// Read by the first test at scale 2; the tests that follow build their own text instead.
const std::string Sample_Script =
    (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content/Campaigns/VeyraReach/AIScript.txt").string();

// Records are split by "--" lines; the first holds the patterns and is named "record 1" in errors,
// and each later one is an AI type named by its quoted AI Name.
std::string Data_File(const std::string& records) { return "AI script\n*BEGIN*\n\n\n" + records + "*END*\n"; }

// One pattern record and one AI type with a chase state.
const std::string Small_Script = Data_File(
    "Number Of Patterns := 1\n"
    "Pattern 1 Name := Box\n"
    "Pattern 1 Center := Source Position\n"
    "Pattern 1 XOffset := 10 0\n"
    "Pattern 1 YOffset := 0 10\n"
    "--\n"
    "AI Name := Hunter\n"
    "Number Of Possible States := 1\n"
    "State 1 Name := Chase\n"
    "State 1 Chance := 100\n"
    "State 1 Min Time := 1000\n"
    "State 1 Max Time := 2000\n"
    "State 1 Min Distance := 0\n"
    "State 1 Max Distance := 500\n"
    "State 1 Number Of Used Patterns := 0\n");

// The loader's lists flattened to strings, so one EXPECT_EQ compares a whole list.
struct Loaded {
    TAI_Script script;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;  // conversion warnings' fields
    std::vector<std::string> notes;     // "<field>: <message>"
};

// Each call writes into a Temp_Folder of its own, so one case never reads another case's file.
Loaded Load_Text(const std::string& text, double scale = 1.0) {
    test::Temp_Folder folder;
    Loaded loaded;
    TAI_Script_File_Loader loader(folder.Write("AIScript.txt", text), loaded.script, scale);
    loader.Load_File();
    loaded.errors = loader.Get_Error_List();
    for (const auto& warning : loader.Get_Conversion_Warnings()) loaded.warnings.push_back(warning.Field);
    for (const auto& note : loader.Get_Load_Notes()) loaded.notes.push_back(note.Field + ": " + note.Message);
    return loaded;
}

// ---- Reading the file -------------------------------------------------------

TEST(AI_Script_File, The_Sample_Script_Reads_Whole_With_Offsets_Scaled) {
    TAI_Script script;
    TAI_Script_File_Loader loader(Sample_Script, script, 2.0);
    loader.Load_File();
    // Comparing against an empty vector prints every unexpected error line if the check fails.
    EXPECT_EQ(loader.Get_Error_List(), std::vector<std::string>{});
    EXPECT_TRUE(loader.Get_Conversion_Warnings().empty());
    EXPECT_TRUE(loader.Get_Load_Notes().empty());

    // Patterns and types are counted from 1. At scale 2 the offsets below are the file's doubled,
    // so the file lists 0 40 0 -40 for x.
    ASSERT_EQ(script.Get_Pattern_Count(), 5);
    const TAI_Pattern& orbit = *script.Get_Pattern(1);
    EXPECT_EQ(orbit.Name, "Orbit Target");
    EXPECT_EQ(orbit.Center, "Target Position");
    EXPECT_EQ(orbit.X_Offsets, (std::vector<float>{0, 80, 0, -80}));
    EXPECT_EQ(orbit.Y_Offsets, (std::vector<float>{80, 0, -80, 0}));
    EXPECT_EQ(script.Get_Pattern(5)->Point_Count(), 2);

    // Find_AI_Type gives the 1-based index, so the Skirmisher is the first type record.
    ASSERT_EQ(script.Get_AI_Type_Count(), 7);
    const int skirmisher = script.Find_AI_Type("Skirmisher");
    ASSERT_EQ(skirmisher, 1);
    // Both type and state are 1-based here; Get_State gives a pointer, dereferenced only because
    // the counts were checked just above.
    const TAI_State& pattern_state = *script.Get_State(skirmisher, 2);
    EXPECT_EQ(pattern_state.Name, "Pattern");
    EXPECT_EQ(pattern_state.Chance, 40);
    EXPECT_EQ(pattern_state.Min_Time, 3000);
    EXPECT_EQ(pattern_state.Max_Time, 6000);
    EXPECT_EQ(pattern_state.Min_Distance, 0.0f);
    EXPECT_EQ(pattern_state.Max_Distance, 99999.0f);
    // Used patterns are numbered from 1 in the file but kept 0-based in the vector, so [1] is the
    // file's "Pattern 2".
    ASSERT_EQ(pattern_state.Used_Patterns.size(), 2u);
    EXPECT_EQ(pattern_state.Used_Patterns[1].Name, "Strafe Run");
    EXPECT_EQ(pattern_state.Used_Patterns[1].Chance, 30);
    // Distances are not scaled: only the offsets are.
    EXPECT_EQ(script.Get_State(skirmisher, 1)->Min_Distance, 40.0f);
}

TEST(AI_Script_File, Missing_Fields_And_Unreadable_Files_Give_Error_Lines) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> errors;
    };
    // The state case shows that reading goes on past a missing field: its record yields two error
    // lines, not one.
    const Case cases[] = {
        {"pattern count",
         Data_File("Pattern 1 Name := Box\n--\nAI Name := Idle\nNumber Of Possible States := 0\n"),
         {"Could not find field \"Number Of Patterns\" in record 1."}},
        {"offset list",
         Data_File("Number Of Patterns := 1\nPattern 1 Name := Box\nPattern 1 Center := Source Position\n"
                   "Pattern 1 XOffset := 1 2\n"),
         {"Could not find field \"Pattern 1 YOffset\" in record 1."}},
        {"state field, under the type's name",
         Data_File("Number Of Patterns := 0\n--\nAI Name := Hunter\nNumber Of Possible States := 1\n"
                   "State 1 Name := Chase\nState 1 Chance := 1\nState 1 Max Time := 5\nState 1 Min Distance := 0\n"
                   "State 1 Max Distance := 9\nState 1 Number Of Used Patterns := 1\n"
                   "State 1 Pattern 1 Name := Box\n"),
         {"Could not find field \"State 1 Min Time\" in record \"Hunter\".",
          "Could not find field \"State 1 Pattern 1 Chance\" in record \"Hunter\"."}},
        {"no data", "no begin line\n", {"Cannot find *BEGIN*"}},
    };
    for (const Case& c : cases) {
        const Loaded loaded = Load_Text(c.text);
        EXPECT_EQ(loaded.errors, c.errors) << c.what;
    }

    // A path that cannot be opened gives one line quoting the path as given.
    TAI_Script script;
    TAI_Script_File_Loader loader("/nonexistent/AIScript.txt", script, 1.0);
    loader.Load_File();
    EXPECT_EQ(loader.Get_Error_List(),
              std::vector<std::string>{"Unable to load data file: \"/nonexistent/AIScript.txt\"."});
}

TEST(AI_Script_File, Offset_Lists_Follow_The_X_List_And_Bad_Words_Count_As_Zero) {
    // Scale 0.5 halves each offset: x "1\t2" becomes 0.5 and 1.0, which shows that a tab separates
    // words just as a space does.
    const Loaded loaded = Load_Text(Data_File("Number Of Patterns := 3\n"
                                              "Pattern 1 Name := Long Y\n"
                                              "Pattern 1 Center := Target Position\n"
                                              "Pattern 1 XOffset := 1\t2\n"
                                              "Pattern 1 YOffset := 3 4 5\n"
                                              "Pattern 2 Name := Short Y\n"
                                              "Pattern 2 Center := Target Position\n"
                                              "Pattern 2 XOffset := 1 -2 3\n"
                                              "Pattern 2 YOffset := 7\n"
                                              "Pattern 3 Name := Bad Word\n"
                                              "Pattern 3 Center := Target Position\n"
                                              "Pattern 3 XOffset := 5 x 1.5\n"
                                              "Pattern 3 YOffset := 0 0 0\n"),
                                    0.5);
    EXPECT_TRUE(loaded.errors.empty());
    const TAI_Script& s = loaded.script;
    // The x list sets the point count: pattern 1 has 2 points, so of its y values 3 4 5 only 1.5
    // and 2.0 are kept, and 5 is dropped with a note.
    EXPECT_EQ(s.Get_Pattern(1)->X_Offsets, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(s.Get_Pattern(1)->Y_Offsets, (std::vector<float>{1.5f, 2.0f}));
    // Pattern 2 has 3 points but one y value: 7 scales to 3.5 and the two missing values become 0.
    EXPECT_EQ(s.Get_Pattern(2)->X_Offsets, (std::vector<float>{0.5f, -1.0f, 1.5f}));
    EXPECT_EQ(s.Get_Pattern(2)->Y_Offsets, (std::vector<float>{3.5f, 0.0f, 0.0f}));
    // "x" and "1.5" both read as 0, so only whole numbers count as offsets; 5 scales to 2.5.
    EXPECT_EQ(s.Get_Pattern(3)->X_Offsets, (std::vector<float>{2.5f, 0.0f, 0.0f}));
    // One warning for each bad word, both naming the field they came from.
    EXPECT_EQ(loaded.warnings, (std::vector<std::string>{"Pattern 3 XOffset", "Pattern 3 XOffset"}));
    ASSERT_EQ(loaded.notes.size(), 2u);
    EXPECT_EQ(loaded.notes[0], "Pattern 1 YOffset: 3 y offsets for 2 points: the ones past the last point are dropped");
    EXPECT_EQ(loaded.notes[1], "Pattern 2 YOffset: 1 y offsets for 3 points: the missing ones count as 0");
}

TEST(AI_Script_File, A_Type_Without_States_Ends_After_Its_Name) {
    // A count of 0 means the "State 1 Name" line is never read; a count of -3 gives a conversion
    // warning and no states, but no error line.
    const Loaded loaded = Load_Text(Data_File("Number Of Patterns := 0\n--\n"
                                              "AI Name := Idle\n"
                                              "Number Of Possible States := 0\n"
                                              "State 1 Name := Chase\n"
                                              "--\n"
                                              "AI Name := Broken Count\n"
                                              "Number Of Possible States := -3\n"));
    EXPECT_TRUE(loaded.errors.empty());
    ASSERT_EQ(loaded.script.Get_AI_Type_Count(), 2);
    EXPECT_TRUE(loaded.script.Get_AI_Type(1)->States.empty());
    EXPECT_TRUE(loaded.script.Get_AI_Type(2)->States.empty());
    EXPECT_EQ(loaded.warnings, std::vector<std::string>{"Number Of Possible States"});
}

// Each case holds the same pattern record, so each must give the same two pattern notes before the
// note of its own state.
TEST(AI_Script_File, Content_That_Cannot_Work_Is_Noted_For_The_Checker) {
    struct Case {
        const char* what;
        std::string records;
        std::string note;
    };
    // Pattern 1's centre is in lower case and pattern 2 has empty offset lists: each gives one
    // note.
    const std::string patterns =
        "Number Of Patterns := 2\n"
        "Pattern 1 Name := Box\nPattern 1 Center := target position\nPattern 1 XOffset := 1\nPattern 1 YOffset := 1\n"
        "Pattern 2 Name := Empty\nPattern 2 Center := Source Position\nPattern 2 XOffset :=\nPattern 2 YOffset :=\n"
        "--\n";
    // Builds a type record "T" with one state at chance 5 that uses one pattern at chance 100;
    // times and distances are passed in so a case can invert them.
    const auto state = [](const std::string& name, const std::string& times, const std::string& distances,
                          const std::string& pattern) {
        return "AI Name := T\nNumber Of Possible States := 1\nState 1 Name := " + name + "\nState 1 Chance := 5\n" +
               times + distances + "State 1 Number Of Used Patterns := 1\nState 1 Pattern 1 Name := " + pattern +
               "\nState 1 Pattern 1 Chance := 100\n";
    };
    const std::string times = "State 1 Min Time := 1\nState 1 Max Time := 2\n";
    const std::string distances = "State 1 Min Distance := 0\nState 1 Max Distance := 10\n";
    const Case cases[] = {
        {"state name in the wrong case", state("chase", times, distances, "Box"),
         "State 1 Name: \"chase\" is no movement type (Chase, Evade, Random, Pattern, Wait, Parallel, Behind, Group, "
         "Hide; letter case counts): the state is never chosen"},
        {"used pattern missing", state("Pattern", times, distances, "Circle"),
         "State 1 Pattern 1 Name: no pattern \"Circle\" in record 1 (letter case counts): a ship choosing it flies "
         "no pattern"},
        {"times upside down", state("Wait", "State 1 Min Time := 9\nState 1 Max Time := 2\n", distances, "Box"),
         "State 1 Min Time: the minimum time is above the maximum: the state always lasts the minimum"},
        {"band upside down",
         state("Wait", times, "State 1 Min Distance := 10\nState 1 Max Distance := 2\n", "Box"),
         "State 1 Min Distance: the minimum distance is above the maximum: the state is never chosen"},
    };
    // Every case must load with no error lines, because notes are advice for a checker and do not
    // fail the load.
    for (const Case& c : cases) {
        const Loaded loaded = Load_Text(Data_File(patterns + c.records));
        EXPECT_TRUE(loaded.errors.empty()) << c.what;
        ASSERT_EQ(loaded.notes.size(), 3u) << c.what;
        EXPECT_EQ(loaded.notes[0],
                  "Pattern 1 Center: \"target position\" is neither \"Target Position\" nor \"Source Position\" "
                  "(letter case counts): the pattern gives no point to fly to");
        EXPECT_EQ(loaded.notes[1], "Pattern 2 XOffset: the pattern has no points: a ship choosing it flies no pattern");
        EXPECT_EQ(loaded.notes[2], c.note) << c.what;
    }
}

// ---- The cache ----------------------------------------------------------------

TEST(AI_Script_Cache, The_Same_File_In_Any_Letter_Case_Is_Read_Once) {
    // The cache keys its file by the lower-cased path together with the scale.
    test::Temp_Folder folder;
    const std::string path = folder.Write("Camp/AIScript.txt", Small_Script);
    TCollecting_Error_Reporter errors;
    TAI_Script_Cache cache;
    ASSERT_TRUE(cache.Load_AI_Script_File(path, 1.0, &errors));
    EXPECT_EQ(cache.Cached_Name(), Lower_Case(path));

    // A changed file is not read again while the cache holds its name...
    folder.Write("Camp/AIScript.txt", Data_File("Number Of Patterns := 0\n"));
    // Still true, and still one pattern, because the same name is answered from the cache without
    // opening the changed file.
    EXPECT_TRUE(cache.Load_AI_Script_File(path, 1.0, &errors));
    std::string upper = path;
    // The cast to unsigned char keeps std::toupper defined for bytes above 127.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(cache.Load_AI_Script_File(upper, 1.0, &errors));
    EXPECT_EQ(cache.Script().Get_Pattern_Count(), 1);

    // ...but another scale, or a freed cache, reads it.
    EXPECT_TRUE(cache.Load_AI_Script_File(path, 2.0, &errors));
    // Scale 2 is a new key, so the rewritten file with no patterns is read this time.
    EXPECT_EQ(cache.Script().Get_Pattern_Count(), 0);
    // Freeing empties the script and clears the name, so the next load of any path reads from
    // disk.
    cache.Free_AI_Script();
    EXPECT_TRUE(cache.Script().Empty());
    EXPECT_EQ(cache.Cached_Name(), "");
    // No list was reported in this test: a file with no AI types still loads without error lines.
    EXPECT_TRUE(errors.Error_Lists().empty());
}

TEST(AI_Script_Cache, A_Failed_Load_Is_Reported_Each_Time_And_Never_Remembered_As_Loaded) {
    test::Temp_Folder folder;
    // Pattern 1 lacks its YOffset field, so this file always fails to load.
    const std::string broken = Data_File(
        "Number Of Patterns := 1\nPattern 1 Name := Box\nPattern 1 Center := Source Position\n"
        "Pattern 1 XOffset := 3\n");
    const std::string path = folder.Write("AIScript.txt", broken);
    TCollecting_Error_Reporter errors;
    TAI_Script_Cache cache;

    // Two attempts show that nothing from the first failure is kept as loaded.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_FALSE(cache.Load_AI_Script_File(path, 1.0, &errors)) << attempt;
        ASSERT_EQ(errors.Error_Lists().size(), static_cast<std::size_t>(attempt));
        const auto& shown = errors.Error_Lists().back();
        EXPECT_EQ(shown.Header, "Ai Script Errors:");
        EXPECT_EQ(shown.File_Name, path);
        EXPECT_EQ(shown.Lines, std::vector<std::string>{"Could not find field \"Pattern 1 YOffset\" in record 1."});
        // What was read stays in use.
        ASSERT_EQ(cache.Script().Get_Pattern_Count(), 1);
        // The part read before the missing field, the x offset 3, stays in the cached script.
        EXPECT_EQ(cache.Script().Get_Pattern(1)->X_Offsets, std::vector<float>{3.0f});
        // An empty name keeps a failed file out of the cache, so the next call reads it again.
        EXPECT_EQ(cache.Cached_Name(), "");
    }

    // Once the file is mended the same path loads; the count staying at 2 shows that success
    // reports nothing.
    folder.Write("AIScript.txt", Small_Script);
    EXPECT_TRUE(cache.Load_AI_Script_File(path, 1.0, &errors));
    EXPECT_EQ(cache.Script().Find_AI_Type("Hunter"), 1);
    EXPECT_EQ(errors.Error_Lists().size(), 2u);
}

TEST(AI_Script_Cache, A_Missing_File_Fails_With_Its_Error_Line) {
    TCollecting_Error_Reporter errors;
    TAI_Script_Cache cache;
    EXPECT_FALSE(cache.Load_AI_Script_File("/nonexistent/AIScript.txt", 1.0, &errors));
    ASSERT_EQ(errors.Error_Lists().size(), 1u);
    EXPECT_EQ(errors.Error_Lists()[0].Lines,
              std::vector<std::string>{"Unable to load data file: \"/nonexistent/AIScript.txt\"."});
    // A file that cannot be opened leaves the script empty, unlike the partly read file above.
    EXPECT_TRUE(cache.Script().Empty());
}

// Unknown names are remembered per script: each name is reported once, and Use_Script forgets what
// was reported.
TEST(AI_Script_Cache, An_Unknown_AI_Type_Is_Reported_Once_Per_Name_And_A_New_Script_Starts_Afresh) {
    TCollecting_Error_Reporter errors;
    TAI_Script_Cache cache;
    cache.Use_Script(TAI_Script());
    cache.Report_Unknown_AI_Type("Ghost", &errors);
    cache.Report_Unknown_AI_Type("Ghost", &errors);
    // An empty name is never reported, as the count of 2 below shows.
    cache.Report_Unknown_AI_Type("", &errors);
    cache.Report_Unknown_AI_Type("Wraith", &errors);
    ASSERT_EQ(errors.Error_Lists().size(), 2u);
    EXPECT_EQ(errors.Error_Lists()[0].Header, "Ai Script Errors:");
    EXPECT_EQ(errors.Error_Lists()[0].Lines,
              std::vector<std::string>{"No AI type \"Ghost\" in the AI script (letter case counts)."});
    cache.Use_Script(TAI_Script());
    cache.Report_Unknown_AI_Type("Ghost", &errors);
    EXPECT_EQ(errors.Error_Lists().size(), 3u);
}

// ---- Choices ------------------------------------------------------------------

TAI_State State(std::string name, int chance, float min_distance, float max_distance,
                std::vector<TAI_Used_Pattern> used = {}) {
    // A fixed time of 100 to 200 ms for every state, which the time test relies on.
    TAI_State state;
    state.Name = std::move(name);
    state.Chance = chance;
    state.Min_Time = 100;
    state.Max_Time = 200;
    state.Min_Distance = min_distance;
    state.Max_Distance = max_distance;
    state.Used_Patterns = std::move(used);
    return state;
}

// The only type sits at index 1.
TAI_Script Script_With(std::vector<TAI_State> states) {
    TAI_Script script;
    script.AI_Types.push_back({"Type", std::move(states)});
    return script;
}

// The value Random_Range(1, high) is about to give.
int Next_Draw(const Game_Random& random, int high) {
    // Drawing from a copy shows the value the script will get next, as long as its first draw is
    // also Random_Range(1, high); the original does not move.
    Game_Random copy = random;
    return Random_Range(copy, 1, high);
}

// The search matches exact case and, of equal names, returns the last, so the first "Raider" is
// never found.
TEST(AI_Script_Choices, Find_AI_Type_Is_Exact_And_Takes_The_Last_Of_Equals) {
    TAI_Script script;
    script.AI_Types = {{"Raider", {}}, {"Guard", {}}, {"Raider", {}}};
    EXPECT_EQ(script.Find_AI_Type("Raider"), 3);
    EXPECT_EQ(script.Find_AI_Type("Guard"), 2);
    EXPECT_EQ(script.Find_AI_Type("raider"), 0);
    EXPECT_EQ(script.Find_AI_Type(""), 0);
}

TEST(AI_Script_Choices, States_Are_Drawn_By_Chance_Among_Those_Whose_Band_Holds_The_Distance) {
    // At distance 75 only Chase (30) and Evade (70) hold; their chances fill 1..100, so draws
    // 1..30 pick Chase and 31..100 pick Evade.
    const TAI_Script script =
        Script_With({State("Chase", 30, 0, 100), State("Evade", 70, 50, 100), State("Wait", 1000, 200, 300)});
    Game_Random random(7);
    // Indexed by draw from 1 to 100; entry 0 stays unused.
    bool saw[101] = {};
    // Both ends of both ranges of draws come up within a few thousand draws.
    for (int i = 0; i < 5000; ++i) {
        const int r = Next_Draw(random, 100);
        saw[r] = true;
        // Each pass draws once, so the next preview is of a fresh value.
        const TAI_State_Choice choice = script.Choose_State(1, 75.0, random);
        EXPECT_EQ(choice.State, r <= 30 ? 1 : 2) << "draw " << r;
        // The movement type is the code of the state's name: 1 for Chase, 2 for Evade.
        EXPECT_EQ(choice.Movement_Type, r <= 30 ? 1 : 2);
    }
    EXPECT_TRUE(saw[1] && saw[30] && saw[31] && saw[100]);

    // Only the first state holds distance 20 and the band includes both ends.
    for (const double distance : {0.0, 20.0, 49.99})
        EXPECT_EQ(script.Choose_State(1, distance, random).State, 1) << distance;
    // At 300 only Wait holds, and with no rival its chance of 1000 always wins.
    EXPECT_EQ(script.Choose_State(1, 300.0, random).State, 3);

    // Outside every band: nothing chosen and nothing drawn.
    const Game_Random before = random;
    // 150 lies between Evade's upper end and Wait's lower end.
    const TAI_State_Choice none = script.Choose_State(1, 150.0, random);
    EXPECT_EQ(none.State, 0);
    EXPECT_EQ(none.Movement_Type, 0);
    // Equal next values show that the failed choice drew nothing.
    EXPECT_EQ(Game_Random(before).Next(), random.Next());
}

TEST(AI_Script_Choices, A_State_Named_No_Movement_Type_Passes_Its_Turn_To_The_Next_In_The_Band) {
    // Draws 51..75 land on "chase", which names no movement; the turn passes to Evade, since
    // Hide's band 900..999 misses distance 5, so every draw above 50 gives state 4.
    const TAI_Script script = Script_With(
        {State("Chase", 50, 0, 10), State("chase", 25, 0, 10), State("Hide", 0, 900, 999), State("Evade", 25, 0, 10)});
    Game_Random random(3);
    for (int i = 0; i < 2000; ++i) {
        const int r = Next_Draw(random, 100);
        const TAI_State_Choice choice = script.Choose_State(1, 5.0, random);
        EXPECT_EQ(choice.State, r <= 50 ? 1 : 4) << "draw " << r;
    }
    // Nothing after it: nothing chosen.
    const TAI_Script last = Script_With({State("Chase", 50, 0, 10), State("Stalk", 50, 0, 10)});
    // "Stalk" is the last state, so draws above 50 have nowhere to pass and choose nothing.
    for (int i = 0; i < 200; ++i) {
        const int r = Next_Draw(random, 100);
        EXPECT_EQ(last.Choose_State(1, 5.0, random).State, r <= 50 ? 1 : 0) << "draw " << r;
    }
}

TEST(AI_Script_Choices, Used_Patterns_Are_Drawn_From_A_Hundred_And_Chances_Falling_Short_Choose_None) {
    // The chances 50 and 30 leave 20 of a hundred unclaimed: 1..50 give Orbit, 51..80 Zigzag,
    // 81..100 no pattern.
    TAI_Script script = Script_With({State("Pattern", 1, 0, 10, {{"Orbit", 50}, {"Zigzag", 30}}),
                                     State("Pattern", 1, 0, 10, {{"Missing", 100}})});
    // Index in a choice is the pattern's 1-based place in this list.
    script.Patterns = {{"Orbit", "Target Position", {1}, {1}}, {"Zigzag", "Source Position", {1}, {1}}};
    Game_Random random(11);
    for (int i = 0; i < 2000; ++i) {
        const int r = Next_Draw(random, 100);
        const TAI_Pattern_Choice choice = script.Choose_Pattern(1, 1, random);
        if (r <= 50) {
            EXPECT_EQ(choice.Name, "Orbit");
            EXPECT_EQ(choice.Index, 1);
        } else if (r <= 80) {
            EXPECT_EQ(choice.Name, "Zigzag");
            EXPECT_EQ(choice.Index, 2);
        } else {
            EXPECT_EQ(choice.Name, "") << "draw " << r;
            EXPECT_EQ(choice.Index, 0);
        }
    }
    // A name the script lacks comes back with index 0.
    const TAI_Pattern_Choice missing = script.Choose_Pattern(1, 2, random);
    // The name is still given though no pattern matches it.
    EXPECT_EQ(missing.Name, "Missing");
    EXPECT_EQ(missing.Index, 0);
}

TEST(AI_Script_Choices, State_Time_And_Band_Come_From_The_State) {
    TAI_Script script = Script_With({State("Wait", 1, 5, 25)});
    Game_Random random(5);
    for (int i = 0; i < 100; ++i) {
        // The time falls within the state's Min_Time and Max_Time, both ends included.
        const int time = script.Random_State_Time(1, 1, random);
        EXPECT_GE(time, 100);
        EXPECT_LE(time, 200);
    }
    double minimum = -1, maximum = -1;
    // Starting at -1 shows that both outputs are written.
    script.Get_State_Distance_Range(1, 1, minimum, maximum);
    EXPECT_EQ(minimum, 5.0);
    EXPECT_EQ(maximum, 25.0);
}

TEST(AI_Script_Choices, No_Type_No_State_And_No_Pattern_Choose_Nothing_Without_Reading_Outside_The_Lists) {
    TAI_Script script = Script_With({State("Pattern", 100, 0, 10, {{"Box", 100}})});
    // Box has no points and Odd names a centre that is neither position, so neither can give a
    // destination.
    script.Patterns = {{"Box", "Target Position", {}, {}}, {"Odd", "Middle", {1}, {1}}};
    Game_Random random(1);
    const Game_Random before = random;
    // Index 0, a type past the end, a negative index and a large one all give no state.
    for (const int type : {0, 2, -1, 65535}) EXPECT_EQ(script.Choose_State(type, 5.0, random).State, 0) << type;
    // Each pair has a missing type or a state outside the one type's single state.
    for (const auto& [type, state] :
         {std::pair{0, 0}, std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 0}, std::pair{1, 2}, std::pair{-1, -1}}) {
        EXPECT_EQ(script.Random_State_Time(type, state, random), 0);
        double minimum = -1, maximum = -1;
        script.Get_State_Distance_Range(type, state, minimum, maximum);
        EXPECT_EQ(minimum, 0.0);
        EXPECT_EQ(maximum, 0.0);
        const TAI_Pattern_Choice pattern = script.Choose_Pattern(type, state, random);
        EXPECT_EQ(pattern.Index, 0);
        EXPECT_EQ(pattern.Name, "");
    }
    // Compared after every query above: none of them advanced the random source.
    EXPECT_EQ(Game_Random(before).Next(), random.Next()) << "a missing type or state drew a number";

    // Pattern 0, an empty pattern, an unknown centre, a pattern past the end.
    for (const int pattern : {0, 1, 2, 3}) {
        // Patterns 0 to 3: none, no points, an unknown centre, past the end.
        EXPECT_EQ(script.Nearest_Pattern_Point(pattern, {0, 0}, {0, 0}), 0) << pattern;
        int step = 7;
        TAI_Point destination{12, 34};
        // On failure the step and destination must stay as they came in.
        EXPECT_FALSE(script.Next_Pattern_Destination(pattern, step, {1, 1}, {2, 2}, 5, {0, 0}, {0, 0}, destination));
        EXPECT_EQ(step, 7);
        EXPECT_EQ(destination, (TAI_Point{12, 34}));
    }
}

// ---- Pattern destinations -----------------------------------------------------

TAI_Script Pattern_Script() {
    // Square circles the target at 40: (0,40), (40,0), (0,-40), (-40,0). Hop is placed round the
    // source instead.
    TAI_Script script;
    script.Patterns = {{"Square", "Target Position", {0, 40, 0, -40}, {40, 0, -40, 0}},
                       {"Hop", "Source Position", {30, -30}, {30, 30}}};
    return script;
}

TEST(AI_Script_Patterns, The_Nearest_Point_Starts_A_Target_Pattern_And_A_Source_Pattern_Starts_Before_Point_1) {
    const TAI_Script script = Pattern_Script();
    // With the target at (100,100), point 2 is (140,100), about 7 from the ship at (145,95); from
    // (100,50) the nearest is point 3 at (100,60).
    EXPECT_EQ(script.Nearest_Pattern_Point(1, {100, 100}, {145, 95}), 2);
    EXPECT_EQ(script.Nearest_Pattern_Point(1, {100, 100}, {100, 50}), 3);
    // The ship at the target: every point is 40 away, the first wins.
    EXPECT_EQ(script.Nearest_Pattern_Point(1, {100, 100}, {100, 100}), 1);
    // A source pattern has no nearest point: it starts at step 0 even with the ship right on point
    // 1.
    EXPECT_EQ(script.Nearest_Pattern_Point(2, {100, 100}, {130, 130}), 0);

    int step = 0;
    TAI_Point destination;
    // Step 0 advances to 1, placed at the source (500,500) plus (30,30).
    ASSERT_TRUE(script.Next_Pattern_Destination(2, step, {500, 500}, {0, 0}, 10, {0, 0}, {0, 0}, destination));
    EXPECT_EQ(step, 1);
    EXPECT_EQ(destination, (TAI_Point{530, 530}));
}

TEST(AI_Script_Patterns, The_Last_Destination_Holds_While_The_Ship_Is_On_Its_Way) {
    const TAI_Script script = Pattern_Script();
    const TAI_Point target{100, 100};
    // The last destination is point 2 of the square, matching the step of 2 each case starts at.
    const TAI_Point last{140, 100};
    struct Case {
        const char* what;
        TAI_Point ship;
        TAI_Point last_ship;
        double radius;
        int step_after;
        TAI_Point destination;
    };
    // Ship (100,100) moved from (99,100) and is 40 from (140,100); (135,100) is 5 away, inside
    // radius 10; (129.5,100) is 10.5 away, outside it; with radius 1, (137,100) is 3 away and
    // arrives because the radius is raised to 4.
    const Case cases[] = {
        {"moving and far: kept", {100, 100}, {99, 100}, 10, 2, last},
        {"stopped short: the next point", {100, 100}, {100, 100}, 10, 3, {100, 60}},
        {"arrived within the radius", {135, 100}, {120, 100}, 10, 3, {100, 60}},
        {"just outside the radius", {129.5, 100}, {120, 100}, 10, 2, last},
        {"a radius below 4 counts as 4", {137, 100}, {120, 100}, 1, 3, {100, 60}},
    };
    for (const Case& c : cases) {
        int step = 2;
        TAI_Point destination{-1, -1};
        // Arrival moves to step 3, (100,100) plus (0,-40); otherwise step 2 and its point are
        // kept.
        ASSERT_TRUE(script.Next_Pattern_Destination(1, step, c.ship, target, c.radius, last, c.last_ship, destination));
        EXPECT_EQ(step, c.step_after) << c.what;
        EXPECT_EQ(destination, c.destination) << c.what;
    }

    // No last destination: always the next point; the step wraps after the last.
    int step = 4;
    // A last destination of (0,0) counts as none, so the step advances whatever the ship did.
    TAI_Point destination;
    // Step 4 is the last of the square's four points, so it wraps to 1: (100,100) plus (0,40)
    // gives (100,140).
    ASSERT_TRUE(script.Next_Pattern_Destination(1, step, {0, 0}, target, 10, {0, 0}, {5, 5}, destination));
    EXPECT_EQ(step, 1);
    EXPECT_EQ(destination, (TAI_Point{100, 140}));
    // Any step past the point count wraps to 1 the same way.
    step = 900;  // a saved step past the end
    ASSERT_TRUE(script.Next_Pattern_Destination(1, step, {0, 0}, target, 10, {0, 0}, {5, 5}, destination));
    EXPECT_EQ(step, 1);
}

TEST(AI_Script_Movement_Names, Codes_And_Names_Match_Exactly) {
    EXPECT_EQ(AI_Movement_Type_Name(1), "Chase");
    EXPECT_EQ(AI_Movement_Type_Name(9), "Hide");
    // Codes run from 1 to 9; 0 and anything above Hide give an empty name.
    EXPECT_EQ(AI_Movement_Type_Name(0), "");
    EXPECT_EQ(AI_Movement_Type_Name(10), "");
    for (int code = 1; code <= Most_AI_Movement_Code; ++code)
        EXPECT_EQ(AI_Movement_Type_Code(AI_Movement_Type_Name(code)), code);
    // Names match in exact case only, and an empty name gives code 0.
    EXPECT_EQ(AI_Movement_Type_Code("PATTERN"), 0);
    EXPECT_EQ(AI_Movement_Type_Code(""), 0);
}

}  // namespace
}  // namespace vantorex
