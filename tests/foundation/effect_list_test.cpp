/*
 * Tests for TEffect_List, a list of typed effects whose amounts grow with level and shrink with a
 * percentage reduction. It covers amounts and totals, deletion by 1-based position, copying,
 * saving to and loading from a value stream, the display line for each effect type and its number
 * formats, and reading effects from a data file record through a small TData_File_Loader subclass.
 * Loading a record either keeps the list when the record holds no effects, or makes the list
 * exactly the record's effects.
 */
#include "foundation/effect_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/data_file_loader.h"
#include "foundation/enumerations.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"

namespace vantorex {
namespace {

TEST(Effect_List, AmountGrowsPerLevelAndShrinksWithReduction) {
    TEffect_List list;
    // Type 2, base amount 10 and 2 per level.
    list.Add_Effect(2, 10.0, 2.0);
    EXPECT_DOUBLE_EQ(list.Get_Effect_Amount(1, 1, 0), 10.0);
    // Base at level 1 plus two steps for level 3: 10 + 2 * 2 = 14; a 50 reduction halves that to
    // 7.
    EXPECT_DOUBLE_EQ(list.Get_Effect_Amount(1, 3, 0), 14.0);
    EXPECT_DOUBLE_EQ(list.Get_Effect_Amount(1, 3, 50), 7.0);
}

// Below level 1 the sum goes on down by one step a level: level 0 gives the
// base less one step, in the amount, the total and the display line alike.
TEST(Effect_List, LevelZeroIsOneStepBelowTheBase) {
    TEffect_List list;
    list.Add_Effect(1, 10.0, 2.0);
    // Level 0 is one step below the base: 10 - 2 = 8.
    EXPECT_DOUBLE_EQ(list.Get_Effect_Amount(1, 0, 0), 8.0);
    EXPECT_DOUBLE_EQ(list.Get_Effect_Amount(1, 0, 50), 4.0);
    EXPECT_DOUBLE_EQ(list.Get_Total_Effect_Amount(1, 0, 0), 8.0);
    EXPECT_EQ(list.Get_Effect_Text(1, 0, 0), "+ 8 Crew");
    // Level -1 goes a further step down: 10 - 2 * 2 = 6.
    EXPECT_DOUBLE_EQ(Effect_Amount(10.0, 2.0, -1, 0), 6.0);
}

TEST(Effect_List, TotalSumsOnlyThatType) {
    TEffect_List list;
    list.Add_Effect(2, 10.0, 0.0);
    list.Add_Effect(3, 100.0, 0.0);
    list.Add_Effect(2, 5.0, 1.0);
    // Only the two type-2 effects count, at level 2: 10 + (5 + 1) = 16.
    EXPECT_DOUBLE_EQ(list.Get_Total_Effect_Amount(2, 2, 0), 16.0);
    EXPECT_DOUBLE_EQ(list.Get_Total_Effect_Amount(4, 2, 0), 0.0);
    EXPECT_TRUE(list.Has_Effect_Type(3));
    EXPECT_FALSE(list.Has_Effect_Type(4));
    // Types 2 and 3 do not count as amount effects, while type 35 does.
    EXPECT_FALSE(list.Has_Amount_Effect());
    list.Add_Effect(35, 1.0, 0.0);  // Hull Amount
    EXPECT_TRUE(list.Has_Amount_Effect());
}

TEST(Effect_List, DeleteMovesLaterEffectsDownAndChecksThePosition) {
    TEffect_List list;
    list.Add_Effect(1, 1, 0);
    list.Add_Effect(2, 2, 0);
    list.Add_Effect(3, 3, 0);
    // Positions start at 1, so this removes the type-2 effect and moves type 3 into position 2.
    list.Delete_Effect(2);
    ASSERT_EQ(list.Get_Effect_Count(), 2);
    EXPECT_EQ(list.Get_Effect_Type(2), 3);
    // A position past the end, or 0, throws EListError.
    EXPECT_THROW(list.Delete_Effect(3), EListError);
    EXPECT_THROW(list.Get_Effect_Type(0), EListError);
    list.Delete_Effect(1);
    list.Delete_Effect(1);
    EXPECT_EQ(list.Get_Effect_Count(), 0);
}

TEST(Effect_List, AssignCopiesEveryEffect) {
    TEffect_List source;
    source.Add_Effect(20, 0.25, 0.01);
    source.Add_Effect(0, 0, 0);
    TEffect_List target;
    target.Add_Effect(5, 9, 9);
    target.Add_Effect(6, 9, 9);
    target.Add_Effect(7, 9, 9);
    // The target's three effects are replaced, not added to, so the two lists compare equal.
    target.Assign_Effect_List(source);
    EXPECT_EQ(target, source);
}

TEST(Effect_List, StreamRoundTripAndDamagedStreamKeepsTheList) {
    TEffect_List list;
    list.Add_Effect(20, 0.25, 0.0125);
    list.Add_Effect(53, -3.5, 1e10);
    TValue_Writer writer;
    // The same key header is read back before the list is loaded.
    Write_Key_Header(writer, 4);
    EXPECT_TRUE(list.Save_Effect_List(writer));

    TEffect_List loaded;
    // Any earlier content is replaced by what the stream holds.
    loaded.Add_Effect(1, 1, 1);  // replaced by the load
    {
        TValue_Reader reader(writer.Bytes());
        Read_Key_Header(reader);
        EXPECT_TRUE(loaded.Load_Effect_List(reader));
        // The load consumes exactly what the save wrote.
        EXPECT_TRUE(reader.At_End());
    }
    EXPECT_EQ(loaded, list);

    const auto bytes = writer.Bytes();
    // Drops the last 3 bytes, so the load runs out of data partway through.
    TValue_Reader truncated(bytes.first(bytes.size() - 3));
    Read_Key_Header(truncated);
    TEffect_List kept;
    kept.Add_Effect(1, 1, 1);
    // The throw leaves the list as it was before the load.
    EXPECT_THROW(kept.Load_Effect_List(truncated), Game_Error);
    ASSERT_EQ(kept.Get_Effect_Count(), 1);
    EXPECT_EQ(kept.Get_Effect_Type(1), 1);
}

// ---- Display lines ----

struct Text_Case {
    // Effect type number, base amount used at level 1, and the expected line, which is empty for
    // types that have no text.
    int type;
    double base;
    std::string text;
};

// One line per effect type. Whole-number types show 5.6 as 5; the rates show
// 0.5 with two decimals; the propulsion family shows 0.25 in thousandths.
const Text_Case Text_Cases[] = {
    {1, 5.6, "+ 5 Crew"},
    {2, 5.6, "+ 5 Shields"},
    {3, 5.6, "+ 5 Energy"},
    {4, 5.6, "+ 5 Crew"},
    {5, 0.5, "+ 0.50 Hull Regeneration"},
    {6, 0.5, "+ 0.50 Armor Regeneration"},
    {7, 0.5, "+ 0.50 Shields Regeneration"},
    {8, 0.5, "+ 0.50 Energy Regeneration"},
    {9, 0.5, "+ 0.50 Crew Regeneration"},
    {10, 5.6, "+ 5 Attack Rating"},
    {11, 5.6, "+ 5 Defense Rating"},
    {12, 5.6, "+ 5 Negotiation"},
    {13, 5.6, "+ 5% Resist Shield Piercing"},
    {14, 5.6, "+ 5% Resist Armor Piercing"},
    {15, 5.6, "+ 5% Resist Crew Toxins"},
    {16, 5.6, "+ 5% Resist Energy Absorption"},
    {17, 5.6, "+ 5% Resist Psychic Attack"},
    {18, 5.6, "+ 5% Resist Speed Reduction"},
    {19, 5.6, "+ 5% Resist All"},
    {20, 0.25, "250 Propulsion"},
    {21, 5.6, "- 5% Reduce Resist All"},
    {22, 5.6, "- 5 Target Attack Rating"},
    {23, 5.6, "- 5 Target Defense Rating"},
    {24, 5.6, "Repair 5kT Armor"},
    {25, 5.6, "+ 5 Shields Amount"},
    {26, 5.6, "+ 5 Energy Amount"},
    {27, 5.6, "+ 5% Increased Value"},
    {28, 5.6, "+ 5 Phased Shields"},
    {29, 5.6, "+ 5% Damage Resistance"},
    {30, 5.6, "+ 5 ls Radar Map Range"},
    {31, 5.6, "+ 5% To Detect Cloaked Ships"},
    {32, 5.6, "+ 5 Attack Rating Versus Fighters"},
    {33, 0.25, "+ 250 Propulsion Bonus"},
    {34, 0.25, "+ 250 Acceleration Bonus"},
    {35, 5.6, "Repair 5kT Hull"},
    {36, 5.6, "Allows Radar Map Display"},
    {37, 5.6, "Allows Target Readout Display"},
    {38, 5.6, "Allows Self Readout Display"},
    {39, 5.6, "Allows System Map"},
    {40, 5.6, "Allows Quadrant Map"},
    {41, 5.6, "Prevents Crew Death"},
    {42, 5.6, "+ 5 Attack Rating Versus Satellites"},
    {43, 5.6, "+ 5 Hull Tonnage"},
    {44, 5.6, "+ 5 Cargo Hold Tonnage"},
    {45, 5.6, ""},
    {46, 5.6, ""},
    {47, 5.6, "+ 5 Long Range Scan Distance"},
    {48, 0.25, "+ 250 Turn Rate Bonus"},
    {49, 0.5, "+ 0.50 Shields Per 1 Point of Damage Taken"},
    {50, 0.5, "+ 0.50 Energy Per 1 Point of Damage Taken"},
    {51, 5.6, "Lays Mines In Space"},
    {52, 5.6, "Can Launch/Recover 5 Fighter"},
    {53, 5.6, ""},
};

// The table must have one row per effect type name. Each row is checked through the free function
// and through a one-effect list at level 1.
TEST(Effect_List, DisplayLineOfEveryType) {
    ASSERT_EQ(std::size(Text_Cases), Effect_Type_Names.Size());
    for (const auto& c : Text_Cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Get_Effect_Description(c.type, c.base, 0.0, 1, 0.0), c.text);
        TEffect_List list;
        list.Add_Effect(static_cast<std::uint8_t>(c.type), c.base, 0.0);
        EXPECT_EQ(list.Get_Effect_Text(1, 1, 0.0), c.text);
    }
}

TEST(Effect_List, DisplayLineUsesTheAmountAtLevelAndReduction) {
    // (1 + 2 * 0.5) * 50 / 100 = 1 -> 1000 Propulsion.
    EXPECT_EQ(Get_Effect_Description(20, 1.0, 0.5, 3, 50.0), "1000 Propulsion");
    // 10 + 2 * 2 = 14 at level 3, halved by the 50 reduction to 7.
    EXPECT_EQ(Get_Effect_Description(1, 10.0, 2.0, 3, 50.0), "+ 7 Crew");
    // Type 0 and type 54 fall outside the named types and give an empty line.
    EXPECT_EQ(Get_Effect_Description(0, 10.0, 0.0, 1, 0.0), "");
    EXPECT_EQ(Get_Effect_Description(54, 10.0, 0.0, 1, 0.0), "");
}

struct Number_Case {
    int type;
    double amount;
    std::string text;
};

// The three number formats at their edges: fractions are cut off (also for
// negatives), decimals round half away from zero, too many integer digits
// fall back to exponent notation.
const Number_Case Number_Cases[] = {
    {1, -5.9, "+ -5 Crew"},
    {1, -0.4, "+ 0 Crew"},
    {1, 123456789.9, "+ 123456789 Crew"},
    {5, 0.125, "+ 0.13 Hull Regeneration"},
    {5, 0.005, "+ 0.01 Hull Regeneration"},
    {5, 0.004, "+ 0.00 Hull Regeneration"},
    {5, -0.004, "+ 0.00 Hull Regeneration"},
    {5, -1.5, "+ -1.50 Hull Regeneration"},
    {5, 1234.567, "+ 1234.60 Hull Regeneration"},
    {5, 99999.0, "+ 99999.00 Hull Regeneration"},
    {5, 123456.0, "+ 1.2346E05 Hull Regeneration"},
    {20, 0.0005, "1 Propulsion"},
    {20, 123.4567, "1.2346E5 Propulsion"},
};

// Each amount is passed as the base with no growth, level 1 and no reduction, so the display shows
// it directly.
TEST(Effect_List, NumberFormatsAtTheirEdges) {
    for (const auto& c : Number_Cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Get_Effect_Description(c.type, c.amount, 0.0, 1, 0.0), c.text);
    }
}

