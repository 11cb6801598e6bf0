// The notice of a high-score table that could not be read, in the game's
// message box: the player reads it whole, every word of it above the Close
// button, with the folder of a real player's data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "campaign/high_scores.h"
#include "campaign/save_file_limits.h"
#include "support/temp_folder.h"
#include "ui/display_fonts.h"
#include "ui/dlg_message.h"
#include "ui/ui_fixture.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

struct Root : TDisplay_Class {
    Root() : TDisplay_Class(nullptr, nullptr) {
        Setup("Root", 0, 0, 1024, 768, false);
        Set_Visible(true);
    }
};

TEST(High_Score_Notice, ReadsWholeAboveTheCloseButton) {
    test::Recorded_Interface ui;
    Install_Game_Fonts([](std::string_view name) { return VANTOREX_SOURCE_DIR "/content/Fonts/" + std::string(name); },
                       [](const std::string&) {});
    test::Temp_Folder folder;
    const fs::path data = folder.Path() / "home" / "ada-varn" / ".local" / "share" / "vantorex" / "Data";
    fs::create_directories(data);
    // Cut short, and grown far past any table the game writes (the reason
    // then names the file too).
    for (const std::uintmax_t size : {std::uintmax_t{0}, std::uintmax_t{High_Score_Limit + 1}}) {
        SCOPED_TRACE(size);
        std::ofstream(data / "Highscores.dat", std::ios::binary).flush();
        fs::resize_file(data / "Highscores.dat", size);
        THigh_Scores_List table;
        std::string notice;
        ASSERT_FALSE(Load_High_Scores(table, data / "Highscores.dat", &notice));

        Root root;
        TDC_Dlg_Message box(nullptr, nullptr);
        box.Set_Message("High Scores", notice, 1, 0, 0);
        box.Setup_Centered("Dlg Message", true);
        box.Set_Visible(true);
        root.Add_Child_Control(&box);
        ui.target.Clear();
        root.Draw_Tree();

        test::Recording_Target measure_target(1024, 768);
        TCanvas measure(&measure_target);
        Set_Font(measure, 6);
        const int line_height = Get_Text_Height(measure, notice);
        std::string drawn;
        for (const auto& text : ui.target.texts) {
            if (text.y < box.Top + 63 || text.y >= box.Button(1).Top) continue;  // the caption, the button
            drawn += text.text;
            EXPECT_LE(text.y + line_height, box.Button(1).Top) << "\"" << text.text << "\" runs under Close";
        }
        // Every word, in order: only the blanks at the ends of lines may go.
        std::string expected = notice;
        std::erase(expected, ' ');
        std::erase(drawn, ' ');
        EXPECT_EQ(drawn, expected) << notice;
        root.Remove_Child_Control(&box);
        fs::remove_all(data);
        fs::create_directories(data);
    }
    Remove_Game_Fonts();
}

}  // namespace
}  // namespace vantorex
