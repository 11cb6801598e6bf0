/*
 * Tests for the data file parser and its converters. A small driver feeds text to the parser
 * through From_Text, calls Find_Begin once and then calls Read_Record until it gets an empty
 * record or the end of the data, so each syntax case can be compared as name=value@line strings
 * together with the error lines. Further tests check how records find fields by name, read a file
 * from disk and raise Game_Error, and how the Try_To_* and To_* converters turn field text into
 * booleans, whole numbers, floats and colours.
 */
#include "foundation/data_file_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/game_error.h"
#include "foundation/text.h"

namespace vantorex {
namespace {

using namespace std::string_literals;

// Every record of a text as "name=value@line" strings, plus the error lines.
struct Parsed {
    // One entry per record that had fields, each field shown as name=value@line so that the
    // field's line number is compared as well.
    std::vector<std::vector<std::string>> records;
    // Filled by the parser through Set_Error_List, for example with "Cannot find *BEGIN*".
    std::vector<std::string> errors;
};

// Runs the parser over the text the way a loader does and gathers what it returns.
Parsed Parse(const std::string& text) {
    Parsed parsed;
    TData_File_Parser parser = TData_File_Parser::From_Text("test.txt", text);
    // Set before Find_Begin, so a missing *BEGIN* is written into this list.
    parser.Set_Error_List(&parsed.errors);
    // Finds the *BEGIN* line and steps over the two lines after it; Read_Record then starts at the
    // third line.
    parser.Find_Begin();
    TData_Record record;
    // The loader's loop: stop at an empty record or the end of the data.
    for (;;) {
        // False when the record it read has no fields, which happens at a blank line right where a
        // record should start or past the end of the data.
        const bool has_fields = parser.Read_Record(record);
        if (has_fields) {
            std::vector<std::string> fields;
            for (const auto& field : record.Fields())
                fields.push_back(std::string(field.Name) + "=" + std::string(field.Value) + "@" +
                                 std::to_string(field.Line));
            parsed.records.push_back(fields);
        }
        // The record is stored before this check, so a record that ends at *END* is kept even
        // though the data is over.
        if (parser.End_Of_Data() || !has_fields) break;
    }
    return parsed;
}

// One table row: a label for failure output, the input text, the expected records and the expected
// error lines.
struct Syntax_Case {
    const char* what;
    std::string text;
    std::vector<std::vector<std::string>> records;
    // Most cases expect no errors, so the field defaults to an empty list.
    std::vector<std::string> errors = {};
};

class Data_File_Syntax : public ::testing::TestWithParam<Syntax_Case> {};

// Each row runs through Parse, and both records and errors must match exactly.
TEST_P(Data_File_Syntax, ReadsRecordsAndFields) {
    const Syntax_Case& c = GetParam();
    const Parsed parsed = Parse(c.text);
    EXPECT_EQ(parsed.records, c.records) << c.what;
    EXPECT_EQ(parsed.errors, c.errors) << c.what;
}

// Its first line holds ":=" before *BEGIN* and must not be read; the two lines after *BEGIN* are
// skipped whatever they hold.
const std::string Head = "Free text; A := 1 is not read here\n*BEGIN*\nSkip := 1\n// skipped\n";  // data from line 5

INSTANTIATE_TEST_SUITE_P(
    Cases, Data_File_Syntax,
    ::testing::Values(
        Syntax_Case{"two records, end marker",
                    Head + "A := 1\nB := 2\n\nC := 3\n*END*\nD := 4\n",
                    {{"A=1@5", "B=2@6"}, {"C=3@8"}}},
        Syntax_Case{"the two lines after BEGIN are skipped whatever they hold",
                    "*BEGIN*\n*END*\n\nA := 1\n*END*\n",
                    {{"A=1@4"}}},
        Syntax_Case{"record directly followed by END",
                    Head + "A := 1\n*END*\n",
                    {{"A=1@5"}}},
        Syntax_Case{"two separator lines end the data",
                    Head + "A := 1\n\n\nB := 2\n*END*\n",
                    {{"A=1@5"}}},
        Syntax_Case{"a blank third line after BEGIN ends the data",
                    Head + "\nA := 1\n*END*\n",
                    {}},
        Syntax_Case{"a text line without := or // splits a record",
                    Head + "A := 1\nno marker here\nB := 2\n*END*\n",
                    {{"A=1@5"}, {"B=2@7"}}},
        Syntax_Case{"END inside a value ends the data at that line",
                    Head + "A := 1\nB := see *END* here\nC := 3\n",
                    {{"A=1@5"}}},
        Syntax_Case{"only the first := splits",
                    Head + "Formula := a := b\n*END*\n",
                    {{"Formula=a := b@5"}}},
        Syntax_Case{"a // line with := is a field",
                    Head + "// note := x\n*END*\n",
                    {{"// note=x@5"}}},
        Syntax_Case{"a comment line stays inside the record",
                    Head + "A := 1\n  // comment\nB := 2\n*END*\n",
                    {{"A=1@5", "//=@6", "B=2@7"}}},
        Syntax_Case{"names and values trimmed of bytes 0..32, value may be empty",
                    Head + "\t A \x01:=\x1f  x y \t\nEmpty :=\n*END*\n",
                    {{"A=x y@5", "Empty=@6"}}},
        Syntax_Case{"a field on the last line is not read",
                    Head + "A := 1\nB := 2",
                    {{"A=1@5"}}},
        Syntax_Case{"a final line end does not start another line: the last field is still not read",
                    Head + "A := 1\n\nB := 2\nC := 3\r\n",
                    {{"A=1@5"}, {"B=2@7"}}},
        Syntax_Case{"a blank last line ends the data after the fields before it",
                    Head + "A := 1\nB := 2\n\n",
                    {{"A=1@5", "B=2@6"}}},
        Syntax_Case{"a record alone on the last line is not read",
                    Head + "A := 1\n\nB := 2\n",
                    {{"A=1@5"}}},
        Syntax_Case{"CR LF line ends",
                    "*BEGIN*\r\nx\r\ny\r\nA := 1\r\nB := 2\r\n\r\nC := 3\r\n*END*\r\n",
                    {{"A=1@4", "B=2@5"}, {"C=3@7"}}},
        Syntax_Case{"bytes are bytes",
                    Head + "N\xe9me := \xff\xfe" + "a\0b"s + "\n*END*\n",
                    {{"N\xe9me=\xff\xfe" + "a\0b"s + "@5"}}},
        Syntax_Case{"markers are case-sensitive",
                    "*begin*\nA := 1\n",
                    {},
                    {"Cannot find *BEGIN*"}},
        Syntax_Case{"no BEGIN: one error line, no records",
                    "A := 1\nB := 2\n",
                    {},
                    {"Cannot find *BEGIN*"}},
        Syntax_Case{"END before BEGIN",
                    "*END*\n*BEGIN*\nx\ny\nA := 1\n",
                    {},
                    {"Cannot find *BEGIN*"}},
        Syntax_Case{"a line holding both markers is an end line",
                    "*BEGIN* *END*\nx\ny\nA := 1\n",
                    {},
                    {"Cannot find *BEGIN*"}},
        Syntax_Case{"BEGIN on the last line is not found",
                    "text\n*BEGIN*",
                    {},
                    {"Cannot find *BEGIN*"}},
        Syntax_Case{"BEGIN on the last line with its line end is not found",
                    "text\n*BEGIN*\r\n",
                    {},
                    {"Cannot find *BEGIN*"}},
        Syntax_Case{"BEGIN with nothing after its two skipped lines: no data, no error",
                    "*BEGIN*\nx\ny\n",
                    {}},
        Syntax_Case{"empty file",
                    "",
                    {},
                    {"Cannot find *BEGIN*"}}));

TEST(Data_File_Record, FindsNamesInAnyCaseAndTheLastOfRepeats) {
    const std::string text = Head + "Class Name := Pulse\nclass name := Beam\nLevel := 3\n*END*\n";
    TData_File_Parser parser = TData_File_Parser::From_Text("t", text);
    parser.Find_Begin();
    TData_Record record;
    ASSERT_TRUE(parser.Read_Record(record));
    // Records are numbered from 1, and First_Line is the line of the record's first field.
    EXPECT_EQ(record.Number(), 1);
    EXPECT_EQ(record.First_Line(), 5);
    ASSERT_NE(record.Find("CLASS NAME"), nullptr);
    EXPECT_EQ(record.Find("CLASS NAME")->Value, "Beam");
    EXPECT_EQ(record.Find("Class Name")->Line, 6);
    EXPECT_EQ(record.Find("level")->Value, "3");
    EXPECT_EQ(record.Find("Levels"), nullptr);
    // An empty name matches no field.
    EXPECT_EQ(record.Find(""), nullptr);
    EXPECT_EQ(record.Fields().size(), 3u);  // both spellings stay in the record
}

// Only A-Z and a-z fold case; other bytes must match exactly, even those that differ from a letter
// pair by the same bit.
TEST(Data_File_Record, OnlyAsciiLettersFoldCase) {
    // Long and short names, and bytes one case bit apart that are not letters.
    const std::string text = Head + "Weapon Damage Point Blank Inc Per Level := 1\nA@[ := 2\n\xc1\xc9 := 3\nZ := 4\n*END*\n";
    TData_File_Parser parser = TData_File_Parser::From_Text("t", text);
    parser.Find_Begin();
    TData_Record record;
    ASSERT_TRUE(parser.Read_Record(record));
    EXPECT_NE(record.Find("wEAPON dAMAGE pOINT bLANK iNC pER lEVEL"), nullptr);
    // Neither a longer nor a shorter name matches, even when one is a prefix of the other.
    EXPECT_EQ(record.Find("Weapon Damage Point Blank Inc Per Levels"), nullptr);
    EXPECT_EQ(record.Find("Weapon Damage Point Blank Inc Per Leve"), nullptr);
    EXPECT_NE(record.Find("a@["), nullptr);
    EXPECT_EQ(record.Find("a`["), nullptr);
    EXPECT_EQ(record.Find("A@{"), nullptr);
    EXPECT_NE(record.Find("\xc1\xc9"), nullptr);
    EXPECT_EQ(record.Find("\xe1\xe9"), nullptr);
    EXPECT_NE(record.Find("z"), nullptr);
    // The name asked for is not trimmed, so a trailing blank makes it miss.
    EXPECT_EQ(record.Find("z "), nullptr);
}

TEST(Data_File_Record, LargeRecordFindsEveryField) {
    // The enemy settings record holds thousands of fields.
    std::string text = Head;
    // Builds one record of 3000 fields with no blank line in between, each with its own number in
    // both name and value.
    for (int i = 1; i <= 3000; ++i) text += "Race " + std::to_string(i) + " Name := n" + std::to_string(i) + "\n";
    text += "*END*\n";
    TData_File_Parser parser = TData_File_Parser::From_Text("t", text);
    parser.Find_Begin();
    TData_Record record;
    ASSERT_TRUE(parser.Read_Record(record));
    // The record ended at *END*, so the parser already reports the end of the data.
    EXPECT_TRUE(parser.End_Of_Data());
    for (int i = 1; i <= 3000; ++i) {
        // Asked in a different case from the file, so every look-up must fold case.
        const TData_Field* field = record.Find("race " + std::to_string(i) + " NAME");
        ASSERT_NE(field, nullptr) << i;
        EXPECT_EQ(field->Value, "n" + std::to_string(i));
    }
    EXPECT_EQ(record.Find("Race 3001 Name"), nullptr);
}

// Look-ups remember where the last one stopped; whatever the order of the
// questions, each answer must be the one a plain scan gives: the last field
// whose name matches without regard to case.
TEST(Data_File_Record, LookupsInAnyOrderAgreeWithAScanOfTheNames) {
    // Includes repeats that differ only in case, a name one byte short of another, and names 8, 12
    // and 16 bytes long.
    const std::vector<std::string> names = {
        "Name", "Job Param 1 Type", "Job Param 1 Var 1 Location", "name", "Job Param 2 Type", "X",
        "Job Param 1 Var 2 Location", "JOB PARAM 2 TYPE", "Job Param 1 Var 1 Locatio", "Twelve Bytes",
        "twelve bytes", "Eight By", "x", "Sixteen  Bytes!!", "Job Param 1 Var 1 Location"};
    std::string text = Head;
    // Writes the same names twice, as two records separated by a blank line, with values such as
    // r1f0 that show which field was found.
    for (int record = 1; record <= 2; ++record) {
        for (std::size_t i = 0; i < names.size(); ++i)
            text += names[i] + " := r" + std::to_string(record) + "f" + std::to_string(i) + "\n";
        text += "\n";
    }
    // Reference answer: goes through every field and keeps the last one whose name matches under
    // Same_Text.
    const auto scan = [](const TData_Record& record, std::string_view name) -> const TData_Field* {
        const TData_Field* found = nullptr;
        for (const auto& field : record.Fields())
            if (Same_Text(field.Name, name)) found = &field;
        return found;
    };
    // Questions in file order, then in reverse order, then in file order again, so each look-up
    // starts from a different place left by the one before.
    std::vector<std::string> questions = names;
    questions.insert(questions.end(), names.rbegin(), names.rend());
    questions.insert(questions.end(), names.begin(), names.end());
    for (const char* other : {"Job Param 3 Type", "", "Nam", "Names", "NAME", "job param 1 var 2 location", "Name"})
        questions.push_back(other);
    for (std::size_t i = 0; i < names.size(); ++i) {  // every name twice running, and a miss between
        questions.push_back(names[i]);
        questions.push_back(names[i]);
        questions.push_back("Missing " + std::to_string(i));
    }
    TData_File_Parser parser = TData_File_Parser::From_Text("t", text);
    parser.Find_Begin();
    TData_Record record;
    // Both records get the same questions, so a position left over from the first record must not
    // affect answers in the second.
    for (int number = 1; number <= 2; ++number) {
        ASSERT_TRUE(parser.Read_Record(record));
        for (const std::string& question : questions)
            EXPECT_EQ(record.Find(question), scan(record, question)) << "record " << number << ": " << question;
    }
}

// The file uses CR LF line ends and two blank lines after *BEGIN*, which are skipped like any
// other two lines.
TEST(Data_File_Parser, ReadsAFileFromDiskAndRaisesWhenItCannot) {
    test::Temp_Folder folder;
    const std::string path = folder.Write("Data.txt", "*BEGIN*\r\n\r\n\r\nA := 1\r\n*END*\r\n");
    TData_File_Parser parser(path);
    parser.Find_Begin();
    TData_Record record;
    ASSERT_TRUE(parser.Read_Record(record));
    EXPECT_EQ(record.Find("a")->Value, "1");
    // The constructor throws Game_Error for a path that does not exist and for a path that names a
    // folder.
    EXPECT_THROW(TData_File_Parser((folder.Path() / "Missing.txt").string()), Game_Error);
    EXPECT_THROW(TData_File_Parser(folder.Path().string()), Game_Error);  // a folder is not a file
}

// ---- Converters ----

TEST(Data_File_Converters, Bool) {
    // For an invalid text, value is the result expected from the Try form and from To_Bool.
    const struct {
        const char* text;
        bool value;
        bool valid;
    } cases[] = {{"TRUE", true, true},  {"true", true, true},  {"Yes", true, true},   {"yES", true, true},
                 {"FALSE", false, true}, {"no", false, true},  {"1", false, false},   {"Y", false, false},
                 {"", false, false},     {"TRUE ", false, false}, {"T", false, false}};
    for (const auto& c : cases) {
        // Starts as the opposite of the expected result, so the check proves that Try_To_Bool
        // writes the value, and writes false on failure.
        bool value = !c.value;
        EXPECT_EQ(Try_To_Bool(c.text, value), c.valid) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // To_Bool returns the same value Try_To_Bool wrote, valid or not.
        EXPECT_EQ(To_Bool(c.text), c.value) << c.text;
    }
}

// An out-of-range value gives 0 rather than being cut down: 256 is 0 as a byte, and 70000 is 0 as
// a word. Hex may start with $, x, X, 0x or 0X, a sign goes before the prefix, and -2147483648 is
// rejected.
TEST(Data_File_Converters, WholeNumbers) {
    // text, To_Word, To_Byte, To_Integer
    const struct {
        const char* text;
        std::uint16_t word;
        std::uint8_t byte;
        std::int32_t integer;
    } cases[] = {
        {"0", 0, 0, 0},
        {"255", 255, 255, 255},
        {"256", 256, 0, 256},
        {"65535", 65535, 0, 65535},
        {"70000", 0, 0, 70000},
        {"-1", 0, 0, -1},
        {"+12", 12, 12, 12},
        {"  42", 42, 42, 42},       // leading blanks allowed
        {"42 ", 0, 0, 0},           // a trailing blank is not
        {"10.0", 0, 0, 0},          // a float in an integer field
        {"", 0, 0, 0},
        {"-", 0, 0, 0},
        {"$FF", 255, 255, 255},
        {"xff", 255, 255, 255},
        {"X1F", 31, 31, 31},
        {"0x10", 16, 16, 16},
        {"0X10", 16, 16, 16},
        {"-$10", 0, 0, -16},
        {"$", 0, 0, 0},
        {"0x", 0, 0, 0},
        {"$G", 0, 0, 0},
        {"12a", 0, 0, 0},
        {"2147483647", 0, 0, 2147483647},
        {"-2147483647", 0, 0, -2147483647},
        {"-2147483648", 0, 0, 0},
        {"2147483648", 0, 0, 0},
        {"99999999999999999999999", 0, 0, 0},
        {"$FFFFFFFF", 0, 0, 0},
        {"007", 7, 7, 7},
    };
    // Each row checks all three converters on the same text.
    for (const auto& c : cases) {
        EXPECT_EQ(To_Word(c.text), c.word) << c.text;
        EXPECT_EQ(To_Byte(c.text), c.byte) << c.text;
        EXPECT_EQ(To_Integer(c.text), c.integer) << c.text;
    }
    // Set to a non-zero value first, to show that a failed Try_To_Word writes 0.
    std::uint16_t word = 9;
    EXPECT_FALSE(Try_To_Word("70000", word));
    EXPECT_EQ(word, 0);
    EXPECT_TRUE(Try_To_Word("0", word));
    std::int32_t integer = 9;
    // The smallest int32 is rejected, so the value accepted goes down only to -2147483647.
    EXPECT_FALSE(Try_To_Integer("-2147483648", integer));
    EXPECT_EQ(integer, 0);
}

// Unlike whole numbers, blanks before and after are allowed. An exponent needs digits, and an
// underflow such as 1e-400 is read as 0 while an overflow such as 1e400 fails. Comma decimals, hex
// floats, inf and nan are all invalid.
TEST(Data_File_Converters, Float) {
    const struct {
        const char* text;
        double value;
        bool valid;
    } cases[] = {
        {"1.5", 1.5, true},    {"-2.25", -2.25, true},  {"+3", 3.0, true},      {"  4.5  ", 4.5, true},
        {"1e3", 1000.0, true}, {"1.5E-2", 0.015, true}, {"2e+2", 200.0, true}, {".5", 0.5, true},
        {"5.", 5.0, true},     {"-.5", -0.5, true},     {"1e-400", 0.0, true},  {"0.000", 0.0, true},
        {"1,5", 0.0, false},   {"", 0.0, false},        {".", 0.0, false},      {"e5", 0.0, false},
        {"1e", 0.0, false},    {"1e+", 0.0, false},     {"inf", 0.0, false},    {"nan", 0.0, false},
        {"0x1p3", 0.0, false}, {"1e400", 0.0, false},   {"1.2.3", 0.0, false},  {"--1", 0.0, false},
        {"1 2", 0.0, false},
    };
    for (const auto& c : cases) {
        // Start value 99 shows that every failed parse writes 0.0.
        double value = 99.0;
        EXPECT_EQ(Try_To_Float(c.text, value), c.valid) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        EXPECT_DOUBLE_EQ(To_Float(c.text), c.value) << c.text;
    }
}

// To_Color puts red in the lowest byte and To_D3D_Color puts red in bits 16 to 23. For "1,2,3"
// that gives 1 + 512 + 196608 = 197121 and 65536 + 512 + 3 = 66051. Invalid texts still give the
// parts that parsed.
TEST(Data_File_Converters, Colors) {
    const struct {
        const char* text;
        std::uint32_t windows;
        std::uint32_t d3d;
        bool valid;
    } cases[] = {
        {"255,0,0", 255, 16711680, true},
        {"0,255,0", 65280, 65280, true},
        {"1,2,3", 1 + 2 * 256 + 3 * 65536, 65536 + 2 * 256 + 3, true},
        {" 1, 2, 3", 1 + 2 * 256 + 3 * 65536, 65536 + 2 * 256 + 3, true},  // blanks before: fine
        {"255 ,0,0", 0, 0, false},                                           // blank after: part is 0
        {"200", 200 * 65536, 200, false},                                    // a lone number is blue
        {"1,2", 1 + 2 * 65536, 65536 + 2, false},                            // red, then blue
        {"1,2,3,4", 1 + 2 * 256, 65536 + 2 * 256, false},                    // "3,4" is a bad blue
        {"256,1,1", 256 + 65536, 256 + 1, false},
        {"", 0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(To_Color(c.text), c.windows) << c.text;
        EXPECT_EQ(To_D3D_Color(c.text), c.d3d) << c.text;
        std::uint32_t value = 0;
        EXPECT_EQ(Try_To_Color(c.text, value), c.valid) << c.text;
        // Both Try forms agree on whether the text is valid.
        EXPECT_EQ(Try_To_D3D_Color(c.text, value), c.valid) << c.text;
    }
}

// To_String returns the text unchanged, while Trim_Data_Text strips bytes 0 to 32 from both ends,
// so text made only of blanks becomes empty.
TEST(Data_File_Converters, StringAndTrim) {
    EXPECT_EQ(To_String(" as is "), " as is ");
    EXPECT_EQ(Trim_Data_Text("\x01\t x \r\n\x20"), "x");
    EXPECT_EQ(Trim_Data_Text("\x7f"), "\x7f");  // only 0..32 are blank
    EXPECT_EQ(Trim_Data_Text("  "), "");
}

}  // namespace
}  // namespace vantorex
