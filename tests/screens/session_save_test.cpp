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

class Session_Save : public TLive_Sample_Session {};

TEST_F(Session_Save, ASlotSavedLoadsBackAndABadSlotIsRefused) {
    TGame_Session& session = *Session;
    TLive_Game_Adapter& live = Live;
    TPath_Settings& paths = Paths;
    std::string error;
    EXPECT_FALSE(session.Save_To_Slot(3, "Nothing", error));
    EXPECT_FALSE(error.empty());

    Start_Career();
    if (HasFatalFailure()) return;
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
TEST_F(Session_Save, AGameResumedInAFreshProgramFindsWhatItsShipsName) {
    Start_Career();
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(Session->Save_To_Slot(3, "Before the restart", error)) << error;
    Session->End_Game();
    // The next run of the program: the campaign's definitions are not read.
    Clear_Bitmap_Effects();
    Reports.Clear();
    TLive_Game game(6);
    TLive_Game_Adapter live(game, Paths, &Screens);
    TGame_Session_Setup setup = Setup;
    setup.Live = &live;
    TGame_Session session(setup);
    ASSERT_TRUE(session.Load_From_Slot(3, error)) << error;
    EXPECT_EQ(session.Summary().Ship_Name, "Salt and Iron");
    for (const auto& list : Reports.Error_Lists())
        ADD_FAILURE() << list.Header << (list.Lines.empty() ? "" : list.Lines.front());
    for (const auto& message : Reports.Messages()) ADD_FAILURE() << message.Caption << ": " << message.Text;
}

}  // namespace
}  // namespace vantorex::test
