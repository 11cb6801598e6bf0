#pragma once
// The player's career: name, level with its rank and grade, credits,
// experience, command points and the seven ratings they buy, the completed
// jobs, the sites whose fee was paid, and how long each race stays hostile
// after the player's attacks.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/port_binding.h"
#include "foundation/record_fields.h"
#include "foundation/value_lists.h"
#include "foundation/value_stream.h"

namespace vantorex {

class TCharacter_Class;
class TCampaign_Events_List;
class TMessage_Port;

inline constexpr int kCharacter_Races = 20;
inline constexpr double kMax_Race_Hostility = 60.0;  // seconds

enum class Character_Rating : int {
    Attack = 0,
    Defense,
    Negotiation,
    Hull_Regen,
    Armor_Regen,
    Shields_Regen,
    Energy_Regen,
};
inline constexpr int kCharacter_Ratings = 7;

class TCharacter {
public:
    std::string Name;
    std::uint16_t Level = 1;
    std::int32_t Credits = 0;
    std::int32_t Experience = 0;  // toward the next level
    std::uint16_t Unspent_Command_Points = 0;
    bool New_Mission_Flag = false;
    std::uint16_t Command_Points_Per_Level = 0;
    std::int32_t Starting_Credits = 0;
    std::array<double, kCharacter_Ratings> Ratings{};
    std::array<double, kCharacter_Ratings> Rating_Steps{};
    std::array<double, kCharacter_Ratings> Rating_Maxima{};
    std::int32_t Experience_Added_Past_Last_Level = 0;
    TLongintList Experience_Table;  // item 0 is level 1
    std::vector<std::string> Completed_Job_Names;  // lower case
    TWordList Completed_Job_Counts;                // parallel to the names
    std::vector<std::string> Paid_Sites;           // lower case
    std::array<double, kCharacter_Races> Race_Hostility{};  // race 1 at [0]

    // The character's ports, not saved; Character_Ports lists them and the
    // game binds each one when its world is wired. Where credit changes are
    // reported (null only while no campaign exists) and where the level
    // sound plays (a headless tool has none: silent).
    TCampaign_Events_List* Events = nullptr;
    TMessage_Port* Messages = nullptr;
    // Called after a rating was raised: the player's ship recomputes its
    // statistics with the new bonuses.
    std::function<void()> On_Ratings_Changed;
    // Called at the end of every Add_Experience, so the game options' player
    // summary can be refreshed (the caller skips it without a player ship).
    std::function<void()> On_Experience_Added;

    // Loads the character data file and applies it. False, with the
    // character unchanged, when the file has errors or gives no experience
    // levels (a career with no levels cannot grow).
    bool Load_Character_Data(const std::string& file_name, std::vector<std::string>* error_lines = nullptr);
    // Takes the rules; empties the completed jobs and paid sites. Name, level,
    // credits, experience, points and hostility stay.
    void Apply_Definition(const TCharacter_Class& definition);
    void Set_Name(std::string name) { Name = std::move(name); }

    // ---- Experience and levels.
    // Experience needed to go from the current level to the next; 0 or less
    // means there is no further level.
    std::int32_t Experience_For_Next_Level() const;
    void Add_Experience(std::int32_t n);
    // Adds a positive n; a negative n takes experience down to 0 at most; the
    // level never falls.
    void Change_Experience(std::int32_t n);

    static std::string Rank_Title(int group);
    std::string Character_Rank_Title() const;
    std::string Character_Rank_And_Grade() const;

    // ---- Credits: each change but a zero one reports "Player Changes Credits".
    void Add_Credits(std::int32_t n);
    // Takes n, or everything when n is more than the credits held.
    void Subtract_Credits(std::int32_t n);
    void Change_Credits(std::int32_t n);

    // ---- Command points and ratings.
    bool Use_Command_Point();
    void Raise_Rating(Character_Rating rating);
    double Rating(Character_Rating rating) const { return Ratings[static_cast<std::size_t>(rating)]; }
    void Set_New_Mission_Flag(bool flag) { New_Mission_Flag = flag; }

    // ---- Completed jobs and paid sites (names compared in lower case).
    void Count_Completed_Job(std::string_view name);
    int Completed_Job_Count(std::string_view name) const;
    void Add_Paid_Site(std::string_view site_name);
    bool Site_Fee_Paid(std::string_view site_name) const;

    // ---- Hostility, races 1 .. 20; any other race is ignored (never hostile).
    void Add_Race_Hostility(int race, double damage);
    void Decay_Race_Hostility(double milliseconds);
    bool Race_Hostile_To_Player(int race) const;
    double Race_Hostility_Of(int race) const;

    // ---- The character record. A record that does not read whole raises
    // Game_Error and leaves the character as it was.
    bool Save_To_Stream(TValue_Writer& writer) const;
    bool Load_From_Stream(TValue_Reader& reader);

    // The saved record, in file order (foundation/record_fields.h).
    template <class Self, class Io>
    static void Fields(Self& c, Io& io) {
        io.String(c.Name);
        io.Word(c.Level);
        io.Integer(c.Credits, c.Experience);
        io.Word(c.Unspent_Command_Points);
        io.Bool(c.New_Mission_Flag);
        io.Word(c.Command_Points_Per_Level);
        io.Integer(c.Starting_Credits);
        io.Float(c.Ratings, c.Rating_Steps, c.Rating_Maxima);
        io.Integer(c.Experience_Added_Past_Last_Level);
        io.Integer(c.Experience_Table);
        io.String(c.Completed_Job_Names);
        io.Word(c.Completed_Job_Counts);
        io.String(c.Paid_Sites);
        io.Float(c.Race_Hostility);
    }

private:
    void Report_Credits_Changed();
};

// Every port of the character (its four links to the game above it).
std::vector<TPort_Binding> Character_Ports(const TCharacter& character);

}  // namespace vantorex
