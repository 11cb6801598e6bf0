#pragma once
// The one place that knows where every file and folder of the game lies.
//
// The game names its files by a folder below one base and a file name, with
// "\" between the parts. On this system the base is split in two roots: the
// read-only content folder (data files, sounds, music, fonts, pictures,
// campaigns) and the user's data folder, which holds everything the game
// writes (the game in progress, saved games, scratch files, high scores).
//
// While a campaign is chosen, a file of the same relative path in the
// campaign's folder takes the place of the base file. Every path handed out
// is the real path of the file when it exists (letter case and separators
// as on the disk), else the path where it would be, with "/" separators.
// Folder paths end in "/" so that callers can append names.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/user_folders.h"

namespace vantorex {

class TPath_Settings {
public:
    // Folder names below the base, as the game spells them.
    static constexpr std::string_view Data_Folder_Name = "Data\\";
    static constexpr std::string_view Sounds_Folder_Name = "Sounds\\";
    static constexpr std::string_view Music_Folder_Name = "Music\\";
    static constexpr std::string_view Fonts_Folder_Name = "Fonts\\";
    static constexpr std::string_view Images_Folder_Name = "Images\\";
    static constexpr std::string_view Stellar_Images_Folder_Name = "Images\\Stellar\\";
    static constexpr std::string_view Effect_Images_Folder_Name = "Images\\Effects\\";
    static constexpr std::string_view UI_Images_Folder_Name = "Images\\UI\\";
    static constexpr std::string_view Component_Images_Folder_Name = "Images\\Components\\";
    static constexpr std::string_view Portrait_Images_Folder_Name = "Images\\Portraits\\";
    static constexpr std::string_view Landscape_Images_Folder_Name = "Images\\Landscapes\\";
    static constexpr std::string_view Campaigns_Folder_Name = "Campaigns\\";
    static constexpr std::string_view Current_Game_Folder_Name = "CurrGame\\";
    static constexpr std::string_view Temp_Folder_Name = "Temp\\";
    static constexpr std::string_view Savegames_Folder_Name = "Savegames\\";

    // Roots of the content and of what the game writes.
    TPath_Settings(std::filesystem::path content_folder, std::filesystem::path user_data_folder);
    explicit TPath_Settings(const TUser_Folders& folders);

    const std::filesystem::path& Content_Folder() const { return content_; }
    const std::filesystem::path& User_Data_Folder() const { return user_data_; }

    // The campaign folder name (empty: no campaign). Kept as given, so that
    // a saved game records what it was set to.
    void Set_Campaign_Folder(std::string_view name);
    const std::string& Get_Campaign_Folder() const { return campaign_folder_; }

    // The content file sub_folder + file_name, or the campaign's own copy of
    // it while a campaign is chosen and that copy is a file.
    std::string Resolve_Path(std::string_view sub_folder, std::string_view file_name) const;

    // The high-score table: read from the campaign's own table when there is
    // one (the user's copy first, then the content's), else from the base
    // table (again the user's copy first).
    std::string Highscores_File_Path() const;
    // Where the table just read is written back: the same relative path
    // below the user's data folder.
    std::string Highscores_Save_Path() const;

