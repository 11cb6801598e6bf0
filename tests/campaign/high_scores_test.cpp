// The high-score table: where a career enters, the file, and a damaged file
// that is kept rather than overwritten.

#include <gtest/gtest.h>

#include <fstream>

#include "campaign/high_scores.h"
#include "foundation/path_resolver.h"
#include "foundation/value_stream.h"
#include "saved_game_fixture.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

// The ship name is derived from the captain's name; the last field is the rank text.
THigh_Score Career(const std::string& captain, std::uint16_t level, std::int32_t experience) {
    return {captain, "Ship of " + captain, "Frontier", level, experience, "Commander"};
}

// Reads every position from 1 to kHigh_Score_Count, so unused positions show up as empty names.
std::vector<std::string> Captains(const THigh_Scores_List& list) {
    std::vector<std::string> captains;
    for (int i = 1; i <= kHigh_Score_Count; ++i) captains.push_back(list.Get_High_Score(i)->Captain_Name);
    return captains;
}

TEST(High_Scores, ACareerGoesAboveTheFirstWorseOneAndTiesStayBelow) {
    THigh_Scores_List list;
    // A fresh table of zeros takes a level-0 career only with experience.
    EXPECT_FALSE(list.Insert_High_Score(Career("Nobody", 0, 0)));
    EXPECT_TRUE(list.Insert_High_Score(Career("B", 3, 100)));
    EXPECT_TRUE(list.Insert_High_Score(Career("A", 5, 10)));   // higher level wins over experience
    EXPECT_TRUE(list.Insert_High_Score(Career("C", 3, 100)));  // a tie goes below the earlier one
    EXPECT_TRUE(list.Insert_High_Score(Career("D", 3, 150)));
    EXPECT_TRUE(list.Insert_High_Score(Career("E", 0, 1)));
    // Level decides first, then experience: D(3,150) goes above B(3,100), and C(3,100) ties B and
    // goes below it.
    EXPECT_EQ(Captains(list), (std::vector<std::string>{"A", "D", "B", "C", "E", "", "", "", "", ""}));

    // Five level-1 careers go above E at level 0, filling the table: A, D, B, C, F0 to F4, then E
    // tenth.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(list.Insert_High_Score(Career("F" + std::to_string(i), 1, 5)));
    EXPECT_EQ(list.Get_High_Score(10)->Captain_Name, "E");
    // An eleventh-best career changes nothing; a better one pushes the tenth out.
    const THigh_Scores_List before = list;
    // G(0,1) ties E, and a tie goes below, so it would be eleventh and is refused.
    EXPECT_FALSE(list.Insert_High_Score(Career("G", 0, 1)));
    EXPECT_EQ(list, before);
    // H(1,6) beats F0(1,5) and takes position 5, pushing E off the end.
    EXPECT_TRUE(list.Insert_High_Score(Career("H", 1, 6)));
    EXPECT_EQ(list.Get_High_Score(5)->Captain_Name, "H");
    EXPECT_EQ(list.Get_High_Score(10)->Captain_Name, "F4");  // E fell off
    // Only positions 1 to 10 exist; 0 and 11 give null.
    EXPECT_EQ(list.Get_High_Score(0), nullptr);
    EXPECT_EQ(list.Get_High_Score(11), nullptr);
    // The sixth field carries the rank text.
    EXPECT_EQ(list.Get_High_Score(1)->Rank, "Commander");
}

class High_Scores_File_Test : public ::testing::Test {
protected:
    test::TScratch_Folder scratch_;
    fs::path file_ = scratch_.Path() / "Data" / "Highscores.dat";
};

TEST_F(High_Scores_File_Test, AMissingFileIsCreatedEmptyAndATableReadsBack) {
    THigh_Scores_List list;
    list.Insert_High_Score(Career("Old", 2, 2));
    // With no file, loading succeeds, clears the stale entry and writes an empty file.
    EXPECT_TRUE(Load_High_Scores(list, file_));
    EXPECT_EQ(list, THigh_Scores_List{});
    ASSERT_TRUE(fs::exists(file_));

    TValue_Reader items = TValue_Reader::Load_From_File(file_);
    Read_Key_Header(items);
    // The new file starts with the key header and the version string.
    EXPECT_EQ(Read_String(items), "1.00");

    list.Insert_High_Score(Career("Ada", 4, 900));
    // Ada and Bo tie, so the round trip below also checks that order is kept.
    list.Insert_High_Score(Career("Bo", 4, 900));
    ASSERT_TRUE(Save_High_Scores(list, file_));
    THigh_Scores_List back;
    EXPECT_TRUE(Load_High_Scores(back, file_));
    EXPECT_EQ(back, list);
}

TEST_F(High_Scores_File_Test, ADamagedFileIsKeptAsideAndTheTableStartsEmpty) {
    THigh_Scores_List list;
    list.Insert_High_Score(Career("Ada", 4, 900));
    ASSERT_TRUE(Save_High_Scores(list, file_));
    std::string bytes;
    {
        std::ifstream in(file_, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Two kinds of damage: the valid file cut by three bytes, and text that is no table at all.
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 3), std::string("not a table")}) {
        std::ofstream(file_, std::ios::binary) << damaged;
        Path_Resolver().Invalidate();
        THigh_Scores_List read;
        // A stale entry shows that a failed load empties the table.
        read.Insert_High_Score(Career("Stale", 1, 1));
        std::string finding;
        // A failed load returns false and reports in finding where the damaged file was kept.
        EXPECT_FALSE(Load_High_Scores(read, file_, &finding));
        EXPECT_EQ(read, THigh_Scores_List{});
        EXPECT_NE(finding.find("kept as"), std::string::npos) << finding;
        // The next save writes a fresh file; the damaged one stays beside it.
        read.Insert_High_Score(Career("New", 1, 1));
        ASSERT_TRUE(Save_High_Scores(read, file_));
    }
    // The first damaged file is kept byte for byte as ".damaged"; the second gets ".damaged-2", so
    // the first is not overwritten.
    std::ifstream first(file_.string() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>()),
              bytes.substr(0, bytes.size() - 3));
    EXPECT_TRUE(fs::exists(file_.string() + ".damaged-2"));
    THigh_Scores_List back;
    // The last save wrote a good file, so it loads with "New" first.
    EXPECT_TRUE(Load_High_Scores(back, file_));
    EXPECT_EQ(back.Get_High_Score(1)->Captain_Name, "New");
}

}  // namespace
}  // namespace vantorex
