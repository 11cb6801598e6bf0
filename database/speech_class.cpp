/*
 * Keeps the speech table as eight parallel columns, fills it from speech files and picks lines
 * from it during play. Add_Row appends to every column or to none, and Check_Columns enforces the
 * same-length rule when the stream form is read back through Fields. The loader reads one record's
 * friend type, race and category lists, then each numbered speech, and either appends that speech
 * as a row or records why it was dropped. Choose_Speech_Text scans the rows for the situation and
 * keeps up to ten that fit both ships. It then draws one, puts the ship and system names in place
 * of its tokens and posts the result through the campaign's callback.
 */
#include "database/speech_class.h"

#include <utility>

#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"

namespace vantorex {

void TSpeech_Class::Add_Row(std::string identifier, std::string specific_target_race,
                            std::string source_target_types, std::string target_target_types,
                            std::uint16_t friend_type, std::uint16_t event, std::uint16_t chance, std::string text) {
    // All or nothing, so the columns never fall out of step: the word lists
    // are the ones with a limit, and the first of them to fail undoes the others.
    Friend_Type.Add(friend_type);
    try {
        Event.Add(event);
        try {
            Chance.Add(chance);
        } catch (...) {
            // Count() names the last item, which is the one Event.Add just appended.
            Event.Delete(Event.Count());
            throw;
        }
    } catch (...) {
        // This runs both when Event.Add fails and when the inner handler rethrows, so Friend_Type
        // loses its new item on either path.
        Friend_Type.Delete(Friend_Type.Count());
        throw;
    }
    // The string columns are appended only after all three word lists have taken their item.
    Identifier.push_back(std::move(identifier));
    Specific_Target_Race.push_back(std::move(specific_target_race));
    Source_Target_Types.push_back(std::move(source_target_types));
    Target_Target_Types.push_back(std::move(target_target_types));
    Text.push_back(std::move(text));
}

void TSpeech_Class::Clear_Speech_Class() {
    Identifier.clear();
    Specific_Target_Race.clear();
    Source_Target_Types.clear();
    Target_Target_Types.clear();
    Friend_Type.Clear();
    Event.Clear();
    Chance.Clear();
    Text.clear();
}

void TSpeech_Class::Save_Speech_Class(TValue_Writer& writer) const { Write_Record(writer, *this); }

void TSpeech_Class::Load_Speech_Class(TValue_Reader& reader) { Read_Record(reader, *this); }

void TSpeech_Class::Check_Columns() const {
    // Friend_Type sets the row count through Count(), and every other column must match it; for
    // example, 5 friend types with 4 texts throws.
    const std::size_t rows = static_cast<std::size_t>(Count());
    for (std::size_t length : {Identifier.size(), Specific_Target_Race.size(), Source_Target_Types.size(),
                               Target_Target_Types.size(), static_cast<std::size_t>(Event.Count()),
                               static_cast<std::size_t>(Chance.Count()), Text.size()})
        if (length != rows) throw Game_Error("Speech table columns differ in length");
}

// ---- Speech files ----------------------------------------------------------

void TSpeech_Class_Data_File_Loader::Process_Record(int /*record_number*/) {
    std::string friend_text;
    Get_String("Friend Type", friend_text);
    Set_Record_Name(friend_text);
    std::uint16_t friend_type = 0;
    // Relation names match in any letter case. An unknown name leaves 0, which later drops every
    // speech in the record.
    if (const auto code = Ship_Relation_Names.Code_Of_Any_Case(friend_text))
        friend_type = static_cast<std::uint16_t>(*code);
    else
        Report_Unknown_Value(friend_text, "Friend Type");

    std::string source_types;
    std::string target_types;
    std::string specific_race;
    Get_String("Source Target Types", source_types);
    Get_String("Target Target Types", target_types);
    Get_String("Specific Target Race", specific_race);
    // These are lowered once here so the stored lists match the lower-cased category names that
    // Choose_Speech_Text searches for.
    source_types = Lower_Case(source_types);
    target_types = Lower_Case(target_types);

    std::uint16_t speech_count = 0;
    Get_Word("Number of Speeches", speech_count);
    for (int i = 1; i <= speech_count; ++i) {
        const std::string prefix = "Speech " + std::to_string(i);
        std::string event_text;
        Get_String(prefix + " Event", event_text);
        std::uint16_t event = 0;
        // An unknown event is reported here and leaves 0, so the check below drops this speech.
        if (const auto code = Speech_Situation_Names.Code_Of_Any_Case(event_text))
            event = static_cast<std::uint16_t>(*code);
        else
            Report_Unknown_Value(event_text, prefix + " Event");
        std::string text;
        Get_String(prefix + " Text", text);
        std::uint16_t chance = 0;
        Get_Word(prefix + " Chance", chance);

        std::string why_dropped;
        // Only the first failing reason is kept, so a speech with an empty text and a chance of 0
        // is reported as having an empty text. An empty identifier drops every speech in the file.
        if (identifier_.empty()) why_dropped = "no identifier";
        else if (specific_race.empty()) why_dropped = "no \"Specific Target Race\"";
        else if (text.empty()) why_dropped = "an empty text";
        else if (friend_type == 0) why_dropped = "an unknown \"Friend Type\"";
        else if (event == 0) why_dropped = "an unknown event";
        else if (chance == 0) why_dropped = "a chance of 0";
        if (!why_dropped.empty()) {
            // The entry points at the speech's text line whatever the reason, and falls back to
            // the record's first line when the record has no text field.
            const TData_Field* field = Current_Record().Find(prefix + " Text");
            dropped_.push_back({field ? field->Line : Current_Record().First_Line(), prefix + " Text",
                                "speech " + std::to_string(i) + " is never said: it has " + why_dropped});
            continue;
        }
        table_.Add_Row(identifier_, specific_race, source_types, target_types, friend_type, event, chance,
                       std::move(text));
    }
}

bool Load_Speech_File(TSpeech_Class& table, const std::string& identifier, const std::string& file_name) {
    TSpeech_Class_Data_File_Loader loader(file_name, table, identifier);
    return Load_And_Report(loader, Error_Headers::Speech_Class);
}

// ---- Choosing a line -------------------------------------------------------

namespace {

// The scan stops once this many rows fit, so when 15 rows fit, the last 5 can never be said.
constexpr int Max_Candidates = 10;

// A category name inside a free-text list of names; an empty name is in none.
bool Holds_Name(const std::string& list, const std::string& name) {
    // This is a plain substring search, so a name that appears inside a longer name in the list
    // also matches.
    return !name.empty() && list.find(name) != std::string::npos;
}

bool Relation_Fits(std::uint16_t friend_type, bool is_friend, const TSpeech_Ship& addressed) {
    // Compared as whole numbers: a saved table may hold any word, and a cast
    // to the 8-bit enumeration would wrap 257 round to Any.
    if (friend_type == static_cast<std::uint16_t>(Ship_Relation::Any)) return true;
    if (friend_type == static_cast<std::uint16_t>(Ship_Relation::Friend)) return is_friend;
    if (friend_type == static_cast<std::uint16_t>(Ship_Relation::Enemy)) return !is_friend;
    if (friend_type == static_cast<std::uint16_t>(Ship_Relation::Player)) return addressed.Is_Player_Ship;
    return false;
}

}  // namespace

bool Choose_Speech_Text(const TSpeech_Class& table, Speech_Situation situation, const TSpeech_Ship* speaking_ship,
                        std::uint32_t message_color, bool is_friend, const TSpeech_Ship* addressed_ship,
                        const TSpeech_Campaign* campaign, Game_Random* random) {
    // No draw is taken when a pointer is missing, because the first draw happens inside the row
    // loop.
    Game_Random& draw = random ? *random : Random_Generator();
    if (campaign == nullptr || speaking_ship == nullptr || addressed_ship == nullptr) return false;
    const std::string source_race = Lower_Case(speaking_ship->Race_Name);
    const std::string target_race = Lower_Case(addressed_ship->Race_Name);
    const std::string source_category = Lower_Case(Get_Space_Object_Category_Text(speaking_ship->Category));
    const std::string target_category = Lower_Case(Get_Space_Object_Category_Text(addressed_ship->Category));

    std::vector<int> candidates;
    for (int row = 1; row <= table.Count() && static_cast<int>(candidates.size()) < Max_Candidates; ++row) {
        const std::size_t at = static_cast<std::size_t>(row - 1);
        // In this order: the chance is drawn only for rows of the situation.
        if (table.Event.Get_Item(row) != static_cast<std::uint16_t>(situation)) continue;
        // A row with a chance of 30 passes on draws 1 to 30, and a chance of 100 or more always
        // passes. Each row of the situation takes one draw, so the sequence of draws depends on
        // the order of the rows.
        if (Random_Range(draw, 1, 100) > table.Chance.Get_Item(row)) continue;
        if (!Relation_Fits(table.Friend_Type.Get_Item(row), is_friend, *addressed_ship)) continue;
        if (Lower_Case(table.Identifier.at(at)) != source_race) continue;
        const std::string specific = Lower_Case(table.Specific_Target_Race.at(at));
        if (specific != target_race && specific != "any") continue;
        if (!Holds_Name(table.Source_Target_Types.at(at), source_category)) continue;
        if (!Holds_Name(table.Target_Target_Types.at(at), target_category)) continue;
        candidates.push_back(row);
    }
    if (candidates.empty()) return false;

    // A draw of 1 to the candidate count, shifted down to a vector index, picks the chosen row,
    // which is itself 1-based.
    const int chosen = candidates.at(static_cast<std::size_t>(Random_Range(draw, 1, static_cast<int>(candidates.size())) - 1));
    static const std::vector<std::string> tokens = {
        "[%SourceShipName%]", "[%SourceShipClass%]", "[%SourceRace%]", "[%TargetShipName%]",
        "[%TargetShipClass%]", "[%TargetRace%]",     "[%SystemName%]"};
    // The values are listed in the same order as the tokens, item for item.
    const std::vector<std::string> values = {
        speaking_ship->Ship_Name,  speaking_ship->Class_Name,  speaking_ship->Race_Name, addressed_ship->Ship_Name,
        addressed_ship->Class_Name, addressed_ship->Race_Name, campaign->Current_System_Name};
    const Token_Replacement line =
        Replace_Tokens(tokens, values, table.Text.at(static_cast<std::size_t>(chosen - 1)));
    if (line.empty_count != 0) return false;
    // A missing callback still returns true, even though nothing is shown.
    if (campaign->Post_HUD_Message) campaign->Post_HUD_Message(speaking_ship->Ship_Name + " - " + line.text, message_color);
    return true;
}

}  // namespace vantorex
