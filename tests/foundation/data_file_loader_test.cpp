/*
 * Tests TData_File_Loader through a small ship-class loader that logs each hook call and stores
 * its records in a TDefinition_Set. Load_File calls Begin_Load, then Process_Record once for each
 * blank-line-separated record, numbered from 1, then End_Load. Within a record, the typed Get_
 * calls fill fields: missing fields and unknown values add error lines naming the record, while
 * text that fails to convert leaves a conversion warning. The tests pin the exact error text, the
 * line numbers, the error cap and reloading, and then check the one-based definition set with its
 * empty slots and name lookups.
 */
#include "foundation/data_file_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/definition_set.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

// A small definition set loader in the shape every content set uses.
struct Ship_Class {
    std::string Name;
    // A non-zero default, so the tests can tell a missing field from a value read as zero.
    std::uint16_t Hull = 7;
    bool Armed = false;
    std::int32_t Kind = 0;
};

class Ship_Class_Loader : public TData_File_Loader {
public:
    Ship_Class_Loader(std::string file_name, TDefinition_Set<Ship_Class>& set)
        : TData_File_Loader(std::move(file_name)), set_(set) {}

    std::vector<std::string> calls;
    // Records are numbered from 1, so the default of 0 never fails.
    int fail_at_record = 0;

protected:
    void Begin_Load() override { calls.push_back("begin"); }
    void End_Load() override { calls.push_back("end"); }
    void Process_Record(int record_number) override {
        calls.push_back("record " + std::to_string(record_number));
        // Throwing before Place keeps the failing record out of the set.
        if (record_number == fail_at_record) throw Game_Error("broken record");
        // Placing at the record number keeps set indexes equal to record numbers.
        auto& ship = set_.Place(record_number, std::make_unique<Ship_Class>());
        // The record name changes only when this field is found; until any name is set, error
        // lines name the record by its number.
        if (Get_String("Ship Class Name", ship.Name)) Set_Record_Name(ship.Name);
        Get_Word("Base Hull", ship.Hull);
        // The final false makes a missing Armed field silent, leaving the default.
        Get_Bool("Armed", ship.Armed, false);
        std::string kind;
        // Comparisons are exact, so "fighter" in lower case is an unknown value.
        if (Get_Field("Kind", kind, true)) {
            if (kind == "Fighter")
                ship.Kind = 1;
            else if (kind == "Freighter")
                ship.Kind = 2;
            else
                Report_Unknown_Value(kind, "Kind");
        }
    }

private:
    TDefinition_Set<Ship_Class>& set_;
};

// Keeps everything the tests inspect after the loader and its temporary folder are gone.
struct Loaded {
    std::vector<std::string> errors;
    std::vector<std::string> calls;
    std::vector<TConversion_Warning> warnings;
    TDefinition_Set<Ship_Class> set;
    std::string file;
};

Loaded Load(const std::string& text, int fail_at_record = 0) {
    test::Temp_Folder folder;
    Loaded loaded;
    // The returned full path is kept, because some expected error lines contain it.
    loaded.file = folder.Write("Ships.txt", text);
    Ship_Class_Loader loader(loaded.file, loaded.set);
    loader.fail_at_record = fail_at_record;
    loader.Load_File();
    loaded.errors = loader.Get_Error_List();
    loaded.calls = loader.calls;
    loaded.warnings = loader.Get_Conversion_Warnings();
    return loaded;
}

const std::string Head = "Ship classes\n*BEGIN*\n\n\n";  // data from line 5

TEST(Data_File_Loader, ReadsRecordsThroughBeginProcessEnd) {
    // Field names match in any case ("BASE HULL", "armed"), and "yes" reads as true.
    const Loaded loaded = Load(Head +
                               "Ship Class Name := Wasp\nBASE HULL := 120\narmed := yes\nKind := Fighter\n\n"
                               "Ship Class Name := Mule\nBase Hull := 400\nKind := Freighter\nBase Hull := 450\n"
                               "*END*\n");
    EXPECT_EQ(loaded.errors, std::vector<std::string>{});
    EXPECT_EQ(loaded.calls, (std::vector<std::string>{"begin", "record 1", "record 2", "end"}));
    ASSERT_EQ(loaded.set.Count(), 2);
    EXPECT_EQ(loaded.set[1].Name, "Wasp");
    EXPECT_EQ(loaded.set[1].Hull, 120);
    EXPECT_TRUE(loaded.set[1].Armed);
    EXPECT_EQ(loaded.set[2].Hull, 450);  // the later of a repeated field
    EXPECT_EQ(loaded.set[2].Kind, 2);
    EXPECT_FALSE(loaded.set[2].Armed);  // not reported: asked for without report
}

