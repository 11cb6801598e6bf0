/*
 * Tests loading bitmap effect records from an "Effects" data file and the lookups over them. The
 * fixture writes each data file into a temporary folder and loads it into its own definition set,
 * not the global one. Error lines are collected through a scoped collecting reporter. At
 * construction the fixture moves the global Path_Settings out, so each test starts without path
 * settings; TearDown empties the global Bitmap_Effects and puts the settings back.
 * Find_Bitmap_Effect draws at random among the records matching a type and specific type.
 * Find_Bitmap_Effect_Specific returns the last record that also matches the name. Both return 0
 * when nothing matches.
 */
#include "database/bitmap_effect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "foundation/path_resolver.h"
#include "foundation/path_settings.h"

namespace vantorex {
namespace {

// The records sit between the "*BEGIN*" and "*END*" lines, after a first line naming the file.
std::string Data_File(const std::string& records) { return "Effects\n*BEGIN*\n\n\n" + records + "*END*\n"; }

// A complete effect without frames.
std::string Effect(const std::string& type, const std::string& specific, const std::string& name) {
    // Each field is one "Name := value" line. With "Number Of Frames := 0" no frame fields are
    // needed.
    return "Effect Type := " + type + "\nSpecific Type := " + specific + "\nEffect Name := " + name +
           "\nBitmap Filename := fx.bmp\nSound Filename := fx.wav\nSpeed := 1\nTurn Rate := 0\nWidth := 2\n"
           "Height := 2\nNumber Of Frames := 0\n";
}

std::string Effects(const std::vector<std::string>& records) {
    std::string text;
    // Records are joined with one extra newline, so a blank line separates them and the first gets
    // none in front.
    for (const auto& record : records) text += (text.empty() ? "" : "\n") + record;
    return text;
}

class Bitmap_Effect_Test : public ::testing::Test {
protected:
    // The global set is emptied before the paths are restored, so a later test never sees effects
    // this one loaded.
    void TearDown() override {
        Clear_Bitmap_Effects();
        Path_Settings = std::move(saved_paths);
    }