    std::string Ship_Names_File_Path() const;
    std::string Captain_Names_File_Path() const;
    std::string Debug_Settings_File_Path() const;
    std::string HUD_Settings_File_Path() const;
    std::string Sound_File_Path(std::string_view name) const;
    std::string Music_File_Path(std::string_view name) const;
    std::string Font_File_Path(std::string_view name) const;
    std::string Stellar_Image_Path(std::string_view name) const;
    std::string Effect_Image_Path(std::string_view name) const;
    std::string Portrait_Image_Path(std::string_view name) const;
    std::string Mission_Portrait_Image_Path(std::string_view name) const;
    std::string Landscape_Image_Path(std::string_view name) const;
    std::string Components_Bitmap_Path() const;
    std::string Dlg_Startup_Bitmap_Path() const;
    std::string Dlg_Display_Settings_Bitmap_Path() const;
    std::string Dlg_Base_Bitmap_Path() const;
    std::string Dlg_Buttons_Bitmap_Path() const;
    std::string Dlg_Select_Campaign_Bitmap_Path() const;
    std::string Dlg_Difficulty_Bitmap_Path() const;
    std::string Dlg_Game_Menu_Bitmap_Path() const;
    std::string Dlg_Controls_Bitmap_Path() const;
    std::string Dlg_Starting_Ship_Bitmap_Path() const;
    std::string Dlg_Progress_Bitmap_Path() const;
    std::string Dlg_Load_Save_Bitmap_Path() const;
    std::string Dlg_Mission_Status_Bitmap_Path() const;
    std::string Dlg_Galaxy_Map_Bitmap_Path() const;
    std::string Dlg_Inventory_Spacedock_Bitmap_Path() const;
    std::string Dlg_Inventory_Jettison_Bitmap_Path() const;
    std::string Dlg_Inventory_Enemy_Bitmap_Path() const;
    std::string Dlg_Inventory_Display_Opt_Bitmap_Path() const;
    std::string Dlg_System_Map_Bitmap_Path() const;
    std::string Dlg_Stats_Bitmap_Path() const;
    std::string Dlg_Highscores_Bitmap_Path() const;
    std::string Dlg_Game_Options_Bitmap_Path() const;
    std::string Dlg_Repair_Options_Bitmap_Path() const;
    std::string Dlg_Dead_Bitmap_Path() const;
    std::string Dlg_Planet_Bitmap_Path() const;
    std::string Dlg_Jobs_Bitmap_Path() const;
    std::string Dlg_Ship_Purchase_Bitmap_Path() const;
    std::string Dlg_Missions_Bitmap_Path() const;
    std::string Dlg_Credits_Bitmap_Path() const;
    std::string Display_Static_Bitmap_Path() const;
    std::string Report_Win_Bitmap_Path() const;
    std::string Control_Win_Bitmap_Path() const;
    std::string Intro_Win_Bitmap_Path() const;
    std::string Maker_Logo_Bitmap_Path() const;
    std::string Publisher_Logo_Bitmap_Path() const;
    std::string Buttons_Metal_Long_Bitmap_Path() const;
    std::string Buttons_Metal_Bitmap_Path() const;
    std::string Buttons_Arrow_Bitmap_Path() const;
    std::string Buttons_Big_Icon_Bitmap_Path() const;
    std::string Misc_Backgrounds_Bitmap_Path() const;
    std::string Component_Boxes_Bitmap_Path() const;
    std::string Fighter_Control_Bitmap_Path() const;
    // Folders and files without the campaign override.
    std::string Campaigns_Folder_Path() const;
    std::string Current_Game_Folder_Path() const;
    std::string Temp_Folder_Path() const;
    std::string Images_Folder_Path() const;
    // "Savegames" folder "slot" + the number as at least two digits.
    std::string Savegame_Slot_Path(unsigned slot) const;
    std::string Campaign_Folder_Path() const;
    std::string Campaign_Data_File_Path() const;
    std::string Campaign_File_Path(std::string_view name) const;
    std::string Last_Names_File_Path() const;
    std::string Female_First_Names_File_Path() const;
    std::string Male_First_Names_File_Path() const;
    std::string Campaign_Images_Folder_Path() const;

private:
    // The campaign's folder relative to the content root ("Campaigns/name/").
    std::string Campaign_Relative_Folder() const;
    // root + relative: the real path when it exists, else the plain join.
    static std::string Below(const std::filesystem::path& root, std::string_view relative);

    std::filesystem::path content_;
    std::filesystem::path user_data_;
    std::string campaign_folder_;
};

// The game's path settings; made and freed by the engine start-up.
extern std::unique_ptr<TPath_Settings> Path_Settings;

}  // namespace vantorex