// ---- Record form ----

class Effect_Record_Loader : public TData_File_Loader {
public:
    // The list is held by reference, so it must outlive the loader; prefix goes in front of every
    // field name the list reads.
    Effect_Record_Loader(std::string file_name, TEffect_List& list, std::string prefix)
        : TData_File_Loader(std::move(file_name)), list_(list), prefix_(std::move(prefix)) {}

protected:
    // The record name set here appears in every error line, such as in record "Gun".
    void Process_Record(int) override {
        Set_Record_Name("Gun");
        list_.Load_Effect_List_From_Record(prefix_, *this);
    }

private:
    TEffect_List& list_;
    std::string prefix_;
};

// *BEGIN* and two blank lines to skip, then the fields as a single record, then *END*.
std::string Record_File(const std::string& fields) { return "*BEGIN*\n\n\n" + fields + "*END*\n"; }

// The prefix "Race 1 " goes in front of every field name. Type texts map to type numbers, and
// "-1e-2" reads as -0.01.
TEST(Effect_List, RecordWithPrefixReadsEveryField) {
    test::Temp_Folder folder;
    const auto path = folder.Write("effects.txt", Record_File("Race 1 Number of Effects := 2\n"
                                                              "Race 1 Effect 1 Type := Shields Maximum\n"
                                                              "Race 1 Effect 1 Base Amount := 50\n"
                                                              "Race 1 Effect 1 Amount Per Level := 5.5\n"
                                                              "Race 1 Effect 2 Type := Propulsion Base\n"
                                                              "Race 1 Effect 2 Base Amount := 0.25\n"
                                                              "Race 1 Effect 2 Amount Per Level := -1e-2\n"));
    TEffect_List list;
    Effect_Record_Loader loader(path, list, "Race 1 ");
    loader.Load_File();
    EXPECT_TRUE(loader.Get_Error_List().empty());
    ASSERT_EQ(list.Get_Effect_Count(), 2);
    EXPECT_EQ(list.Get_Effect(1), (TEffect{2, 50.0, 5.5}));
    EXPECT_EQ(list.Get_Effect(2), (TEffect{20, 0.25, -0.01}));
}

