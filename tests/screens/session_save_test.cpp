// The session saving into a slot for the slots dialog: the save comes back
// whole, a slot that does not exist is refused with a reason, and with no
// game in play there is nothing to save.

#include <gtest/gtest.h>

#include "campaign/game_assembly.h"
#include "campaign/save_slots.h"
#include "database/bitmap_effect.h"
#include "foundation/error_reports.h"
#include "screens/game_session_live.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

namespace fs = std::filesystem;

TEST(Session_Save, ASlotSavedLoadsBackAndABadSlotIsRefused) {
    TCollecting_Error_Reporter reports;
    TScoped_Error_Reporter scoped(reports);
    TScratch_Folder user;
    TPath_Settings paths(fs::path(VANTOREX_SOURCE_DIR) / "content", user.Path());
    TLive_Game game(5);
    TRecording_Screens screens;
    TLive_Game_Adapter live(game, paths, &screens);
    std::uint32_t now = 1000;
    TGame_Session_Setup setup;
    setup.Live = &live;
    setup.Paths = &paths;
    setup.Screens = &screens;
    setup.Clock = [&now] { return now; };
    TGame_Session session(setup);

    std::string error;
    EXPECT_FALSE(session.Save_To_Slot(3, "Nothing", error));
    EXPECT_FALSE(error.empty());

    std::vector<std::string> errors;
    ASSERT_TRUE(session.Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt and Iron", "Ada Varn"}, errors))
        << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(session.Current_Map_Music(), live.State()->Campaign.Get_Current_Map_Music());
    EXPECT_EQ(session.Death_Music(), live.State()->Campaign.Death_Music_Filename);
    ASSERT_TRUE(session.Save_To_Slot(3, "At the start", error)) << error;
    EXPECT_EQ(Read_Game_Id_Description(Slot_Folder(paths, 3)), "At the start");

    // A slot number out of range is refused with a reason; slot 3 is as it was.
    error.clear();
    EXPECT_FALSE(session.Save_To_Slot(11, "Nowhere", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read_Game_Id_Description(Slot_Folder(paths, 3)), "At the start");

    const int credits = static_cast<int>(session.Summary().Credits);
    session.End_Game();
    ASSERT_TRUE(session.Load_From_Slot(3, error)) << error;
    EXPECT_EQ(session.Summary().Ship_Name, "Salt and Iron");
    EXPECT_EQ(session.Summary().Credits, credits);
}

// "Resume Game" in a program just started: nothing of the campaign is read
// yet when the saved ships are, and the effects they name must be found.
TEST(Session_Save, AGameResumedInAFreshProgramFindsWhatItsShipsName) {
    TCollecting_Error_Reporter reports;
    TScoped_Error_Reporter scoped(reports);
    TScratch_Folder user;
    TPath_Settings paths(fs::path(VANTOREX_SOURCE_DIR) / "content", user.Path());
    const auto session_over = [&](TLive_Game& game, TLive_Game_Adapter& live, TRecording_Screens& screens) {
        TGame_Session_Setup setup;
        setup.Live = &live;
        setup.Paths = &paths;
        setup.Screens = &screens;
        setup.Clock = [] { return 1000u; };
        return std::make_unique<TGame_Session>(setup);
    };
    std::string error;
    {
        TLive_Game game(5);
        TRecording_Screens screens;
        TLive_Game_Adapter live(game, paths, &screens);
        auto session = session_over(game, live, screens);
        std::vector<std::string> errors;
        ASSERT_TRUE(session->Create_Campaign({"VeyraReach", 2, "Wayfarer Scout", "Salt and Iron", "Ada Varn"}, errors))
            << (errors.empty() ? "" : errors.front());
        ASSERT_TRUE(session->Save_To_Slot(3, "Before the restart", error)) << error;
        session->End_Game();
    }
    // The next run of the program: the campaign's definitions are not read.
    Clear_Bitmap_Effects();
    reports.Clear();
    TLive_Game game(6);
    TRecording_Screens screens;
    TLive_Game_Adapter live(game, paths, &screens);
    auto session = session_over(game, live, screens);
    ASSERT_TRUE(session->Load_From_Slot(3, error)) << error;
    EXPECT_EQ(session->Summary().Ship_Name, "Salt and Iron");
    for (const auto& list : reports.Error_Lists())
        ADD_FAILURE() << list.Header << (list.Lines.empty() ? "" : list.Lines.front());
    for (const auto& message : reports.Messages()) ADD_FAILURE() << message.Caption << ": " << message.Text;
}

}  // namespace
}  // namespace vantorex::test
