/*
 * Turns the game's backslash-spelt names into real paths below two roots, the read-only content
 * folder and the user's data folder, by way of the shared path resolver. The constructor brings
 * both roots to one absolute form and registers them with the resolver, so lookups below them
 * start at the root. Content files go through Resolve_Path, which first asks for a regular file in
 * the chosen campaign's folder and otherwise falls back to Below. The high-score table is looked
 * up in the user's folder before the content folder, and is always written below the user's
 * folder. The folder and campaign-file accessors join names directly and skip the campaign
 * override.
 */
#include "foundation/path_settings.h"

#include <cstdio>

#include "foundation/path_resolver.h"

namespace vantorex {

namespace fs = std::filesystem;

std::unique_ptr<TPath_Settings> Path_Settings;

namespace {

// Shared by the read and the save path, so both name the same relative file below Data.
constexpr std::string_view kHighscores_File_Name = "Highscores.dat";

// Absolute and without a trailing separator, the form the resolver keys on.
fs::path Root_Form(const fs::path& folder) {
    // The error_code overload reports a failure instead of throwing; the folder is then kept as
    // given.
    std::error_code error;
    fs::path result = fs::absolute(folder, error);
    if (error) result = folder;
    // lexically_normal folds "a/./b" and "a/x/../b" as text, without touching the disk;
    // Normalise_Path then turns any "\" into "/".
    std::string text = TPath_Resolver::Normalise_Path(result.lexically_normal().string());
    // Drops a trailing "/" so "/games/v/" and "/games/v" give the same root; the size test keeps a
    // bare "/" intact.
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return fs::path(text);
}

// No separator is added: the folder names carry their own trailing "\", so "Data\\" +
// "ShipNames.txt" gives "Data\\ShipNames.txt".
std::string Join(std::string_view a, std::string_view b) {
    std::string result(a);
    result += b;
    return result;
}

}  // namespace

// Both roots are registered with the shared resolver in their normalised form, so paths below them
// are matched from the root onward.
TPath_Settings::TPath_Settings(fs::path content_folder, fs::path user_data_folder)
    : content_(Root_Form(content_folder)), user_data_(Root_Form(user_data_folder)) {
    Path_Resolver().Add_Root(content_);
    Path_Resolver().Add_Root(user_data_);
}

TPath_Settings::TPath_Settings(const TUser_Folders& folders)
    : TPath_Settings(folders.Content_Folder(), folders.User_Data_Folder()) {}

void TPath_Settings::Set_Campaign_Folder(std::string_view name) { campaign_folder_ = std::string(name); }

std::string TPath_Settings::Campaign_Relative_Folder() const {
    // The caller may pass the name with its own trailing "\": normalising
    // folds the doubled separator.
    const std::string name = TPath_Resolver::Normalise_Path(campaign_folder_);
    // An empty name, or one made only of separators ("\\" normalises to "/"), means no campaign;
    // the empty result makes callers skip the override.
    if (name.empty() || name == "/") return {};
    // The result always ends in "/", so a caller can append a relative name directly:
    // "Campaigns/Nova/" + "Data\\ShipNames.txt".
    return TPath_Resolver::Normalise_Path(Join(Join(Campaigns_Folder_Name, campaign_folder_), "\\"));
}

std::string TPath_Settings::Below(const fs::path& root, std::string_view relative) {
    // The resolver gives the real spelling where the path exists, else the existing part in real
    // spelling with the rest normalised; a trailing "\" is kept as "/", which is how folder paths
    // come to end in "/".
    return Path_Resolver().Real_Or_Normalised_In(root, relative);
}

// Example with campaign "Nova": Sound_File_Path("Boom.wav") first tries
// content/Campaigns/Nova/Sounds/Boom.wav in any letter case, and uses it if it is a regular file,
// else falls back to content/Sounds/Boom.wav.
std::string TPath_Settings::Resolve_Path(std::string_view sub_folder, std::string_view file_name) const {
    const std::string relative = Join(sub_folder, file_name);
    const std::string campaign = Campaign_Relative_Folder();
    if (!campaign.empty()) {
        // Only a file replaces the base: a name that leads to a folder does not.
        if (const auto copy = Path_Resolver().Resolve_File_In(content_, campaign + relative)) return copy->string();
    }
    // A path is returned even when the base file is missing, so callers must test for existence
    // themselves.
    return Below(content_, relative);
}

// Four tries in order: the user's campaign copy, the content's campaign copy, the user's base
// copy, the content's base copy; the first regular file wins.
std::string TPath_Settings::Highscores_File_Path() const {
    TPath_Resolver& resolver = Path_Resolver();
    const std::string relative = Join(Data_Folder_Name, kHighscores_File_Name);
    const std::string campaign = Campaign_Relative_Folder();
    if (!campaign.empty()) {
        if (const auto mine = resolver.Resolve_File_In(user_data_, campaign + relative)) return mine->string();
        if (const auto shipped = resolver.Resolve_File_In(content_, campaign + relative)) return shipped->string();
    }
    if (const auto mine = resolver.Resolve_File_In(user_data_, relative)) return mine->string();
    if (const auto shipped = resolver.Resolve_File_In(content_, relative)) return shipped->string();
    // With no table anywhere, the answer is where the player's table would be created, never a
    // path in the read-only content folder.
    return Below(user_data_, relative);
}

std::string TPath_Settings::Highscores_Save_Path() const {
    TPath_Resolver& resolver = Path_Resolver();
    const std::string relative = Join(Data_Folder_Name, kHighscores_File_Name);
    const std::string campaign = Campaign_Relative_Folder();
    if (!campaign.empty()) {
        // A campaign table the player already has is written back in place.
        if (const auto mine = resolver.Resolve_File_In(user_data_, campaign + relative)) return mine->string();
        if (const auto shipped = resolver.Resolve_File_In(content_, campaign + relative)) {
            // The campaign ships its own table: the player's copy of it goes
            // to the same place below the user's folder, spelt as shipped.
            return (user_data_ / shipped->lexically_relative(content_)).string();
        }
    }
    // A campaign that ships no table of its own writes to the base table below the user's folder,
    // the same table the read path falls back to.
    return Below(user_data_, relative);
}

// The named data files each take the campaign override through Resolve_Path.
std::string TPath_Settings::Ship_Names_File_Path() const { return Resolve_Path(Data_Folder_Name, "ShipNames.txt"); }
std::string TPath_Settings::Captain_Names_File_Path() const {
    return Resolve_Path(Data_Folder_Name, "CaptainNames.txt");
}
std::string TPath_Settings::Debug_Settings_File_Path() const {
    return Resolve_Path(Data_Folder_Name, "DebugSettings.txt");
}
std::string TPath_Settings::HUD_Settings_File_Path() const { return Resolve_Path(Data_Folder_Name, "HUDSettings.txt"); }
std::string TPath_Settings::Sound_File_Path(std::string_view name) const {
    return Resolve_Path(Sounds_Folder_Name, name);
}
std::string TPath_Settings::Music_File_Path(std::string_view name) const {
    return Resolve_Path(Music_Folder_Name, name);
}
std::string TPath_Settings::Font_File_Path(std::string_view name) const {
    return Resolve_Path(Fonts_Folder_Name, name);
}
std::string TPath_Settings::Stellar_Image_Path(std::string_view name) const {
    return Resolve_Path(Stellar_Images_Folder_Name, name);
}
std::string TPath_Settings::Effect_Image_Path(std::string_view name) const {
    return Resolve_Path(Effect_Images_Folder_Name, name);
}
std::string TPath_Settings::Portrait_Image_Path(std::string_view name) const {
    return Resolve_Path(Portrait_Images_Folder_Name, name);
}
// Looks in the same portrait folder as Portrait_Image_Path; the two differ only in name.
std::string TPath_Settings::Mission_Portrait_Image_Path(std::string_view name) const {
    return Resolve_Path(Portrait_Images_Folder_Name, name);
}
std::string TPath_Settings::Landscape_Image_Path(std::string_view name) const {
    return Resolve_Path(Landscape_Images_Folder_Name, name);
}
std::string TPath_Settings::Components_Bitmap_Path() const {
    return Resolve_Path(Component_Images_Folder_Name, "Components.bmp");
}
// Each dialog and interface bitmap is a fixed name below Images\UI\, and a campaign's copy
// replaces it.
std::string TPath_Settings::Dlg_Startup_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Startup.bmp"); }
std::string TPath_Settings::Dlg_Display_Settings_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_DisplaySettings.bmp"); }
std::string TPath_Settings::Dlg_Base_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Base.bmp"); }
std::string TPath_Settings::Dlg_Buttons_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Buttons.bmp"); }
std::string TPath_Settings::Dlg_Select_Campaign_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_SelectCampaign.bmp"); }
std::string TPath_Settings::Dlg_Difficulty_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Difficulty.bmp"); }
std::string TPath_Settings::Dlg_Game_Menu_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_GameMenu.bmp"); }
std::string TPath_Settings::Dlg_Controls_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Controls.bmp"); }
std::string TPath_Settings::Dlg_Starting_Ship_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_StartingShip.bmp"); }
std::string TPath_Settings::Dlg_Progress_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Progress.bmp"); }
std::string TPath_Settings::Dlg_Load_Save_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_LoadSave.bmp"); }
std::string TPath_Settings::Dlg_Mission_Status_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_MissionStatus.bmp"); }
std::string TPath_Settings::Dlg_Galaxy_Map_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_GalaxyMap.bmp"); }
std::string TPath_Settings::Dlg_Inventory_Spacedock_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Inventory_Spacedock.bmp"); }
std::string TPath_Settings::Dlg_Inventory_Jettison_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Inventory_Jettison.bmp"); }
std::string TPath_Settings::Dlg_Inventory_Enemy_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Inventory_Enemy.bmp"); }
std::string TPath_Settings::Dlg_Inventory_Display_Opt_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Inventory_DisplayOpt.bmp"); }
std::string TPath_Settings::Dlg_System_Map_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_SystemMap.bmp"); }
std::string TPath_Settings::Dlg_Stats_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Stats.bmp"); }
std::string TPath_Settings::Dlg_Highscores_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Highscores.bmp"); }
std::string TPath_Settings::Dlg_Game_Options_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_GameOptions.bmp"); }
std::string TPath_Settings::Dlg_Repair_Options_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_RepairOptions.bmp"); }
std::string TPath_Settings::Dlg_Dead_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Dead.bmp"); }
std::string TPath_Settings::Dlg_Planet_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Planet.bmp"); }
std::string TPath_Settings::Dlg_Jobs_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Jobs.bmp"); }
std::string TPath_Settings::Dlg_Ship_Purchase_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_ShipPurchase.bmp"); }
std::string TPath_Settings::Dlg_Missions_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Missions.bmp"); }
std::string TPath_Settings::Dlg_Credits_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Dlg_Credits.bmp"); }
std::string TPath_Settings::Display_Static_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "DisplayStatic.bmp"); }
std::string TPath_Settings::Report_Win_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "ReportWin.bmp"); }
std::string TPath_Settings::Control_Win_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "ControlWin.bmp"); }
std::string TPath_Settings::Intro_Win_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "IntroWin.bmp"); }
std::string TPath_Settings::Maker_Logo_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Brundell.bmp"); }
std::string TPath_Settings::Publisher_Logo_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "Tessaly.bmp"); }
std::string TPath_Settings::Buttons_Metal_Long_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "ButtonsMetalLong.bmp"); }
std::string TPath_Settings::Buttons_Metal_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "ButtonsMetal.bmp"); }
std::string TPath_Settings::Buttons_Arrow_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "ButtonsArrow.bmp"); }
std::string TPath_Settings::Buttons_Big_Icon_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "ButtonsBigIcon.bmp"); }
std::string TPath_Settings::Misc_Backgrounds_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "MiscBackgrounds.bmp"); }
std::string TPath_Settings::Component_Boxes_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "ComponentBoxes.bmp"); }
std::string TPath_Settings::Fighter_Control_Bitmap_Path() const { return Resolve_Path(UI_Images_Folder_Name, "FighterControl.bmp"); }
// These folder names end in "\", so each result ends in "/", for example ".../CurrGame/".
std::string TPath_Settings::Campaigns_Folder_Path() const { return Below(content_, Campaigns_Folder_Name); }
std::string TPath_Settings::Current_Game_Folder_Path() const { return Below(user_data_, Current_Game_Folder_Name); }
std::string TPath_Settings::Temp_Folder_Path() const { return Below(user_data_, Temp_Folder_Name); }
std::string TPath_Settings::Images_Folder_Path() const { return Below(content_, Images_Folder_Name); }

