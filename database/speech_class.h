#pragma once
// What ship captains say. Each race names speech files; each file gives groups
// of lines with the situation they fit, the kind of ship spoken to and a
// chance. The running campaign keeps one table of every usable line, saves it
// with the game and asks it for a line when a ship is near another, fights it,
// takes damage, is about to die or fires at it. Lines carry tokens replaced by
// the ships' and the system's names.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/data_file_loader.h"
#include "foundation/enumerations.h"
#include "foundation/game_random.h"
#include "foundation/record_fields.h"
#include "foundation/value_lists.h"
#include "foundation/value_stream.h"

namespace vantorex {

// The table: one row per usable line, in eight parallel columns that always
// have the same length.
class TSpeech_Class {
public:
    // The identifier the file was loaded under (the race of the speaking ships).
    std::vector<std::string> Identifier;
    // "Specific Target Race", or "any".
    std::vector<std::string> Specific_Target_Race;
    // "Source Target Types" and "Target Target Types", lower-cased: the
    // category names the speaker and the addressed ship may have.
    std::vector<std::string> Source_Target_Types;
    std::vector<std::string> Target_Target_Types;
    TWordList Friend_Type;  // Ship_Relation code 1 .. 4
    TWordList Event;        // Speech_Situation code 1 .. 8
    TWordList Chance;       // percent, above 0
    std::vector<std::string> Text;

    int Count() const { return Friend_Type.Count(); }

    // Appends one row to every column. When a column cannot take one more
    // (the word lists' limit), raises EListError and leaves every column as
    // it was.
    void Add_Row(std::string identifier, std::string specific_target_race, std::string source_target_types,
                 std::string target_target_types, std::uint16_t friend_type, std::uint16_t event,
                 std::uint16_t chance, std::string text);

    // Empties every column.
    void Clear_Speech_Class();

    // Stream form: the four string columns (identifier, specific target race,
    // source and target target types), the three word columns (friend type,
    // event, chance), then the text column.
    void Save_Speech_Class(TValue_Writer& writer) const;
    // Reads the stream form. A damaged stream, or columns of different
    // lengths, raises Game_Error and leaves the table as it was.
    void Load_Speech_Class(TValue_Reader& reader);

    // The stream form, each column a counted list (foundation/record_fields.h).
    template <class Self, class Io>
    static void Fields(Self& table, Io& io) {
        io.String(table.Identifier, table.Specific_Target_Race, table.Source_Target_Types, table.Target_Target_Types);
        io.Word(table.Friend_Type, table.Event, table.Chance);
        io.String(table.Text);
        io.Check([&] { table.Check_Columns(); });
    }

private:
    // Every reader walks the rows by one count: columns of different lengths
    // can only come from a damaged file (Game_Error).
    void Check_Columns() const;
};

// Reads one speech file, appending its usable lines to `table` under
// `identifier`. "Friend Type" names the record in error lines.
class TSpeech_Class_Data_File_Loader : public TData_File_Loader {
public:
    TSpeech_Class_Data_File_Loader(std::string file_name, TSpeech_Class& table, std::string identifier)
        : TData_File_Loader(std::move(file_name)), table_(table), identifier_(std::move(identifier)) {}

    // Lines the file gives that did not become rows (empty text or race,
    // unknown relation or situation, chance 0), each at its "Speech i Text"
    // line: the game drops them without a word, the checker tool shows them.
    const std::vector<TLoad_Error>& Get_Dropped_Speeches() const { return dropped_; }

protected:
    void Begin_Load() override { dropped_.clear(); }
    void Process_Record(int record_number) override;

private:
    TSpeech_Class& table_;
    std::string identifier_;
    std::vector<TLoad_Error> dropped_;
};

// Appends the usable lines of the file (full path) to the table under the
// identifier; the table is not cleared first, so several files add up. On
// errors shows them under "Speech Class Data File Errors: " and gives false.
bool Load_Speech_File(TSpeech_Class& table, const std::string& identifier, const std::string& file_name);

// What the speech choice needs to know of a ship.
struct TSpeech_Ship {
    std::string Ship_Name;
    std::string Class_Name;
    std::string Race_Name;
    Space_Object_Category Category = Space_Object_Category::Ship;
    // The ship is the player's ship.
    bool Is_Player_Ship = false;
};

// What the speech choice needs of the running campaign.
struct TSpeech_Campaign {
    // The name of the current star system, for "[%SystemName%]".
    std::string Current_System_Name;
    // Shows one message among the HUD messages in the given Windows colour.
    std::function<void(const std::string& message, std::uint32_t color)> Post_HUD_Message;
};

// Picks a line for the situation and shows it as "<speaker's name> - <line>".
// Nothing happens (false) without a campaign, a speaking ship or an addressed
// ship, when no row fits, or when the chosen line has a token without a value
// (a ship without a class name); true when a line was shown.
//
// A row fits when its event is the situation, a draw of 1 .. 100 is at most
// its chance, its friend type is Any, Friend with `is_friend`, Enemy without
// it, or Player when the addressed ship is the player's, its identifier is the
// speaker's race, its specific target race is the addressed ship's race or
// "any" (all without regard to case), and its source and target target types
// hold the speaker's and the addressed ship's category names. Of the first 10
// rows that fit, one is taken at random. The draws come from `random` (the
// simulation's one generator, so a replay says the same lines); without it,
// from the shared generator.
bool Choose_Speech_Text(const TSpeech_Class& table, Speech_Situation situation, const TSpeech_Ship* speaking_ship,
                        std::uint32_t message_color, bool is_friend, const TSpeech_Ship* addressed_ship,
                        const TSpeech_Campaign* campaign, Game_Random* random = nullptr);

}  // namespace vantorex
