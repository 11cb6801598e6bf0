#include "foundation/path_settings.h"

#include <gtest/gtest.h>

#include "foundation/atomic_file.h"
#include "foundation/path_resolver.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

using test::Temp_Folder;

class Path_Settings_Tree : public ::testing::Test {
protected:
    void SetUp() override {
        content = scratch.Make_Folder("content");
        user = scratch / "user";  // made by the first write, as in a first run
        scratch.Make_File("content/Data/ShipNames.txt");
        scratch.Make_File("content/Images/UI/dlg_base.bmp");
        scratch.Make_File("content/Images/UI/Dlg_Startup.bmp");
        scratch.Make_File("content/Campaigns/Alpha/Data/ShipNames.txt");
        scratch.Make_File("content/Campaigns/Alpha/campaigndata.txt");
        // A folder of a file's name in the campaign never replaces the file.
        scratch.Make_Folder("content/Campaigns/Alpha/Images/UI/Dlg_Startup.bmp");
    }
    std::string Content(std::string_view relative) const { return (content / relative).string(); }
    std::string User(std::string_view relative) const { return (user / relative).string(); }

    Temp_Folder scratch;
    std::filesystem::path content;
    std::filesystem::path user;
};

TEST_F(Path_Settings_Tree, CampaignCopyReplacesTheBaseFileOnlyWhileChosenAndPresent) {
    TPath_Settings paths(content, user);
    // No campaign: the base file, though the campaign has a copy.
    EXPECT_EQ(paths.Ship_Names_File_Path(), Content("Data/ShipNames.txt"));

    // Start-up code passes the folder with its own separator.
    paths.Set_Campaign_Folder("alpha\\");
    EXPECT_EQ(paths.Get_Campaign_Folder(), "alpha\\");
    EXPECT_EQ(paths.Ship_Names_File_Path(), Content("Campaigns/Alpha/Data/ShipNames.txt"));
    // No copy in the campaign: the base path, even when the base file is missing.
    EXPECT_EQ(paths.Captain_Names_File_Path(), Content("Data/CaptainNames.txt"));
    EXPECT_EQ(paths.Dlg_Startup_Bitmap_Path(), Content("Images/UI/Dlg_Startup.bmp"));

    paths.Set_Campaign_Folder("");
    EXPECT_EQ(paths.Ship_Names_File_Path(), Content("Data/ShipNames.txt"));
}

TEST_F(Path_Settings_Tree, NamesResolveWhateverTheirLetterCase) {
    TPath_Settings paths(content, user);
    EXPECT_EQ(paths.Dlg_Base_Bitmap_Path(), Content("Images/UI/dlg_base.bmp"));
    EXPECT_EQ(paths.Stellar_Image_Path("SUN\\Yellow.bmp"), Content("Images/Stellar/SUN/Yellow.bmp"));
    paths.Set_Campaign_Folder("ALPHA");
    EXPECT_EQ(paths.Campaign_Folder_Path(), Content("Campaigns/Alpha") + "/");
    EXPECT_EQ(paths.Campaign_Data_File_Path(), Content("Campaigns/Alpha/campaigndata.txt"));
    EXPECT_EQ(paths.Campaign_File_Path("Data\\shipnames.TXT"), Content("Campaigns/Alpha/Data/ShipNames.txt"));
    EXPECT_EQ(paths.Last_Names_File_Path(), Content("Campaigns/Alpha/PeopleNames_Last.txt"));
    EXPECT_EQ(paths.Campaign_Images_Folder_Path(), Content("Campaigns/Alpha/Images") + "/");
}

TEST_F(Path_Settings_Tree, WrittenFoldersLieBelowTheUserFolder) {
    TPath_Settings paths(content, user);
    EXPECT_EQ(paths.Current_Game_Folder_Path(), User("CurrGame/"));
    EXPECT_EQ(paths.Temp_Folder_Path(), User("Temp/"));
    EXPECT_EQ(paths.Campaigns_Folder_Path(), Content("Campaigns") + "/");
    EXPECT_EQ(paths.Images_Folder_Path(), Content("Images") + "/");
    const struct {
        unsigned slot;
        const char* folder;
    } slots[] = {{1, "Savegames/slot01/"}, {3, "Savegames/slot03/"}, {10, "Savegames/slot10/"},
                 {100, "Savegames/slot100/"}};
    for (const auto& s : slots) EXPECT_EQ(paths.Savegame_Slot_Path(s.slot), User(s.folder));
}

TEST_F(Path_Settings_Tree, HighScoresAreReadFromTheCampaignsTableAndWrittenBelowTheUserFolder) {
    TPath_Settings paths(content, user);
    // Nothing anywhere: read and write the user's base table.
    EXPECT_EQ(paths.Highscores_File_Path(), User("Data/Highscores.dat"));
    EXPECT_EQ(paths.Highscores_Save_Path(), User("Data/Highscores.dat"));

    // A shipped base table is read until the player has one of their own.
    scratch.Make_File("content/Data/Highscores.dat");
    Path_Resolver().Invalidate();  // made behind the game's back
    EXPECT_EQ(paths.Highscores_File_Path(), Content("Data/Highscores.dat"));
    EXPECT_EQ(paths.Highscores_Save_Path(), User("Data/Highscores.dat"));
    ASSERT_TRUE(Write_File_Atomically(paths.Highscores_Save_Path(), "scores"));
    EXPECT_EQ(paths.Highscores_File_Path(), User("Data/Highscores.dat"));

    // A campaign without a table of its own uses the base table.
    paths.Set_Campaign_Folder("Alpha");
    EXPECT_EQ(paths.Highscores_File_Path(), User("Data/Highscores.dat"));

    // A campaign that ships one: read it, write the player's copy at the same
    // place below the user folder, and read that copy from then on.
    scratch.Make_File("content/Campaigns/Beta/data/HighScores.dat");
    Path_Resolver().Invalidate();
    paths.Set_Campaign_Folder("beta");
    EXPECT_EQ(paths.Highscores_File_Path(), Content("Campaigns/Beta/data/HighScores.dat"));
    EXPECT_EQ(paths.Highscores_Save_Path(), User("Campaigns/Beta/data/HighScores.dat"));
    ASSERT_TRUE(Write_File_Atomically(paths.Highscores_Save_Path(), "campaign scores"));
    EXPECT_EQ(paths.Highscores_File_Path(), User("Campaigns/Beta/data/HighScores.dat"));
    EXPECT_EQ(paths.Highscores_Save_Path(), User("Campaigns/Beta/data/HighScores.dat"));
    // The shipped table is never written.
    EXPECT_EQ(Temp_Folder::Read_Any(content / "Campaigns/Beta/data/HighScores.dat"), "x");
}

TEST_F(Path_Settings_Tree, GlobalIsMadeFromTheUserFolders) {
    Set_User_Folders(TUser_Folders(content, user, scratch / "config"));
    Path_Settings = std::make_unique<TPath_Settings>(User_Folders());
    EXPECT_EQ(Path_Settings->Dlg_Base_Bitmap_Path(), Content("Images/UI/dlg_base.bmp"));
    Path_Settings.reset();
}

}  // namespace
}  // namespace vantorex
