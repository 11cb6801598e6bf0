#pragma once
// What repopulating a system needs from the running campaign: the player's
// level and the difficulty, how long the system was left alone, the systems'
// names and appearance groups, and the enemy appearances and job-queued
// objects waiting for a system. The campaign answers through this port.
#include <cstdint>
#include <string>

namespace vantorex {

// An enemy appearance as the simulation makes it.
struct TPopulation_Appearance {
    int Type = 1;            // 1, 2 a ship or group; 3 a group; 4 an object already there
    int Location_Kind = 0;   // 2, 4 near a named object; 3 near planet or site number
    std::string Location_Name;
    std::string Location;    // "anywhere", empty, or an object's name
    std::int32_t Number = 0;
    std::string Class_Name;
    std::string First_Text;   // the ship's name
    std::string Second_Text;  // its captain's name
    std::string Group_Name;
    std::string Tag;          // its movement pattern
    std::uint16_t Value_1 = 0;  // the tag of the object it hunts (an escort's enemies)
    std::uint16_t Value_2 = 0;  // the tag it carries (the escorted ship)
};

// An appearance group a job asked for in a system.
struct TQueued_Population {
    int Location_Kind = 0;
    std::string Location_Name;
    std::string Group_Name;
    std::string Description;
    std::string Follow_Target_Name;
};

class TPopulation_Port {
public:
    virtual ~TPopulation_Port() = default;
    virtual int Player_Level() const = 0;
    virtual int Difficulty() const = 0;  // 1 .. 4
    // Whether the system was saved more than 10 stardates ago.
    virtual bool System_Has_Aged() const = 0;
    virtual int Current_Map_Index() const = 0;
    virtual std::string Map_Name(int map_index) const = 0;
    virtual std::string Map_Appearance_Group(int map_index) const = 0;
    virtual double Distance_Scale() const { return 1.0; }
    // Takes out (removes from the campaign) the first appearance of that
    // system whose delay is 0 / whose delay has run out; false when none.
    virtual bool Take_Immediate_Appearance(const std::string& map_name, TPopulation_Appearance& appearance) = 0;
    virtual bool Take_Due_Appearance(const std::string& map_name, TPopulation_Appearance& appearance) = 0;
    // Takes out the first object a job queued for the system (name in any
    // letter case); false when none.
    virtual bool Take_Queued_Object(const std::string& map_name, TQueued_Population& queued) = 0;
    // The path of the race's ship-names file; empty when the race has none.
    virtual std::string Race_Ship_Names_File(const std::string& race) const {
        (void)race;
        return {};
    }
    // The position of planet or site `number` of the system; false when none.
    virtual bool Find_Map_Entry(int map_index, int number, double& x, double& y, double& z) const {
        (void)map_index, (void)number, (void)x, (void)y, (void)z;
        return false;
    }
};

}  // namespace vantorex
