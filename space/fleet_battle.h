#pragma once
// Two hostile fleets of a campaign's computer ships fighting in a system of
// their own: the headless battle the data tool runs and the benchmarks time.
// The system is square, 4000 units across or wider when a fleet's rows need
// it (Battle_Map_Size), and scaled against the campaign's own map size as a
// 4000-unit map of the campaign would be (the AI's distances by the map
// scaling factor, the weapons by the weapon scaling factor), so a larger
// battle is the same fight along a longer line; a star, planets and an
// asteroid field come from the first of the campaign's maps that has each,
// around the system's middle; the ships are made from the campaign's flying enemy classes: most
// from the battle-line classes whose hulls carry eight weapon slots or more,
// one in five from the other classes in turn, so the weapons, point
// defence, carriers and mine layers those name all fight; the weapon slots
// the outfitting left empty get the races' bolts and torpedoes. The fleets start 300 units apart at the middle of the
// system and hunt each other from the first step.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vantorex {

class TSpace_Object_List;

inline constexpr int kBattle_Map_Size = 4000;
inline constexpr double kBattle_Fleet_Gap = 300.0;
// The room left between a fleet's outermost ships and the system's edges.
inline constexpr double kBattle_Map_Margin = 100.0;
// A system grows in steps of this many units.
inline constexpr int kBattle_Map_Step = 500;
// The most objects a battle's ship brings into the system at once, with
// room to spare: the ship, its fighters, its shots and mines in flight and
// the explosions, smoke and embers of the fighting (the battles measured
// peak at about 25).
inline constexpr int kBattle_Objects_Per_Ship = 30;

// The side of the system a battle of so many ships is fought in: 4000
// units, or more when the rows of a fleet and the room at both their ends
// would not fit, rounded up to a step.
int Battle_Map_Size(int ships);
// The most ships one battle may hold: each brings up to
// kBattle_Objects_Per_Ship objects, and a system holds at most 49999.
int Most_Battle_Ships();

struct TFleet_Battle_Setup {
    std::uint64_t Seed = 1;
    int Ships = 400;    // split between the fleets, the first taking the smaller half
    int Time_Rate = 1;  // 1, 2, 4 or 8
    int Ship_Level = 4;
};

class TFleet_Battle {
public:
    TFleet_Battle();
    ~TFleet_Battle();
    TFleet_Battle(const TFleet_Battle&) = delete;
    TFleet_Battle& operator=(const TFleet_Battle&) = delete;

    // Reads the campaign of the folder (its CampaignData.txt and the files it
    // names) and sets the battle up. False, with the reasons, when the
    // campaign cannot be read or has no enemy class a ship can be made of.
    bool Set_Up(const std::filesystem::path& campaign_folder, const TFleet_Battle_Setup& setup,
                std::vector<std::string>& errors);

    // One 20 ms step of the whole system.
    void Step();

    TSpace_Object_List& Objects();
    // The side of the square system, in distance units.
    int Map_Size() const;
    int Object_Count() const;
    // Torpedoes, directed torpedoes, beams, bolts and mines in the system.
    int Projectile_Count() const;
    // Ships neither dying nor launched from a carrier.
    int Survivors() const;
    std::uint64_t State_Hash() const;
    // The enemy classes the fleets were made of, in the order they were used.
    const std::vector<std::string>& Fleet_Classes() const;

private:
    struct TWorld;
    std::unique_ptr<TWorld> world_;
};

}  // namespace vantorex
