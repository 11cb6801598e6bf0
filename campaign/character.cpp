/*
 * Holds the player's career state and the rules that make it grow. Load_Character_Data reads a
 * character class file and hands it to Apply_Definition only when the load is clean; that copies
 * the rules and leaves the career's progress in place. Experience, credits and counts are widened
 * or clamped before each change so none wraps around. Side effects leave through the ports: credit
 * changes go to Events, the level sound to Messages, and the two callbacks follow rating and
 * experience changes. Each of these is skipped while unbound.
 */
#include "campaign/character.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "campaign/campaign_events.h"
#include "campaign/message_port.h"
#include "campaign/saved_parts.h"
#include "database/character_class.h"
#include "foundation/error_reports.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"

namespace vantorex {

bool TCharacter::Load_Character_Data(const std::string& file_name, std::vector<std::string>* error_lines) {
    std::unique_ptr<TCharacter_Class> definition;
    // The loader fills definition; an empty error list with a null definition still counts as
    // failure below.
    TCharacter_Class_Data_File_Loader loader(file_name, definition);
    loader.Load_File();
    std::vector<std::string> lines = loader.Get_Error_List();
    // The level check runs only after a clean load, so its message never mixes with the loader's
    // own errors.
    if (lines.empty() && definition && definition->Experience_For_Level.Count() == 0)
        lines.push_back("Number Of Experience Levels: the character needs at least one experience level");
    if (!lines.empty() || !definition) {
        // With error_lines given, the caller gets the messages instead of the error display;
        // either way the character is left unchanged.
        if (error_lines) *error_lines = lines;
        else Display_Error_List(lines, Error_Headers::Character_Class, file_name);
        return false;
    }
    Apply_Definition(*definition);
    return true;
}

void TCharacter::Apply_Definition(const TCharacter_Class& d) {
    Command_Points_Per_Level = d.Command_Points_Per_Level;
    Starting_Credits = d.Starting_Credits;
    // The order must follow Character_Rating, since Raise_Rating and Rating index these arrays by
    // the enum's value.
    Ratings = {static_cast<double>(d.Base_Attack_Rating),
               static_cast<double>(d.Base_Defense_Rating),
               static_cast<double>(d.Base_Negotiation),
               d.Base_Hull_Regeneration_Rate_Per_Second,
               d.Base_Armor_Regeneration_Rate_Per_Second,
               d.Base_Shields_Regeneration_Rate_Per_Second,
               d.Base_Energy_Regeneration_Rate_Per_Second};
    Rating_Steps = {d.Attack_Rating_Per_Command_Point, d.Defense_Rating_Per_Command_Point,
                    d.Negotiation_Per_Command_Point,   d.Hull_Regen_Per_Command_Point,
                    d.Armor_Regen_Per_Command_Point,   d.Shields_Regen_Per_Command_Point,
                    d.Energy_Regen_Per_Command_Point};
    Rating_Maxima = {static_cast<double>(d.Maximum_Attack_Rating),
                     static_cast<double>(d.Maximum_Defense_Rating),
                     static_cast<double>(d.Maximum_Negotiation),
                     d.Maximum_Hull_Regen,
                     d.Maximum_Armor_Regen,
                     d.Maximum_Shields_Regen,
                     d.Maximum_Energy_Regen};
    Experience_Added_Past_Last_Level = d.Experience_Added_Past_Last_Level;
    Experience_Table.Clear();
    // The table is copied item by item from item 1, keeping the definition's indexing.
    for (int i = 1; i <= d.Experience_For_Level.Count(); ++i) Experience_Table.Add(d.Experience_For_Level.Get_Item(i));
    // Completed jobs and paid sites are emptied under new rules, while level, credits and
    // experience stay.
    Completed_Job_Names.clear();
    Completed_Job_Counts.Clear();
    Paid_Sites.clear();
}

// For a table {100, 200, 300} and 50 added past the last level, level 1 needs item 2, which is
// 200. Level 5 needs 300 + (6 - 3) * 50 = 450, clamped to the int32 range.
std::int32_t TCharacter::Experience_For_Next_Level() const {
    const std::int64_t n = Experience_Table.Count();
    // An empty table gives 0, which Add_Experience reads as no further level.
    if (n == 0) return 0;
    const std::int64_t next = static_cast<std::int64_t>(Level) + 1;
    if (next <= n) return Experience_Table.Get_Item(static_cast<int>(next));
    return Clamp_To_Int32(static_cast<std::int64_t>(Experience_Table.Get_Item(static_cast<int>(n))) +
                          (next - n) * Experience_Added_Past_Last_Level);
}

void TCharacter::Add_Experience(std::int32_t n) {
    // The sum is taken in 64 bits and clamped, so a huge gain stops at the int32 maximum instead
    // of wrapping.
    Experience = Clamp_To_Int32(static_cast<std::int64_t>(Experience) + n);
    int gained = 0;
    // A need of 0 or less (no table, or a step that does not grow) is no
    // further level: without this the loop would never end.
    for (std::int32_t need = Experience_For_Next_Level();
         need > 0 && Experience >= need && Level < std::numeric_limits<std::uint16_t>::max();
         need = Experience_For_Next_Level()) {
        // Experience left after a level carries toward the next, so one large gain can raise
        // several levels in a single call.
        Experience -= need;
        ++Level;
        // Points are capped at the uint16 maximum instead of wrapping.
        Unspent_Command_Points = static_cast<std::uint16_t>(
            std::min<int>(Unspent_Command_Points + Command_Points_Per_Level, std::numeric_limits<std::uint16_t>::max()));
        ++gained;
    }
    // The sound plays once, however many levels were gained.
    if (gained > 0 && Messages) Messages->Play_Interface_Sound("New Level");
    // The callback fires even when no level was gained.
    if (On_Experience_Added) On_Experience_Added();
}

void TCharacter::Change_Experience(std::int32_t n) {
    if (n > 0) {
        Add_Experience(n);
    } else if (n < 0) {
        // The negation is done in 64 bits because negating INT32_MIN does not fit an int32;
        // experience floors at 0.
        const std::int64_t taken = -static_cast<std::int64_t>(n);
        Experience = taken >= Experience ? 0 : static_cast<std::int32_t>(Experience - taken);
    }
}

std::string TCharacter::Rank_Title(int group) {
    static constexpr const char* kTitles[] = {"Lieutenant",    "Lt. Commander", "Commander",      "Captain",
                                              "Commodore",     "Rear Admiral",  "Vice Admiral",   "Senior Admiral",
                                              "Fleet Admiral", "Sky Marshal"};
    // Groups above 9 all give Sky Marshal and negative groups give Lieutenant.
    return kTitles[std::clamp(group, 0, 9)];
}

// Each title spans five levels: level 11 gives (11 - 1) / 5 = 2, which is Commander. Level 0 is
// treated as level 1.
std::string TCharacter::Character_Rank_Title() const { return Rank_Title((std::max<int>(Level, 1) - 1) / 5); }

std::string TCharacter::Character_Rank_And_Grade() const {
    // The grade counts 1 to 5 within a title: level 7 gives (7 - 1) % 5 + 1 = 2, so "Lt. Commander
    // (Grade 2)".
    return Character_Rank_Title() + " (Grade " + std::to_string((std::max<int>(Level, 1) - 1) % 5 + 1) + ")";
}

void TCharacter::Report_Credits_Changed() {
    if (Events) Events->Event_Player_Changes_Credits();
}

void TCharacter::Add_Credits(std::int32_t n) {
    Credits = Clamp_To_Int32(static_cast<std::int64_t>(Credits) + n);
    Report_Credits_Changed();
}

void TCharacter::Subtract_Credits(std::int32_t n) {
    // An n larger than the balance leaves 0 instead of a negative balance.
    Credits = n <= Credits ? Clamp_To_Int32(static_cast<std::int64_t>(Credits) - n) : 0;
    Report_Credits_Changed();
}

void TCharacter::Change_Credits(std::int32_t n) {
    if (n > 0) Add_Credits(n);
    else if (n < 0) Subtract_Credits(n == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -n);
}

bool TCharacter::Use_Command_Point() {
    if (Unspent_Command_Points == 0) return false;
    --Unspent_Command_Points;
    return true;
}

void TCharacter::Raise_Rating(Character_Rating rating) {
    const auto i = static_cast<std::size_t>(rating);
    // Each raise adds one step and stops at the maximum; spending the command point is left to
    // Use_Command_Point.
    Ratings[i] += Rating_Steps[i];
    if (Ratings[i] >= Rating_Maxima[i]) Ratings[i] = Rating_Maxima[i];
    if (On_Ratings_Changed) On_Ratings_Changed();
}

void TCharacter::Count_Completed_Job(std::string_view name) {
    const std::string lower = Lower_Case(name);
    // Names are searched from the end. The counts list is indexed from 1, so name entry k pairs
    // with count item k + 1.
    for (int k = static_cast<int>(Completed_Job_Names.size()) - 1; k >= 0; --k) {
        if (Completed_Job_Names[static_cast<std::size_t>(k)] == lower) {
            // When the counts list is shorter than the names, the name is found but nothing is
            // counted.
            if (k < Completed_Job_Counts.Count()) {
                const std::uint16_t count = Completed_Job_Counts.Get_Item(k + 1);
                // Counts stop at the uint16 maximum.
                if (count < std::numeric_limits<std::uint16_t>::max())
                    Completed_Job_Counts.Set_Item(k + 1, static_cast<std::uint16_t>(count + 1));
            }
            return;
        }
    }
    Completed_Job_Names.push_back(lower);
    // Resizing the counts to the old number of names first puts the new count at the new name's
    // position even when the lists have drifted apart. For example, with 3 names and 2 counts, the
    // name becomes entry 4, the counts are set to 3, and 1 is added as item 4.
    Completed_Job_Counts.Set_Count(static_cast<int>(Completed_Job_Names.size()) - 1);
    Completed_Job_Counts.Add(1);
}

int TCharacter::Completed_Job_Count(std::string_view name) const {
    const std::string lower = Lower_Case(name);
    int total = 0;
    // Every entry of the name is summed, so duplicate names still add up.
    for (std::size_t k = 0; k < Completed_Job_Names.size(); ++k)
        if (Completed_Job_Names[k] == lower && static_cast<int>(k) < Completed_Job_Counts.Count())
            total += Completed_Job_Counts.Get_Item(static_cast<int>(k) + 1);
    return total;
}

// Duplicates are allowed; Site_Fee_Paid only asks whether any entry matches.
void TCharacter::Add_Paid_Site(std::string_view site_name) { Paid_Sites.push_back(Lower_Case(site_name)); }

bool TCharacter::Site_Fee_Paid(std::string_view site_name) const {
    return std::find(Paid_Sites.begin(), Paid_Sites.end(), Lower_Case(site_name)) != Paid_Sites.end();
}

void TCharacter::Add_Race_Hostility(int race, double damage) {
    if (race < 1 || race > kCharacter_Races) return;
    double& h = Race_Hostility[static_cast<std::size_t>(race - 1)];
    // Half the damage becomes seconds of hostility, capped at 60: 30 damage adds 15 seconds.
    h = std::min(h + damage / 2.0, kMax_Race_Hostility);
}

void TCharacter::Decay_Race_Hostility(double milliseconds) {
    const double d = milliseconds / 1000.0;
    // Each elapsed second removes one second of hostility. A value below the decrement goes to
    // exactly 0 instead of going negative: 1500 ms takes 1.5, so 1.0 becomes 0.
    for (double& h : Race_Hostility) h = h > d ? h - d : 0.0;
}

double TCharacter::Race_Hostility_Of(int race) const {
    if (race < 1 || race > kCharacter_Races) return 0.0;
    return Race_Hostility[static_cast<std::size_t>(race - 1)];
}

// Any time left, however small, counts as hostile.
bool TCharacter::Race_Hostile_To_Player(int race) const { return Race_Hostility_Of(race) > 0.0; }

// Saved and Loaded both walk Fields in file order, so the two stay symmetric.
bool TCharacter::Save_To_Stream(TValue_Writer& w) const { return Saved(w, *this); }

bool TCharacter::Load_From_Stream(TValue_Reader& r) { return Loaded(r, *this); }

// Messages is marked as needed only in the game, so a tool may leave it unbound.
std::vector<TPort_Binding> Character_Ports(const TCharacter& character) {
    return {
        Port_Binding("Events", character.Events),
        Port_Binding("Messages", character.Messages, TPort_Need::Game_Not_Tools),
        Port_Binding("On_Ratings_Changed", character.On_Ratings_Changed),
        Port_Binding("On_Experience_Added", character.On_Experience_Added),
    };
}

}  // namespace vantorex