TEST(Data_File_Loader, ErrorLinesWordForWord) {
    // The missing-name line gives the bare number 1, while the unknown-value line quotes it as
    // "1".
    const Loaded loaded = Load(Head +
                               "Base Hull := 5\nKind := Tanker\n\n"             // no name yet: the number
                               "Ship Class Name := Wasp\nKind := fighter\n"  // no hull; wrong-case kind
                               "*END*\n");
    EXPECT_EQ(loaded.errors, (std::vector<std::string>{
                                 "Could not find field \"Ship Class Name\" in record 1.",
                                 "Unknown value \"Tanker\" for Kind in record \"1\".",
                                 "Could not find field \"Base Hull\" in record \"Wasp\".",
                                 "Unknown value \"fighter\" for Kind in record \"Wasp\".",
                             }));
    EXPECT_EQ(loaded.set[2].Hull, 7);  // a missing field keeps the default
}

// The record name stays from one record to the next: a record that lacks its
// name field is reported under the name the record before it set, and so are
// its other error lines.
TEST(Data_File_Loader, NamelessRecordIsReportedUnderTheNameThePreviousRecordSet) {
    // The second record lacks a name and reuses "Wasp" from the first.
    const Loaded loaded = Load(Head + "Ship Class Name := Wasp\nBase Hull := 1\nKind := Fighter\n\n"
                                      "Base Hull := 2\nKind := Tanker\n*END*\n");
    EXPECT_EQ(loaded.errors, (std::vector<std::string>{"Could not find field \"Ship Class Name\" in record \"Wasp\".",
                                                       "Unknown value \"Tanker\" for Kind in record \"Wasp\"."}));
}