std::string TPath_Settings::Savegame_Slot_Path(unsigned slot) const {
    char number[16];
    // "%02u" pads to at least two digits but writes larger numbers in full: slot 7 gives "slot07",
    // slot 123 gives "slot123". snprintf truncates rather than writing past the 16 bytes.
    std::snprintf(number, sizeof number, "%02u", slot);
    return Below(user_data_, Join(Savegames_Folder_Name, "slot" + std::string(number) + "\\"));
}

std::string TPath_Settings::Campaign_Folder_Path() const {
    // The raw campaign name is used, not Campaign_Relative_Folder: with no campaign set,
    // "Campaigns\\" + "" + "\\" normalises to the Campaigns folder itself, "Campaigns/".
    return Below(content_, Join(Join(Campaigns_Folder_Name, campaign_folder_), "\\"));
}
std::string TPath_Settings::Campaign_Data_File_Path() const { return Campaign_File_Path("CampaignData.txt"); }
std::string TPath_Settings::Campaign_File_Path(std::string_view name) const {
    // No fallback to the base content: with no campaign set, the name lands directly below
    // Campaigns/.
    return Below(content_, Join(Join(Join(Campaigns_Folder_Name, campaign_folder_), "\\"), name));
}
std::string TPath_Settings::Last_Names_File_Path() const { return Campaign_File_Path("PeopleNames_Last.txt"); }
std::string TPath_Settings::Female_First_Names_File_Path() const {
    return Campaign_File_Path("PeopleNames_First_Female.txt");
}
std::string TPath_Settings::Male_First_Names_File_Path() const {
    return Campaign_File_Path("PeopleNames_First_Male.txt");
}
// The Images folder name ends in "\", so the result is a folder path ending in "/".
std::string TPath_Settings::Campaign_Images_Folder_Path() const { return Campaign_File_Path(Images_Folder_Name); }

}  // namespace vantorex
