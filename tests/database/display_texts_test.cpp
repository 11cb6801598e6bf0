/*
 * Tests for loading a display-texts data file into the global display-text set. They check that
 * pages keep their bitmaps and paragraphs, that a missing paragraph is reported and left out, and
 * that each load replaces what the previous one left. The fixture routes errors to a collecting
 * reporter for the length of each test and clears the global set in TearDown, so no test sees
 * another's texts.
 */
#include "database/display_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

// Builds a file with a header line, the *BEGIN* marker, two blank lines, the records and the *END*
// marker. Each record already ends in a newline, so the "\n" put before every record after the
// first leaves a blank line between records. For {Intro, brief} that is the Intro text, an empty
// line, then the brief text.
std::string Texts_File(const std::vector<std::string>& records) {
    std::string text = "Display texts\n*BEGIN*\n\n\n";
    for (std::size_t i = 0; i < records.size(); ++i) text += (i ? "\n" : "") + records[i];
    return text + "*END*\n";
}

// Two pages. Page 2 declares zero paragraphs, which checks that a page is still built when it has
// no paragraphs.
const std::string Intro =
    "Text Name := Intro\n"
    "Number Of Pages := 2\n"
    "Page 1 Bitmap Filename := intro1.bmp\n"
    "Page 1 Number Of Paragraphs := 2\n"
    "Page 1 Paragraph 1 Text := The war is over.\n"
    "Page 1 Paragraph 2 Text := Nobody told the pirates.\n"
    "Page 2 Bitmap Filename := intro2.bmp\n"
    "Page 2 Number Of Paragraphs := 0\n";

class Display_Texts_Test : public ::testing::Test {
protected:
    // Clearing here keeps the global set from carrying records into the next test.
    void TearDown() override { Clear_Display_Texts(); }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    // Built from reporter, so it must be declared after it: members are constructed in declaration
    // order and destroyed in reverse, so the reporter exists before the scope and outlives it.
    TScoped_Error_Reporter scope{reporter};
};

TEST_F(Display_Texts_Test, PagesWithTheirBitmapsAndParagraphs) {
    const std::string brief = "Text Name := Brief\nNumber Of Pages := 0\n";
    ASSERT_TRUE(Load_Display_Texts(folder.Write("Texts.txt", Texts_File({Intro, brief}))));
    EXPECT_TRUE(reporter.Error_Lists().empty());
    ASSERT_EQ(Display_Text_Count(), 2);

    // Positions are one-based and follow record order in the file, so Intro, the first record, is
    // at 1.
    const TDisplay_Text_Class& intro = Display_Texts.At(1);
    EXPECT_EQ(intro.Text_Name, "Intro");
    ASSERT_EQ(intro.Number_Of_Pages, 2);
    EXPECT_EQ(intro.Page(1).Bitmap_Filename, "intro1.bmp");
    EXPECT_EQ(intro.Page(1).Number_Of_Paragraphs, 2);
    EXPECT_EQ(intro.Page(1).Paragraphs,
              (std::vector<std::string>{"The war is over.", "Nobody told the pirates."}));
    // A page without paragraphs still has its bitmap.
    EXPECT_EQ(intro.Page(2).Bitmap_Filename, "intro2.bmp");
    EXPECT_TRUE(intro.Page(2).Paragraphs.empty());
    // Page numbers are one-based, so both 0 and one past Number_Of_Pages are out of range.
    EXPECT_THROW(intro.Page(0), EListError);
    EXPECT_THROW(intro.Page(3), EListError);

    // A record declaring zero pages gets an empty page list rather than an error.
    EXPECT_EQ(Display_Texts.At(2).Pages.size(), 0u);
}

TEST_F(Display_Texts_Test, MissingParagraphIsReportedAndLeftOut) {
    const std::string text =
        "Text Name := Gap\nNumber Of Pages := 1\nPage 1 Bitmap Filename := a.bmp\n"
        "Page 1 Number Of Paragraphs := 3\nPage 1 Paragraph 1 Text := one\nPage 1 Paragraph 3 Text := three\n";
    const std::string path = folder.Write("Texts.txt", Texts_File({text}));
    EXPECT_FALSE(Load_Display_Texts(path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Display Text Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, path);
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              std::vector<std::string>{"Could not find field \"Page 1 Paragraph 2 Text\" in record \"Gap\"."});
    // Number_Of_Paragraphs keeps the declared 3 while Paragraphs holds only the two found, so the
    // count and the vector size can differ.
    const TDisplay_Text_Page_Class& page = Display_Texts.At(1).Page(1);
    EXPECT_EQ(page.Number_Of_Paragraphs, 3);
    EXPECT_EQ(page.Paragraphs, (std::vector<std::string>{"one", "three"}));
}

TEST_F(Display_Texts_Test, EveryLoadStartsFromAnEmptySet) {
    // Loading two records and then one leaves 1, not 3, because the second load does not add to
    // the first.
    ASSERT_TRUE(Load_Display_Texts(folder.Write("A.txt", Texts_File({Intro, Intro}))));
    ASSERT_TRUE(Load_Display_Texts(folder.Write("B.txt", Texts_File({Intro}))));
    EXPECT_EQ(Display_Text_Count(), 1);
}

}  // namespace
}  // namespace vantorex