TEST(Data_File_Loader, MissingBeginStillRunsBeginAndEnd) {
    // Without *BEGIN* one error line is added, no record is processed, yet Begin_Load and End_Load
    // still run.
    const Loaded loaded = Load("Ship Class Name := Wasp\n");
    EXPECT_EQ(loaded.errors, std::vector<std::string>{"Cannot find *BEGIN*"});
    EXPECT_EQ(loaded.calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(loaded.set.Count(), 0);
}

TEST(Data_File_Loader, UnreadableFileGivesOneLineWithTheNameAsPassed) {
    TDefinition_Set<Ship_Class> set;
    // An unopened file adds one line with the path exactly as given, and no hook runs.
    Ship_Class_Loader loader("no/such/Ships.txt", set);
    loader.Load_File();
    EXPECT_EQ(loader.Get_Error_List(), std::vector<std::string>{"Unable to load data file: \"no/such/Ships.txt\"."});
    EXPECT_TRUE(loader.calls.empty());
}

TEST(Data_File_Loader, RaisingRecordAbandonsTheLoadWithoutEndLoad) {
    // Record 2 throws: End_Load is skipped, the error list holds only the unable-to-load line, and
    // record 1 stays in the set.
    const Loaded loaded = Load(Head + "Ship Class Name := A\nBase Hull := 1\nKind := Fighter\n\n"
                                      "Ship Class Name := B\n\nShip Class Name := C\n*END*\n",
                               2);
    EXPECT_EQ(loaded.calls, (std::vector<std::string>{"begin", "record 1", "record 2"}));
    EXPECT_EQ(loaded.errors, std::vector<std::string>{"Unable to load data file: \"" + loaded.file + "\"."});
    EXPECT_EQ(loaded.set.Count(), 1);  // what was read stays
}

// Without an "*END*" line the file's last line ends the data unread: the
// record before it is processed without that field.
TEST(Data_File_Loader, LastLineOfTheFileIsNotRead) {
    // The last line is dropped however it ends: with no line break, with LF, or with CRLF.
    for (const std::string ending : {"", "\n", "\r\n"}) {
        const Loaded loaded = Load(Head + "Ship Class Name := Wasp\nKind := Fighter\nBase Hull := 99" + ending);
        EXPECT_EQ(loaded.errors, std::vector<std::string>{"Could not find field \"Base Hull\" in record \"Wasp\"."});
        ASSERT_EQ(loaded.set.Count(), 1);
        EXPECT_EQ(loaded.set[1].Hull, 7);
        EXPECT_EQ(loaded.calls.back(), "end");
    }
}

TEST(Data_File_Loader, BadValuesKeepTheFallbackAndLeaveAWarning) {
    // CRLF line ends are read as ordinary ends; "1OO" spells its zeros with letters and "1" is not
    // a boolean here.
    const Loaded loaded = Load(Head + "Ship Class Name := Wasp\r\nKind := Fighter\r\nBase Hull := 1OO\r\n"
                                      "Armed := 1\r\n*END*\r\n");
    EXPECT_EQ(loaded.errors, std::vector<std::string>{});  // warnings are not error lines
    // A failed conversion stores 0, not the default 7.
    EXPECT_EQ(loaded.set[1].Hull, 0);
    EXPECT_FALSE(loaded.set[1].Armed);
    ASSERT_EQ(loaded.warnings.size(), 2u);
    EXPECT_EQ(loaded.warnings[0].Line, 7);
    EXPECT_EQ(loaded.warnings[0].Field, "Base Hull");
    EXPECT_EQ(loaded.warnings[0].Text, "1OO");
    EXPECT_EQ(loaded.warnings[1].Line, 8);
    EXPECT_EQ(loaded.warnings[1].Field, "Armed");
    const std::string description = loaded.warnings[0].Describe();
    EXPECT_NE(description.find("Ships.txt:7: field \"Base Hull\": \"1OO\" is not a whole number from 0 to 65535"),
              std::string::npos)
        << description;
}

// A loader reading every typed field, to check each warns on bad text only.
class Typed_Loader : public TData_File_Loader {
public:
    using TData_File_Loader::TData_File_Loader;
    // Every field starts non-default, so the test sees which reads overwrote it.
    bool b = true;
    std::uint16_t w = 1;
    std::uint8_t y = 1;
    std::int32_t i = 1;
    double f = 1;
    std::uint32_t c = 1, d = 1;

protected:
    void Process_Record(int) override {
        Get_Bool("B", b);
        Get_Word("W", w);
        Get_Byte("Y", y);
        Get_Integer("I", i);
        Get_Float("F", f);
        Get_Color("C", c);
        Get_D3D_Color("D", d);
    }
};

TEST(Data_File_Loader, TypedReadsWarnOnlyOnBadText) {
    test::Temp_Folder folder;
    // "$ff" is read as hex 255; C packs red into the lowest byte and D packs red into the highest.
    Typed_Loader good(folder.Write("good.txt", Head + "B := no\nW := 65535\nY := $ff\nI := -5\nF := 2.5\n"
                                                      "C := 1,2,3\nD := 1,2,3\n*END*\n"));
    good.Load_File();
    EXPECT_TRUE(good.Get_Error_List().empty());
    EXPECT_TRUE(good.Get_Conversion_Warnings().empty());
    EXPECT_EQ(good.w, 65535);
    EXPECT_EQ(good.y, 255);
    EXPECT_EQ(good.i, -5);
    EXPECT_DOUBLE_EQ(good.f, 2.5);
    EXPECT_EQ(good.c, 1u + 2 * 256 + 3 * 65536);
    EXPECT_EQ(good.d, 65536u + 2 * 256 + 3);

    // One bad text per field, each in a different way: an unknown word, out of range, a fraction
    // for an integer, a decimal comma, a space before a comma, and a single number for a colour.
    Typed_Loader bad(folder.Write("bad.txt", Head + "B := y\nW := -1\nY := 256\nI := 1.5\nF := 2,5\n"
                                                    "C := 255 ,0,0\nD := 200\n*END*\n"));
    bad.Load_File();
    EXPECT_TRUE(bad.Get_Error_List().empty());
    std::vector<std::string> fields;
    for (const auto& warning : bad.Get_Conversion_Warnings()) fields.push_back(warning.Field);
    // Warnings come in the order the fields were read.
    EXPECT_EQ(fields, (std::vector<std::string>{"B", "W", "Y", "I", "F", "C", "D"}));
    EXPECT_FALSE(bad.b);
    EXPECT_EQ(bad.w, 0);
    EXPECT_EQ(bad.i, 0);
    EXPECT_EQ(bad.f, 0.0);
    EXPECT_EQ(bad.d, 200u);  // the converter's own result, not the old value

    std::vector<std::string> logged;
    // Log_Conversion_Warnings passes one line per warning to the callback.
    Log_Conversion_Warnings(bad, [&logged](const std::string& line) { logged.push_back(line); });
    EXPECT_EQ(logged.size(), 7u);
}

TEST(Data_File_Loader, RunawayErrorListAbandonsTheLoad) {
    // Each record lacks three fields it asks for with a report: 600 records
    // would give 1800 lines, but the load stops at the cap, in record 334.
    std::string text = Head;
    for (int i = 0; i < 600; ++i) text += "Armed := yes\n\n";
    const Loaded loaded = Load(text);
    // The cap's worth of lines plus one final unable-to-load line.
    ASSERT_EQ(loaded.errors.size(), TData_File_Loader::Max_Error_Lines + 1);
    EXPECT_EQ(loaded.errors.back(), Unable_To_Load_Text(loaded.file));
    EXPECT_EQ(loaded.calls.back(), "record 334");
}

TEST(Data_File_Loader, LoadErrorsCarryTheirLineAndField) {
    TDefinition_Set<Ship_Class> set;
    test::Temp_Folder folder;
    const std::string file = folder.Write("Ships.txt", Head + "Ship Class Name := Skiff\nKind := Barge\n*END*\n");
    Ship_Class_Loader loader(file, set);
    loader.Load_File();
    const auto& errors = loader.Get_Load_Errors();
    // Get_Load_Errors parallels Get_Error_List one for one, adding a line number and field to each
    // message.
    ASSERT_EQ(errors.size(), loader.Get_Error_List().size());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Line, 5);  // missing field: the record's first line
    EXPECT_EQ(errors[0].Field, "Base Hull");
    EXPECT_EQ(errors[1].Line, 6);  // unknown value: the field's own line
    EXPECT_EQ(errors[1].Field, "Kind");
    EXPECT_EQ(errors[1].Message, loader.Get_Error_List()[1]);
}

