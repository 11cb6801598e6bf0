/*
 * Checks that error reports go through whichever reporter is current. A TScoped_Error_Reporter
 * installs a reporter for the length of its scope, and the free functions send lists and messages
 * to it. The stderr reporter writes to a file stream and hands each line to a logging callback.
 * Game message and next-campaign calls reach only handlers that are registered, and the header
 * table's suffixes are pinned.
 */
#include "foundation/error_reports.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vantorex {
namespace {

TEST(Error_Reports, RoutedThroughTheCurrentReporter) {
    TCollecting_Error_Reporter collector;
    {
        TScoped_Error_Reporter scope(collector);
        EXPECT_EQ(&Current_Error_Reporter(), &collector);
        // The header constant is stored as the full header text, and the file name travels
        // separately.
        Display_Error_List({"first", "second"}, Error_Headers::Item_Class, "Components.txt");
        Display_Error_List({}, Error_Headers::Item_Class, "Empty.txt");  // an empty list is not shown
        Show_Message_Box("Vantorex", "Cannot start");
    }
    // When the scope object is destroyed, the reporter that was current before it is restored.
    EXPECT_NE(&Current_Error_Reporter(), &collector);  // restored after the scope
    ASSERT_EQ(collector.Error_Lists().size(), 1u);
    EXPECT_EQ(collector.Error_Lists()[0].Header, "Item Class Data File Errors: ");
    EXPECT_EQ(collector.Error_Lists()[0].File_Name, "Components.txt");
    EXPECT_EQ(collector.Error_Lists()[0].Lines, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(collector.Messages().size(), 1u);
    EXPECT_EQ(collector.Messages()[0].Caption, "Vantorex");
    EXPECT_EQ(collector.Messages()[0].Text, "Cannot start");
}

TEST(Error_Reports, StderrReporterWritesTheListAndLogsIt) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::vector<std::string> logged;
    // tmpfile stands in for stderr, so the output can be read back after rewinding.
    TStderr_Error_Reporter reporter([&logged](const std::string& line) { logged.push_back(line); }, out);
    reporter.Display_Error_List("HUD Settings File Errors: ", "HUDSettings.txt", {"a", "b"});
    reporter.Show_Message_Box("Caption", "Text");
    std::rewind(out);
    std::string written;
    for (int c; (c = std::fgetc(out)) != EOF;) written += static_cast<char>(c);
    std::fclose(out);
    // The header is followed directly by the file name, each list line is indented two blanks, and
    // a message becomes "Caption: Text".
    EXPECT_EQ(written, "HUD Settings File Errors: HUDSettings.txt\n  a\n  b\nCaption: Text\n");
    // The log callback gets the same lines as the stream, but without newlines.
    EXPECT_EQ(logged, (std::vector<std::string>{"HUD Settings File Errors: HUDSettings.txt", "  a", "  b",
                                                "Caption: Text"}));
}

TEST(Error_Reports, GameMessagesAreNoOpsUntilAHandlerIsRegistered) {
    // With no handler registered, these calls are dropped and do not throw.
    Show_Game_Message("News", "nobody listens");
    Ask_Next_Campaign("Second Campaign");

    std::vector<std::string> seen;
    Set_Game_Message_Handler([&seen](const std::string& caption, const std::string& text) {
        seen.push_back(caption + "|" + text);
    });
    Set_Next_Campaign_Handler([&seen](const std::string& name) { seen.push_back("next " + name); });
    Show_Game_Message("News", "Pirates sighted");
    Ask_Next_Campaign("Second Campaign");
    // Empty function objects unregister the handlers, so the message sent after this is lost too.
    Set_Game_Message_Handler({});
    Set_Next_Campaign_Handler({});
    Show_Game_Message("News", "after");
    EXPECT_EQ(seen, (std::vector<std::string>{"News|Pirates sighted", "next Second Campaign"}));
}

TEST(Error_Reports, HeadersEndInColonBlankExceptThree) {
    // The file name follows the header directly, so the blank matters.
    int without_blank = 0;
    // Each header is at least 2 characters long, so the suffix checks below always have characters
    // to look at.
    for (const auto header : Error_Headers::All) {
        ASSERT_GE(header.size(), 2u);
        if (header.ends_with(": "))
            continue;
        EXPECT_TRUE(header.ends_with(":")) << header;
        ++without_blank;
    }
    EXPECT_EQ(without_blank, 3);
    EXPECT_EQ(std::size(Error_Headers::All), 29u);
}

}  // namespace
}  // namespace vantorex