    // Loads into a set of the test's own; the error lines.
    std::vector<std::string> Load_Own(const std::string& records) {
        // folder.Write returns the written file's path, which the loader reads from.
        TBitmap_Effect_Data_File_Loader loader(folder.Write("Effects.txt", Data_File(records)), effects);
        loader.Load_File();
        return loader.Get_Error_List();
    }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scope{reporter};
    TDefinition_Set<TBitmap_Effect> effects;
    // Members are built in declaration order, so the reporter scope is active before this move
    // leaves the global Path_Settings empty.
    std::unique_ptr<TPath_Settings> saved_paths = std::move(Path_Settings);
};

TEST_F(Bitmap_Effect_Test, ReadsEveryFieldAndFrame) {
    const std::string record =
        "Effect Type := Explosion\nSpecific Type := Weapon Explosion\nEffect Name := Big Bang\n"
        "Bitmap Filename := boom.bmp\nSound Filename := boom.wav\nSpeed := 1.5\nTurn Rate := -0.25\n"
        "Width := 12\nHeight := 8.5\nNumber Of Frames := 2\n"
        "Frame 1 Texture Start X := 0\nFrame 1 Texture Start Y := 0\nFrame 1 Texture End X := 0.5\n"
        "Frame 1 Texture End Y := 0.5\nFrame 2 Texture Start X := 0.5\nFrame 2 Texture Start Y := 0\n"
        "Frame 2 Texture End X := 1\nFrame 2 Texture End Y := 0.5\n";
    // Record IDs are 1-based positions, so the full record, given second, has ID 2.
    ASSERT_TRUE(Load_Own(Effects({Effect("Spark", "Weapon Explosion", "Tiny"), record})).empty());
    ASSERT_EQ(effects.Count(), 2);
    const TBitmap_Effect& effect = effects.At(2);
    EXPECT_EQ(effect.ID, 2);
    EXPECT_EQ(effect.Texture_Handle, 0);
    EXPECT_EQ(effect.Effect_Type, static_cast<int>(Bitmap_Effect_Type::Explosion));
    EXPECT_EQ(effect.Specific_Type, "Weapon Explosion");
    EXPECT_EQ(effect.Effect_Name, "Big Bang");
    EXPECT_EQ(effect.Bitmap_Filename, "boom.bmp");
    EXPECT_EQ(effect.Sound_Filename, "boom.wav");
    EXPECT_DOUBLE_EQ(effect.Speed, 1.5);
    EXPECT_DOUBLE_EQ(effect.Turn_Rate, -0.25);
    EXPECT_DOUBLE_EQ(effect.Width, 12);
    EXPECT_DOUBLE_EQ(effect.Height, 8.5);
    ASSERT_EQ(effect.Number_Of_Frames, 2);
    // Each frame holds start X, start Y, end X and end Y in that order.
    EXPECT_EQ(effect.Frame(1), (TBitmap_Effect_Frame{0, 0, 0.5, 0.5}));
    EXPECT_EQ(effect.Frame(2), (TBitmap_Effect_Frame{0.5, 0, 1, 0.5}));
    // Frames are numbered 1..Number_Of_Frames; here 0 and 3 lie outside 1..2 and throw.
    EXPECT_THROW(effect.Frame(3), EListError);
    EXPECT_THROW(effect.Frame(0), EListError);
    // No frames: none kept and no frame field asked for.
    EXPECT_EQ(effects.At(1).Number_Of_Frames, 0);
    EXPECT_TRUE(effects.At(1).Frames.empty());
    EXPECT_TRUE(Bitmap_Effects.Empty()) << "a loader fills the set it is given";
}

TEST_F(Bitmap_Effect_Test, EffectTypeMatchesInAnyLetterCase) {
    struct Case {
        const char* text;
        int type;
    };
    // Letter case is ignored when the type text is matched to the enumeration's number, e.g.
    // "shield HIT" gives 10.
    const Case cases[] = {{"Blinking Light", 1}, {"explosion", 3}, {"WEAPON", 4}, {"shield HIT", 10}, {"Star glow", 8}};
    std::vector<std::string> records;
    for (const Case& c : cases) records.push_back(Effect(c.text, "Any", "Any"));
    ASSERT_TRUE(Load_Own(Effects(records)).empty());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(effects.At(i + 1).Effect_Type, cases[i].type) << cases[i].text;
}

TEST_F(Bitmap_Effect_Test, UnknownOrMissingTypeAndMissingFieldsAreReportedByRecordNumber) {
    const std::string missing_type = "Specific Type := Torpedo\nEffect Name := T\nBitmap Filename := t.bmp\n"
                                     "Sound Filename := t.wav\nSpeed := 1\nTurn Rate := 0\nWidth := 1\n"
                                     "Number Of Frames := 1\nFrame 1 Texture Start X := 0\n";
    // Errors name records by number. A missing Effect Type gives two lines: the missing field,
    // then the empty value as unknown. Width is present in record 2 but Height is not; of frame
    // 1's four fields only Start X is given.
    const auto errors = Load_Own(Effects({Effect("Explosions", "A", "B"), missing_type}));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Unknown value \"Explosions\" for Effect Type in record \"1\".",
                          "Could not find field \"Effect Type\" in record 2.",
                          "Unknown value \"\" for Effect Type in record \"2\".",
                          "Could not find field \"Height\" in record 2.",
                          "Could not find field \"Frame 1 Texture Start Y\" in record 2.",
                          "Could not find field \"Frame 1 Texture End X\" in record 2.",
                          "Could not find field \"Frame 1 Texture End Y\" in record 2."}));
    // Records with errors are still kept: the unknown type stays 0 and missing frame fields leave
    // an all-zero frame.
    ASSERT_EQ(effects.Count(), 2);
    EXPECT_EQ(effects.At(1).Effect_Type, 0);
    EXPECT_EQ(effects.At(2).Specific_Type, "Torpedo");
    EXPECT_EQ(effects.At(2).Frame(1), TBitmap_Effect_Frame{});
}

TEST_F(Bitmap_Effect_Test, FindPicksAtRandomAmongEveryMatchAndNothingElse) {
    ASSERT_TRUE(Load_Own(Effects({Effect("Weapon", "Bolt", "a"), Effect("Weapon", "Beam", "b"),
                                  Effect("Weapon", "BOLT", "c"), Effect("Explosion", "Bolt", "d"),
                                  Effect("Weapon", "bolt", "e")}))
                    .empty());
    // Seeding the global generator makes the 300 draws the same on every run.
    Randomize(7);
    std::map<int, int> seen;
    // Type 4 is the weapon type from the table above. Bolt matches records 1, 3 and 5 in any case;
    // record 2 is a Beam and record 4 an Explosion.
    for (int i = 0; i < 300; ++i) ++seen[Find_Bitmap_Effect(effects, 4, "Bolt")];
    EXPECT_EQ(seen.size(), 3u);
    // With three matches and 300 draws, each is expected about 100 times.
    for (const int index : {1, 3, 5}) EXPECT_GT(seen[index], 50) << index;

    EXPECT_EQ(Find_Bitmap_Effect(effects, 4, "Torpedo"), 0);
    EXPECT_EQ(Find_Bitmap_Effect(effects, 9, "Bolt"), 0);
    // Only record 4 is an Explosion Bolt, so it is the single match.
    EXPECT_EQ(Find_Bitmap_Effect(effects, 3, "bolt"), 4);
}