TEST(Data_File_Loader, ReloadStartsWithEmptyLists) {
    test::Temp_Folder folder;
    TDefinition_Set<Ship_Class> set;
    // One record with no name or kind and an unparsable hull gives two error lines and one
    // warning.
    Ship_Class_Loader loader(folder.Write("Ships.txt", Head + "Base Hull := x\n*END*\n"), set);
    loader.Load_File();
    loader.Load_File();
    // Still two after a second load, so Load_File clears both lists before reading.
    EXPECT_EQ(loader.Get_Error_List().size(), 2u);  // name and kind, once
    EXPECT_EQ(loader.Get_Conversion_Warnings().size(), 1u);
}

// ---- Definition sets ----

TEST(Definition_Set, OneBasedWithEmptySlotZero) {
    TDefinition_Set<Ship_Class> set;
    EXPECT_EQ(set.Count(), 0);
    // Slot 0 is never used; Get returns null where At throws EListError.
    EXPECT_EQ(set.Get(0), nullptr);
    EXPECT_EQ(set.Get(1), nullptr);
    EXPECT_THROW(set.At(1), EListError);
    // Add returns the new entry's one-based index.
    EXPECT_EQ(set.Add(std::make_unique<Ship_Class>(Ship_Class{"Wasp"})), 1);
    EXPECT_EQ(set.Add(std::make_unique<Ship_Class>(Ship_Class{"mule"})), 2);
    // Placing past the end grows the set and leaves slot 3 empty; Count includes that gap.
    set.Place(4, std::make_unique<Ship_Class>(Ship_Class{"Wasp"}));  // position 3 stays empty
    EXPECT_EQ(set.Count(), 4);
    EXPECT_EQ(set.Get(3), nullptr);
    EXPECT_THROW(set.At(3), EListError);
    EXPECT_THROW(set.At(0), EListError);
    EXPECT_THROW(set.At(5), EListError);
    EXPECT_THROW(set.Place(0, std::make_unique<Ship_Class>()), EListError);

    const auto name = [](const Ship_Class& ship) -> const std::string& { return ship.Name; };
    // Find_By_Name ignores case, returns the first match and gives 0 when none matches.
    EXPECT_EQ(set.Find_By_Name("WASP", name), 1);
    EXPECT_EQ(set.Find_By_Name("Mule", name), 2);
    EXPECT_EQ(set.Find_By_Name("Hornet", name), 0);
    // Find_All_By_Name lists every match in order; Find_Last_Exact compares case and takes the
    // last, so "Mule" misses "mule".
    EXPECT_EQ(set.Find_All_By_Name("wasp", name), (std::vector<int>{1, 4}));
    EXPECT_EQ(set.Find_Last_Exact("Wasp", name), 4);
    EXPECT_EQ(set.Find_Last_Exact("Mule", name), 0);

    std::vector<int> visited;
    // For_Each skips the empty slot 3.
    set.For_Each([&visited](int index, const Ship_Class&) { visited.push_back(index); });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 4}));

    TDefinition_Set<Ship_Class> moved = std::move(set);
    EXPECT_EQ(moved.Count(), 4);
    EXPECT_EQ(set.Count(), 0);  // NOLINT: a moved-from set is empty and usable
    // A set that was moved from restarts at index 1.
    EXPECT_EQ(set.Add(std::make_unique<Ship_Class>()), 1);
    moved.Clear();
    EXPECT_EQ(moved.Count(), 0);
    EXPECT_EQ(moved.Get(1), nullptr);
}

}  // namespace
}  // namespace vantorex
