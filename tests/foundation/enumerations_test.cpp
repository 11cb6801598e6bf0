/*
 * Checks every enumeration's name table against its text function. Each row of kTables pairs a
 * table, its text function and the inclusive code range it must cover. The tests loop over those
 * rows: codes in the range must round-trip through their names, codes outside it must have none,
 * and names must stay distinct even when case is ignored. Later tests pin exact texts, the
 * enumerator values, and the helper functions for amount effects, event parameter counts and key
 * command groups.
 */
#include "foundation/enumerations.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>

#include "foundation/text.h"

namespace vantorex {
namespace {

using Name_Function = std::string (*)(int);

// first and last are inclusive, so a table holds last - first + 1 codes.
struct Table_Case {
    const Name_Table* table;
    Name_Function text_of;
    int first, last;
};

// Every enumeration with its name function and code range.
const Table_Case kTables[] = {
    {&Site_Type_Names, &Get_Site_Type_Text, 1, 4},
    {&Bitmap_Effect_Type_Names, &Get_Bitmap_Effect_Type_Text, 1, 10},
    {&Weapon_Type_Names, &Get_Weapon_Type_Text, 1, 5},
    {&Warp_Link_Type_Names, &Get_Warp_Link_Type_Text, 1, 4},
    {&AI_Skill_Level_Names, &Get_AI_Skill_Level_Text, 0, 4},
    {&Weapon_Mount_Names, &Get_Weapon_Mount_Text, 0, 2},
    {&Amount_Kind_Names, &Get_Amount_Kind_Text, 1, 2},
    {&Quadrant_System_Type_Names, &Get_Quadrant_System_Type_Text, 1, 8},
    {&Quadrant_Link_Type_Names, &Get_Quadrant_Link_Type_Text, 1, 8},
    {&Damage_Type_Names, &Get_Damage_Type_Text, 1, 11},
    {&Job_Parameter_Kind_Names, &Get_Job_Parameter_Kind_Text, 1, 7},
    {&Ship_Relation_Names, &Get_Ship_Relation_Text, 1, 4},
    {&Speech_Situation_Names, &Get_Speech_Situation_Text, 1, 8},
    {&Key_Command_Group_Names, &Get_Key_Command_Group_Text, 1, 8},
    {&Space_Object_Category_Names, &Get_Space_Object_Category_Text, 0, 19},
    {&Effect_Type_Names, &Get_Effect_Type_Text, 1, 53},
    {&Event_Trigger_Type_Names, &Get_Event_Trigger_Type_Text, 0, 30},
    {&Event_Result_Type_Names, &Get_Event_Result_Type_Text, 0, 30},
    {&Key_Command_Names, &Get_Key_Command_Text, 1, 48},
};

TEST(Name_Tables, EveryCodeOfTheRangeHasANameThatLeadsBack) {
    for (const Table_Case& c : kTables) {
        const Name_Table& table = *c.table;
        SCOPED_TRACE(std::string(table.Kind()));
        // A size check catches extra entries that the loop over the range below would never visit;
        // Effect_Type, for example, holds 53 codes for 1..53.
        EXPECT_EQ(table.Size(), static_cast<std::size_t>(c.last - c.first + 1));
        for (int code = c.first; code <= c.last; ++code) {
            const std::string name = c.text_of(code);
            ASSERT_FALSE(name.empty()) << code;
            EXPECT_EQ(name, table.Text(code));
            // The name must lead back to the same code through exact lookup and through both
            // upper- and lower-case lookup.
            EXPECT_EQ(table.Code_Of(name), code) << name;
            EXPECT_EQ(table.Code_Of_Any_Case(Upper_Case(name)), code) << name;
            EXPECT_EQ(table.Code_Of_Any_Case(Lower_Case(name)), code) << name;
        }
    }
}

// These codes must have no text, fail Contains and give a Detail of 0.
TEST(Name_Tables, CodesOutsideTheRangeHaveNoName) {
    for (const Table_Case& c : kTables) {
        SCOPED_TRACE(std::string(c.table->Kind()));
        // 256 + first would alias the first code if codes were ever cut to 8 bits.
        for (int code : {c.first - 1, c.last + 1, -1, 256 + c.first, INT_MIN, INT_MAX}) {
            EXPECT_EQ(c.text_of(code), "") << code;
            EXPECT_FALSE(c.table->Contains(code)) << code;
            EXPECT_EQ(c.table->Detail(code), 0) << code;
        }
    }
}

TEST(Name_Tables, NamesAreDistinctEvenIgnoringCase) {
    // A reader that ignores case must never have two candidates.
    for (const Table_Case& c : kTables) {
        // Names are lower-cased before going into the set, so two names that differ only in case
        // fail the insert.
        std::set<std::string> seen;
        for (const Enum_Name& entry : c.table->Entries())
            EXPECT_TRUE(seen.insert(Lower_Case(entry.name)).second) << c.table->Kind() << ": " << entry.name;
    }
}

// Exact lookup compares character for character. The any-case lookup ignores only letter case: a
// doubled blank still misses.
TEST(Name_Tables, ExactLookupHonoursCaseBlanksAndPunctuation) {
    EXPECT_EQ(Effect_Type_Names.Code_Of("Crew Amount"), 1);
    EXPECT_EQ(Effect_Type_Names.Code_Of("crew amount"), std::nullopt);
    EXPECT_EQ(Effect_Type_Names.Code_Of_Any_Case("crew amount"), 1);
    EXPECT_EQ(Effect_Type_Names.Code_Of("Crew Amount "), std::nullopt);
    EXPECT_EQ(Effect_Type_Names.Code_Of_Any_Case("Crew  Amount"), std::nullopt);
    // The stored name at code 52 has blanks around the slash, so the version without them misses.
    EXPECT_EQ(Effect_Type_Names.Code_Of("Launches/Recovers Fighters"), std::nullopt);
    EXPECT_EQ(Effect_Type_Names.Code_Of(""), std::nullopt);
    EXPECT_EQ(Key_Command_Names.Code_Of("Change View - Set Offset"), 26);
}

TEST(Name_Tables, TextsAreExact) {
    struct Case {
        Name_Function text_of;
        int code;
        const char* expected;
    };
    const Case cases[] = {
        {&Get_Effect_Type_Text, 52, "Launches / Recovers Fighters"},
        {&Get_Effect_Type_Text, 53, "Is Unit"},
        {&Get_Effect_Type_Text, 1, "Crew Amount"},
        {&Get_Key_Command_Text, 26, "Change View - Set Offset"},
        {&Get_Key_Command_Text, 5, "Increase Speed 1/4"},
        {&Get_Key_Command_Text, 12, "Next Target (Any)"},
        {&Get_Key_Command_Text, 48, "Launch Fighter"},
        {&Get_Speech_Situation_Text, 3, "Taking Shield/Armor Damage"},
        {&Get_Warp_Link_Type_Text, 2, "Two Way - Destination Initiated"},
        {&Get_Event_Trigger_Type_Text, 11, "Player Within Range Of Space Obj"},
        {&Get_Event_Result_Type_Text, 15, "Move Ship Within Range Of Space Object"},
        {&Get_Event_Result_Type_Text, 22, "Delete Event Group ID"},
        {&Get_Space_Object_Category_Text, 8, "Nebulae"},
        {&Get_Space_Object_Category_Text, 0, "None"},
        {&Get_Quadrant_Link_Type_Text, 8, "Dark Green"},
        {&Get_Damage_Type_Text, 6, "Shield And Armor Piercing"},
        {&Get_AI_Skill_Level_Text, 0, "None"},
        {&Get_Job_Parameter_Kind_Text, 5, "Ship With Captain"},
        {&Get_Bitmap_Effect_Type_Text, 10, "Shield Hit"},
    };
    // Each case pins the exact spelling, blanks and punctuation of one code's text.
    for (const Case& c : cases) EXPECT_EQ(c.text_of(c.code), c.expected) << c.code;
    // Effect_Type covers 1..53, so 0 and 54 fall just outside it and give empty text.
    EXPECT_EQ(Get_Effect_Type_Text(0), "");
    EXPECT_EQ(Get_Effect_Type_Text(54), "");
}

// The text functions also accept enumerators, which must carry the same codes as the table rows.
TEST(Name_Tables, EnumeratorsCarryTheTableCodes) {
    EXPECT_EQ(Get_Effect_Type_Text(Effect_Type::Launches_Recovers_Fighters), "Launches / Recovers Fighters");
    EXPECT_EQ(Get_Effect_Type_Text(Effect_Type::Hull_Amount), "Hull Amount");
    EXPECT_EQ(Get_Key_Command_Text(Key_Command::Change_View_Set_Offset), "Change View - Set Offset");
    EXPECT_EQ(Get_Key_Command_Text(Key_Command::Increase_Speed_Quarter), "Increase Speed 1/4");
    EXPECT_EQ(Get_Space_Object_Category_Text(Space_Object_Category::Mine), "Mine");
    EXPECT_EQ(Get_Event_Result_Type_Text(Event_Result_Type::Change_Player_Experience), "Change Player Experience");
    EXPECT_EQ(Get_Weapon_Mount_Text(Weapon_Mount::Tracking), "Tracking");
    EXPECT_EQ(Get_Quadrant_Link_Type_Text(Quadrant_Link_Type::Dark_Green), "Dark Green");
}

// The scan from -1 to 600 reaches far past every table's range, so any stray amount code outside
// the expected five would show up.
TEST(Is_Amount_Effect, OnlyTheFiveAmountEffects) {
    std::set<int> amounts;
    for (int code = -1; code <= 600; ++code)
        if (Is_Amount_Effect(code)) amounts.insert(code);
    EXPECT_EQ(amounts, (std::set<int>{1, 24, 25, 26, 35}));
    EXPECT_TRUE(Is_Amount_Effect(Effect_Type::Energy_Amount));
    EXPECT_FALSE(Is_Amount_Effect(Effect_Type::Energy_Maximum));
}

// Spot checks cover codes with zero, one, two and three parameters, plus codes 31 and -1 just
// outside the range, which count 0.
TEST(Event_Param_Counts, MatchTheEventsFileLayout) {
    struct Case {
        int (*count_of)(int);
        int code, expected;
    };
    const Case cases[] = {
        {&Event_Trigger_Param_Count, 0, 0},  {&Event_Trigger_Param_Count, 1, 2},
        {&Event_Trigger_Param_Count, 13, 3}, {&Event_Trigger_Param_Count, 14, 0},
        {&Event_Trigger_Param_Count, 17, 3}, {&Event_Trigger_Param_Count, 30, 1},
        {&Event_Trigger_Param_Count, 31, 0}, {&Event_Trigger_Param_Count, -1, 0},
        {&Event_Result_Param_Count, 0, 0},   {&Event_Result_Param_Count, 2, 3},
        {&Event_Result_Param_Count, 5, 0},   {&Event_Result_Param_Count, 23, 3},
        {&Event_Result_Param_Count, 30, 1},  {&Event_Result_Param_Count, 31, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.count_of(c.code), c.expected) << c.code;

    // Totals over every code catch a slipped count anywhere in the tables.
    int trigger_total = 0, result_total = 0;
    // Codes 0 through 30 are the full trigger and result ranges in kTables, so these sums cover
    // every entry.
    for (int code = 0; code <= 30; ++code) {
        trigger_total += Event_Trigger_Param_Count(code);
        result_total += Event_Result_Param_Count(code);
    }
    EXPECT_EQ(trigger_total, 43);
    EXPECT_EQ(result_total, 51);
}

TEST(Key_Command_Group_Of, EveryCommandHasItsGroup) {
    std::map<int, int> commands_per_group;
    // An out-of-range group would show up as an extra key, often 0, and the map comparison would
    // then fail.
    for (int code = 1; code <= 48; ++code) ++commands_per_group[Key_Command_Group_Of(code)];
    // The group counts add up to 48, one per command: 7+5+5+5+6+8+6+6.
    EXPECT_EQ(commands_per_group, (std::map<int, int>{{1, 7}, {2, 5}, {3, 5}, {4, 5}, {5, 6}, {6, 8}, {7, 6}, {8, 6}}));

    EXPECT_EQ(Key_Command_Group_Of(1), 3);
    EXPECT_EQ(Key_Command_Group_Of(19), 2);
    EXPECT_EQ(Key_Command_Group_Of(39), 1);
    EXPECT_EQ(Key_Command_Group_Of(42), 3);
    EXPECT_EQ(Key_Command_Group_Of(43), 8);
    EXPECT_EQ(Key_Command_Group_Of(Key_Command::Pause_Game), Key_Command_Group::Game_Options);
    EXPECT_EQ(Get_Key_Command_Group_Text(Key_Command_Group_Of(26)), "Views");
    // Codes outside 1..48 have no group and give 0.
    EXPECT_EQ(Key_Command_Group_Of(0), 0);
    EXPECT_EQ(Key_Command_Group_Of(49), 0);
}

}  // namespace
}  // namespace vantorex