// A type with more matches than the search keeps on the stack (64): every
// match, the last ones included, is drawn as the n-th match for the draw n.
TEST_F(Bitmap_Effect_Test, FindReachesEveryMatchOfALongList) {
    std::vector<std::string> records{Effect("Weapon", "Beam", "first")};
    for (int i = 0; i < 70; ++i) records.push_back(Effect("Weapon", "Bolt", "bolt " + std::to_string(i)));
    ASSERT_TRUE(Load_Own(Effects(records)).empty());
    // Here the generator is passed in; a copy taken before each call replays the draw the search
    // will make.
    Game_Random random(5);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
        Game_Random replay = random;
        // The search draws n in 1..70 over the Bolt matches; with the Beam at index 1, the n-th
        // Bolt is index n + 1. A draw of 70 gives index 71, past the first 64 matches.
        const int expected = 1 + Random_Range(replay, 1, 70);
        ASSERT_EQ(Find_Bitmap_Effect(effects, random, 4, "Bolt"), expected);
        ++seen[expected];
    }
    EXPECT_EQ(seen.size(), 70u);
}

TEST_F(Bitmap_Effect_Test, FindSpecificTakesTheLastMatchOfAllThreeKeys) {
    ASSERT_TRUE(Load_Own(Effects({Effect("Weapon", "Beam", "Red Beam"), Effect("Weapon", "Beam", "Blue Beam"),
                                  Effect("Weapon", "BEAM", "red beam"), Effect("Explosion", "Beam", "Red Beam")}))
                    .empty());
    // Records 1 and 3 both match "beam" and "red beam" with case ignored; the later one, 3, is
    // returned.
    EXPECT_EQ(Find_Bitmap_Effect_Specific(effects, 4, "beam", "RED BEAM"), 3);
    EXPECT_EQ(Find_Bitmap_Effect_Specific(effects, 4, "Beam", "Blue Beam"), 2);
    EXPECT_EQ(Find_Bitmap_Effect_Specific(effects, 4, "Beam", "Green Beam"), 0);
    // With type 3 only the Explosion record 4 matches.
    EXPECT_EQ(Find_Bitmap_Effect_Specific(effects, 3, "Beam", "Red Beam"), 4);
}

TEST_F(Bitmap_Effect_Test, FileComesFromTheCampaignFolderAndErrorsShowItsPath) {
    const auto content = folder.Path() / "content";
    std::filesystem::create_directories(content / "Campaigns" / "Sample");
    std::filesystem::create_directories(content / "Data");
    // A base copy must not stand in for the campaign's file.
    std::ofstream(content / "Data" / "Effects.txt") << Data_File(Effect("Spark", "Base", "Base"));
    std::ofstream(content / "Campaigns" / "Sample" / "Effects.txt")
        << Data_File(Effects({Effect("Warp Flash", "Enter", "Flash"), Effect("Smoke", "Trail", "Puff")}));
    // The resolver's cache is cleared so the files just made are seen.
    Path_Resolver().Invalidate();
    Path_Settings = std::make_unique<TPath_Settings>(content, folder.Path() / "user");
    Path_Settings->Set_Campaign_Folder("Sample");

    // The lower-case name still finds "Effects.txt" in the campaign folder.
    ASSERT_TRUE(Load_Bitmap_Effects("effects.txt"));
    ASSERT_EQ(Bitmap_Effects.Count(), 2);
    EXPECT_EQ(Find_Bitmap_Effect(Bitmap_Effect_Type::Warp_Flash, "enter"), 1);
    EXPECT_EQ(Find_Bitmap_Effect_Specific(Bitmap_Effect_Type::Smoke, "Trail", "PUFF"), 2);
    // A path already resolved in the campaign folder (the live game's) is
    // not joined to it a second time.
    ASSERT_TRUE(Load_Bitmap_Effects(Path_Settings->Campaign_File_Path("Effects.txt")));
    EXPECT_EQ(Bitmap_Effects.Count(), 2);

    // Every call reads the file again, starting from an empty set.
    std::ofstream(content / "Campaigns" / "Sample" / "Effects.txt") << Data_File(Effect("Laser", "Beam", "x"));
    // "Laser" is no known type, so the load reports failure. The record is still kept, and one
    // error list is reported, named with the full campaign path.
    EXPECT_FALSE(Load_Bitmap_Effects("Effects.txt"));
    EXPECT_EQ(Bitmap_Effects.Count(), 1);
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Bitmap Effects Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, Path_Settings->Campaign_File_Path("Effects.txt"));
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, (content / "Campaigns" / "Sample" / "Effects.txt").string());
}

TEST_F(Bitmap_Effect_Test, WithoutPathSettingsTheNameIsThePath) {
    const std::string path = folder.Write("Effects.txt", Data_File(Effect("Spark", "Hit", "Spark")));
    ASSERT_TRUE(Load_Bitmap_Effects(path));
    EXPECT_EQ(Bitmap_Effects.Count(), 1);
    // A missing file makes the load fail and leaves the global set empty; the error line quotes
    // the path as given.
    EXPECT_FALSE(Load_Bitmap_Effects(path + ".missing"));
    EXPECT_EQ(Bitmap_Effects.Count(), 0);
    EXPECT_EQ(reporter.Error_Lists().at(0).Lines,
              (std::vector<std::string>{"Unable to load data file: \"" + path + ".missing\"."}));
}

}  // namespace
}  // namespace vantorex