// Type texts must match exactly, so "crew amount" is unknown and gives an all-zero effect even
// though its amounts are present. A missing type field is reported twice: once as not found, then
// as the unknown value "".
TEST(Effect_List, UnknownTypeKeepsAZeroEffectAndReportsIt) {
    test::Temp_Folder folder;
    const auto path = folder.Write("effects.txt", Record_File("Number of Effects := 3\n"
                                                              "Effect 1 Type := Crew Amount\n"
                                                              "Effect 1 Base Amount := 4\n"
                                                              "Effect 1 Amount Per Level := 1\n"
                                                              "Effect 2 Type := crew amount\n"
                                                              "Effect 2 Base Amount := 9\n"
                                                              "Effect 2 Amount Per Level := 9\n"
                                                              "Effect 3 Base Amount := 9\n"
                                                              "Effect 3 Amount Per Level := 9\n"));
    TEffect_List list;
    Effect_Record_Loader loader(path, list, "");
    loader.Load_File();
    ASSERT_EQ(list.Get_Effect_Count(), 3);
    EXPECT_EQ(list.Get_Effect(1), (TEffect{1, 4.0, 1.0}));
    EXPECT_EQ(list.Get_Effect(2), TEffect{});
    EXPECT_EQ(list.Get_Effect(3), TEffect{});
    const std::vector<std::string> expected = {
        "Unknown value \"crew amount\" for Effect 2 Type in record \"Gun\".",
        "Could not find field \"Effect 3 Type\" in record \"Gun\".",
        "Unknown value \"\" for Effect 3 Type in record \"Gun\".",
    };
    EXPECT_EQ(loader.Get_Error_List(), expected);
}

