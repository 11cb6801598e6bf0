#pragma once
// How the game tells the player about problems outside the data itself: the
// error list of a data-file load, a plain message box, and two forwards to the
// in-game dialogs.
//
// The list and the message box go through the current error reporter. The
// interface installs a windowed one; until then, and in tests, tools and
// non-interactive runs, reporters never block.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorex {

class TError_Reporter {
public:
    virtual ~TError_Reporter() = default;
    // Every line of one load under "<header><file name>", in order.
    virtual void Display_Error_List(const std::string& header, const std::string& file_name,
                                    const std::vector<std::string>& lines) = 0;
    virtual void Show_Message_Box(const std::string& caption, const std::string& text) = 0;
};

// Keeps every report for a test or tool to read.
class TCollecting_Error_Reporter : public TError_Reporter {
public:
    struct Error_List {
        std::string Header;
        std::string File_Name;
        std::vector<std::string> Lines;
    };
    struct Message {
        std::string Caption;
        std::string Text;
    };

    void Display_Error_List(const std::string& header, const std::string& file_name,
                            const std::vector<std::string>& lines) override;
    void Show_Message_Box(const std::string& caption, const std::string& text) override;

    const std::vector<Error_List>& Error_Lists() const { return error_lists_; }
    const std::vector<Message>& Messages() const { return messages_; }
    void Clear();

private:
    std::vector<Error_List> error_lists_;
    std::vector<Message> messages_;
};

// Writes reports to a stream (stderr by default) and, when given, to a log:
// "<header><file name>" then each line indented by two blanks; a message box
// as "<caption>: <text>".
class TStderr_Error_Reporter : public TError_Reporter {
public:
    using Log = std::function<void(const std::string&)>;
    explicit TStderr_Error_Reporter(Log log = {}, std::FILE* out = stderr);

    void Display_Error_List(const std::string& header, const std::string& file_name,
                            const std::vector<std::string>& lines) override;
    void Show_Message_Box(const std::string& caption, const std::string& text) override;

private:
    void Write(const std::string& line);

    Log log_;
    std::FILE* out_;
};

// The reporter the report routines use. Setting nullptr restores the default,
// a stderr reporter without a log. Returns the reporter that was current.
TError_Reporter* Set_Error_Reporter(TError_Reporter* reporter);
TError_Reporter& Current_Error_Reporter();

// Installs a reporter for one scope (tests), restoring the previous one after.
class TScoped_Error_Reporter {
public:
    explicit TScoped_Error_Reporter(TError_Reporter& reporter) : previous_(Set_Error_Reporter(&reporter)) {}
    ~TScoped_Error_Reporter() { Set_Error_Reporter(previous_); }
    TScoped_Error_Reporter(const TScoped_Error_Reporter&) = delete;
    TScoped_Error_Reporter& operator=(const TScoped_Error_Reporter&) = delete;

private:
    TError_Reporter* previous_;
};

// Shows the lines of a load under "<header><file name>". An empty list is not shown.
void Display_Error_List(const std::vector<std::string>& lines, std::string_view header, std::string_view file_name);
void Show_Message_Box(const std::string& caption, const std::string& text);

// In-game message dialog with one button. Returns at once; does nothing until
// the game's screens register a handler.
using TGame_Message_Handler = std::function<void(const std::string& caption, const std::string& text)>;
void Set_Game_Message_Handler(TGame_Message_Handler handler);
void Show_Game_Message(const std::string& caption, const std::string& text);

// In-game question whether to go on to the named next campaign. Returns at
// once; does nothing until the game's screens register a handler.
using TNext_Campaign_Handler = std::function<void(const std::string& next_campaign_name)>;
void Set_Next_Campaign_Handler(TNext_Campaign_Handler handler);
void Ask_Next_Campaign(const std::string& next_campaign_name);

// Headers of the error lists; the file name follows directly.
namespace Error_Headers {
inline constexpr std::string_view Ai_Script = "Ai Script Errors:";
inline constexpr std::string_view Map_Class = "Map Class Data File Errors: ";
inline constexpr std::string_view Asteroid_Types = "Stellar Object Type - Asteroids Class Data File Errors: ";
inline constexpr std::string_view Nebula_Types = "Stellar Object Type - Nebulae Class Data File Errors: ";
inline constexpr std::string_view Enemy_Random_Comps_Carried = "Enemy Random Components Carried Data File Errors: ";
inline constexpr std::string_view Enemy_Appearance_Groups = "Enemy Appearance Groups Data File Errors: ";
inline constexpr std::string_view Enemy_Groups = "Enemy Groups Data File Errors: ";
inline constexpr std::string_view Site_Class = "Site Class Data File Errors: ";
inline constexpr std::string_view Store_Class = "Store Class Data File Errors: ";
inline constexpr std::string_view Display_Text = "Display Text Data File Errors: ";
inline constexpr std::string_view Sound_List = "Sound List File Errors: ";
inline constexpr std::string_view Comp_Config_Class = "Component Configuration Slots Class Data File Errors: ";
inline constexpr std::string_view Item_Class = "Item Class Data File Errors: ";
inline constexpr std::string_view Enemy_Class = "Enemy Class Data File Errors: ";
inline constexpr std::string_view Starting_Player_Ships = "Starting Player Ships Data File Errors: ";
inline constexpr std::string_view HUD_Settings = "HUD Settings File Errors: ";
inline constexpr std::string_view Debug_Settings = "Debug Settings File Errors: ";
inline constexpr std::string_view Character_Class = "Character Class Data File Errors: ";
inline constexpr std::string_view Bitmap_Effects = "Bitmap Effects Data File Errors: ";
inline constexpr std::string_view Speech_Class = "Speech Class Data File Errors: ";
inline constexpr std::string_view Job_Class = "Job Class Data File Errors: ";
inline constexpr std::string_view Quadrant_Map = "Quadrant Map Data File Errors: ";
inline constexpr std::string_view Event_Class = "Event Class Data File Errors: ";
inline constexpr std::string_view Mission_Class = "Mission Class Data File Errors: ";
inline constexpr std::string_view XFile_Class = "XFile Class Data File Errors: ";
inline constexpr std::string_view Creating_Campaign = "Errors creating campaign: ";
inline constexpr std::string_view Creating_Module = "Errors creating module:";
inline constexpr std::string_view Creating_Ship = "Errors creating ship:";
inline constexpr std::string_view Loading_Store = "Errors loading store: ";

// Every header above, in this order.
inline constexpr std::string_view All[] = {
    Ai_Script,      Map_Class,       Asteroid_Types,  Nebula_Types,      Enemy_Random_Comps_Carried,
    Enemy_Appearance_Groups, Enemy_Groups, Site_Class, Store_Class,     Display_Text,
    Sound_List,     Comp_Config_Class, Item_Class,    Enemy_Class,       Starting_Player_Ships,
    HUD_Settings,   Debug_Settings,  Character_Class, Bitmap_Effects,    Speech_Class,
    Job_Class,      Quadrant_Map,    Event_Class,     Mission_Class,     XFile_Class,
    Creating_Campaign, Creating_Module, Creating_Ship, Loading_Store};
}  // namespace Error_Headers

}  // namespace vantorex