// A record without effects leaves a list read before as it was; one with
// effects makes the list exactly its own, whatever the list held.
TEST(Effect_List, ARecordWithoutEffectsLeavesTheListAndOneWithEffectsReplacesIt) {
    // Every case starts from a list of two effects, so each row shows whether the record kept or
    // replaced them.
    test::Temp_Folder folder;
    const struct {
        const char* fields;
        std::vector<TEffect> effects;
        std::vector<std::string> errors;
    } cases[] = {
        {"Number of Effects := 0\n", {{1, 1, 1}, {2, 2, 2}}, {}},
        {"Name := x\n", {{1, 1, 1}, {2, 2, 2}}, {"Could not find field \"Number of Effects\" in record \"Gun\"."}},
        {"Number of Effects := 1\nEffect 1 Type := Energy Maximum\nEffect 1 Base Amount := 5\n"
         "Effect 1 Amount Per Level := 0.5\n",
         {{3, 5, 0.5}}, {}},
        // A type text that names no effect gives a zero effect, not the one
        // the list held at that place.
        {"Number of Effects := 2\nEffect 1 Type := Crew Amount\nEffect 1 Base Amount := 4\n"
         "Effect 1 Amount Per Level := 0\nEffect 2 Type := Crew\nEffect 2 Base Amount := 9\n"
         "Effect 2 Amount Per Level := 9\n",
         {{1, 4, 0}, {}}, {"Unknown value \"Crew\" for Effect 2 Type in record \"Gun\"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        TEffect_List list;
        list.Add_Effect(1, 1, 1);
        list.Add_Effect(2, 2, 2);
        Effect_Record_Loader loader(folder.Write("effects.txt", Record_File(c.fields)), list, "");
        loader.Load_File();
        // The count must match first, so the comparison loop never goes past the expected effects.
        ASSERT_EQ(list.Get_Effect_Count(), static_cast<int>(c.effects.size()));
        for (int i = 1; i <= list.Get_Effect_Count(); ++i)
            EXPECT_EQ(list.Get_Effect(i), c.effects[static_cast<std::size_t>(i - 1)]) << i;
        // A missing Number of Effects is reported and leaves the list alone, the same as a count
        // of 0 does without an error.
        EXPECT_EQ(loader.Get_Error_List(), c.errors);
    }
}

}  // namespace
}  // namespace vantorex
