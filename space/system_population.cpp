/*
 * Puts computer ships into a system from the campaign's definitions. Appearance groups roll each
 * listed ship or group against a chance that grows with difficulty, enemy groups make a leader and
 * its followers, and appearances tag the ships they claim for the event engine. Load_Map_Objects
 * handles arrival: an aged system first releases and purges its leaving ships, re-outfits the rest
 * and rolls the map's appearance group, and then the campaign's immediate appearances and queued
 * groups for that map are drained. Spawn_Due_Appearances later drains the due appearances, with a
 * warp flash.
 */
#include "space/system_population.h"

#include <algorithm>

#include "database/enemy_appearance_group.h"
#include "database/enemy_classes.h"
#include "database/enemy_group.h"
#include "database/ship_classes.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"
#include "space/enemy_outfitting.h"
#include "space/map_ship_maker.h"
#include "space/population_port.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/ship_name_files.h"
#include "space/simulation_context.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"

namespace vantorex {
namespace {

constexpr double kFollow_Distance = 100.0;

// Accepts only one to nine decimal digits, so the value always fits a 32-bit int and stoi cannot
// throw: "12" gives 12, while "", "-3" and "1e5" give 0.
int Decimal_Or_Zero(const std::string& text) {
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(text);
}

Game_Random& Random_Of(const TSystem_Population& with) { return with.Objects.Context().Generator(); }

TSpace_Object* Object_Named(const TSpace_Object_List& list, const std::string& name) {
    for (int i = 1; i <= list.Count(); ++i)
        if (TSpace_Object* object = list.Get_Object_At(i); object && object->Object_Name() == name) return object;
    return nullptr;
}

// An ID of 0 means no ship; an ID of a non-ship object also gives null.
TShip* Ship_Of(const TSpace_Object_List& list, std::uint16_t id) {
    return id ? dynamic_cast<TShip*>(list.Find_By_ID(id)) : nullptr;
}

// The entry's name, or one of its alternatives, all equally likely.
std::string Pick_Name(const TSystem_Population& with, const TCampaign_Enemy_Appearance_Group_Enemy& entry) {
    // With two alternatives (k = 2): r = 1 keeps the entry's name, r = 2 picks Variations[0] and r
    // = 3 picks Variations[1].
    const int k = static_cast<int>(entry.Variations.size());
    if (k == 0) return entry.Name;
    const int r = Random_Range(Random_Of(with), 1, k + 1);
    return r > 1 ? entry.Variations[static_cast<std::size_t>(r - 2)] : entry.Name;
}

// Kinds 2 and 4 search around the object of that name, and kind 3 around the map entry whose
// number is the name read as digits. Any other kind, a missing object or a missing entry returns
// false and leaves x, y, z as they were.
bool Find_Spot_Near(const TSystem_Population& with, int kind, const std::string& name, int map_index, double& x,
                    double& y, double& z) {
    const double scale = with.Campaign.Distance_Scale();
    if (kind == 2 || kind == 4) {
        const TSpace_Object* object = Object_Named(with.Objects, name);
        return object &&
               with.Objects.Find_Free_Position_Around(object->Position(), x, y, z, 20.0 * scale, object->Get_Size());
    }
    if (kind == 3) {
        double px = 0, py = 0, pz = 0;
        // Map index 0 or below means the campaign's current map.
        const int index = map_index > 0 ? map_index : with.Campaign.Current_Map_Index();
        if (!with.Campaign.Find_Map_Entry(index, Decimal_Or_Zero(name), px, py, pz)) return false;
        const D3DVECTOR centre{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)};
        return with.Objects.Find_Free_Position_Around(centre, x, y, z, 5.0, 10.0 * scale);
    }
    return false;
}

// A name of its race's list for a ship of a class that wants one; empty
// otherwise.
std::string Unique_Ship_Name(const TSystem_Population& with, const std::string& class_name) {
    if (!with.Outfit.Settings) return {};
    const TEnemy_Class* enemy = Find_Enemy_Class_By_Name(*with.Outfit.Settings, class_name);
    if (!enemy || !enemy->Gets_Unique_Ship_Name) return {};
    const std::string path = with.Campaign.Race_Ship_Names_File(enemy->Race_Group);
    if (path.empty()) return {};
    return Choose_Unique_Ship_Name(Ship_Names_In_File(path), with.Objects, Random_Of(with));
}

// Every ship made here is temporary and gets its model built at once; the level is clamped, so 0
// or below becomes 1.
std::uint16_t Make_Ship(const TSystem_Population& with, const std::string& class_name, int level, double x, double y,
                        double z) {
    TMap_Ship_Request request;
    request.Enemy_Class_Name = class_name;
    request.Name = class_name;
    request.First_Ship_String = Unique_Ship_Name(with, class_name);
    request.Level = static_cast<std::uint16_t>(std::clamp(level, 1, 65535));
    request.X = x, request.Y = y, request.Z = z;
    request.Temporary = true;
    request.Build_Model = true;
    // Whatever the maker puts into this list is dropped.
    std::vector<std::string> ignored;
    return with.Ships.Create_Enemy_Ship_For_Map(request, ignored);
}

}  // namespace

// An unplaced ship overwrites x, y, z with a free position found with the figure 20.0, which,
// unlike the group search, is not multiplied by the distance scale.
std::uint16_t Create_Enemy_Ship(const TSystem_Population& with, const std::string& class_name, double x, double y,
                                double z, bool placed) {
    if (!placed) with.Objects.Find_Free_Position(x, y, z, 20.0);
    return Make_Ship(with, class_name, with.Campaign.Player_Level(), x, y, z);
}

std::uint16_t Create_Enemy_Group(const TSystem_Population& with, const std::string& group_name,
                                 std::vector<std::uint16_t>* ids, double x, double y, double z, bool placed) {
    const TCampaign_Enemy_Group* group = nullptr;
    // Stops at the first group whose name matches.
    for (int i = 1; i <= Enemy_Groups.Count() && !group; ++i)
        if (Same_Text(Enemy_Groups.At(i).Group_Name, group_name)) group = &Enemy_Groups.At(i);
    if (!group) return 0;
    const double scale = with.Campaign.Distance_Scale();
    if (!placed) with.Objects.Find_Free_Position(x, y, z, 20.0 * scale);
    const D3DVECTOR centre{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    std::uint16_t leader = 0;
    std::vector<std::uint16_t> followers;
    for (int m = 1; m <= group->Group_Enemies.Count(); ++m) {
        const TCampaign_Enemy_Group_Enemy& member = group->Group_Enemies.At(m);
        double mx = x, my = y, mz = z;
        // The leader takes the group's centre itself. Every other member is searched a spot around
        // it and, failing that, gets a free spot anywhere.
        if (!member.Is_Leader && !with.Objects.Find_Free_Position_Around(centre, mx, my, mz, 10.0, 10.0 * scale))
            with.Objects.Find_Free_Position(mx, my, mz, 20.0 * scale);
        const std::uint16_t id =
            Make_Ship(with, member.Class_Name, with.Campaign.Player_Level() + member.Ship_Level_Plus, mx, my, mz);
        // A member that could not be made is left out of ids and out of the followers.
        if (id == 0) continue;
        if (ids) ids->push_back(id);
        if (member.Is_Leader) leader = id;
        else followers.push_back(id);
    }
    // Members listed before their leader follow it too.
    for (const std::uint16_t id : followers)
        if (TShip* ship = Ship_Of(with.Objects, id)) ship->Set_Guard(leader, group->Follow_Distance);
    // Stays 0 when no member is marked leader or the leader failed; the followers were still given
    // guard 0.
    return leader;
}

void Generate_Map_Contents(const TSystem_Population& with, int group_index, const std::string& description,
                           const std::string& follow_target_name, double x, double y, double z, bool placed) {
    // Indexes outside the loaded set do nothing.
    if (group_index < 1 || group_index > Enemy_Appearance_Groups.Count()) return;
    const TCampaign_Enemy_Appearance_Group& group = Enemy_Appearance_Groups.At(group_index);
    Game_Random& random = Random_Of(with);
    // Difficulty 2 or below adds nothing. At difficulty 4 (two steps), a chance of 30 with 10 per
    // step passes on a roll of 50 or less.
    const int difficulty_steps = std::max(with.Campaign.Difficulty() - 2, 0);
    std::uint16_t target = 0;
    if (!follow_target_name.empty())
        if (const TSpace_Object* object = Object_Named(with.Objects, follow_target_name)) target = object->Get_ID();
    const auto passes = [&](const TCampaign_Enemy_Appearance_Group_Enemy& e) {
        return e.Chance + e.Inc_Chance_Per_Difficulty * difficulty_steps >= Random_Range(random, 1, 100);
    };
    int made = 0;
    for (int i = 1; i <= group.Possible_Enemy_Ships.Count(); ++i) {
        const TCampaign_Enemy_Appearance_Group_Enemy& e = group.Possible_Enemy_Ships.At(i);
        // The minimum player level is checked only for single ships, not for the groups below.
        if (e.Minimum_Level_For_Appearance > with.Campaign.Player_Level()) continue;
        // A Ship_Repeats of 0 makes no ship of this entry, while groups are rolled at least once.
        for (int r = 0; r < e.Ship_Repeats; ++r) {
            if (!passes(e)) continue;
            const std::string name = Pick_Name(with, e);
            double sx = x, sy = y, sz = z;
            // Counts rolls that passed, not ships made, so the first passing roll takes the spot
            // itself even if its ship then fails.
            if (++made > 1) {
                const D3DVECTOR centre{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
                if (!with.Objects.Find_Free_Position_Around(centre, sx, sy, sz, 10.0, 10.0))
                    with.Objects.Find_Free_Position(sx, sy, sz, 10.0);
            }
            // A spot that was never found is no spot to gather around: an
            // unplaced ship finds a free place of its own anywhere in the
            // system, the first as much as the rest.
            TShip* ship = Ship_Of(with.Objects, Create_Enemy_Ship(with, name, sx, sy, sz, placed));
            if (!ship) continue;
            ship->Set_Description(description);
            // Only single ships follow the named target; group members keep following their own
            // leader.
            if (target > 0) ship->Set_Guard(target, static_cast<std::uint16_t>(kFollow_Distance));
        }
    }
    for (int i = 1; i <= group.Possible_Enemy_Groups.Count(); ++i) {
        const TCampaign_Enemy_Appearance_Group_Enemy& e = group.Possible_Enemy_Groups.At(i);
        for (int r = 0; r < std::max<int>(e.Ship_Repeats, 1); ++r) {
            if (!passes(e)) continue;
            std::vector<std::uint16_t> ids;
            // Each member made gets the description, not only the leader.
            Create_Enemy_Group(with, Pick_Name(with, e), &ids, x, y, z, placed);
            for (const std::uint16_t id : ids)
                if (TShip* ship = Ship_Of(with.Objects, id)) ship->Set_Description(description);
        }
    }
}

void Generate_Appearance_Group(const TSystem_Population& with, int location_kind, const std::string& location_name,
                               const std::string& group_name, int map_index, const std::string& description,
                               const std::string& follow_target_name) {
    double x = 0, y = 0, z = 0;
    const bool found = Find_Spot_Near(with, location_kind, location_name, map_index, x, y, z);
    int index = 0;
    // Unlike the group search, this loop does not stop, so the last matching name wins.
    for (int i = 1; i <= Enemy_Appearance_Groups.Count(); ++i)
        if (Same_Text(Enemy_Appearance_Groups.At(i).Appearance_Group_Name, group_name)) index = i;
    // Whether a spot was found becomes placed, so with no spot every ship searches a free place of
    // its own.
    if (index > 0) Generate_Map_Contents(with, index, description, follow_target_name, x, y, z, found);
}

void Create_Appearance(const TSystem_Population& with, const TPopulation_Appearance& a, bool warp_in,
                       int map_index) {
    int kind = a.Location_Kind;
    std::string name = a.Location_Name;
    // A location other than "anywhere", in any case, overrides the kind and name with a search
    // around the object of that name.
    if (!a.Location.empty() && Lower_Case(a.Location) != "anywhere") kind = 4, name = a.Location;
    double x = 0, y = 0, z = 0;
    const bool found = Find_Spot_Near(with, kind, name, map_index, x, y, z);
    std::vector<std::uint16_t> group;
    std::uint16_t made = 0;
    if (!a.Group_Name.empty()) made = Create_Enemy_Group(with, a.Group_Name, &group, x, y, z, found);
    std::vector<TSpace_Object*> receivers;
    if (a.Type == 1 || a.Type == 2) {
        // Types 1 and 2 fall back to a single ship of the class only when no group was asked for
        // or the group made nothing. When a group was made, only its leader receives the fields.
        if (made == 0 && group.empty() && !a.Class_Name.empty())
            made = Create_Enemy_Ship(with, a.Class_Name, x, y, z, found);
        if (TSpace_Object* object = made ? with.Objects.Find_By_ID(made) : nullptr) receivers.push_back(object);
    } else if (a.Type == 3) {
        for (const std::uint16_t id : group)
            if (TSpace_Object* object = with.Objects.Find_By_ID(id)) {
                object->Set_Description(a.First_Text);
                receivers.push_back(object);
            }
    } else if (a.Type == 4) {
        // For type 4 the class name names an object already in the system, and nothing new is
        // made.
        if (TSpace_Object* object = Object_Named(with.Objects, a.Class_Name)) receivers.push_back(object);
    }
    for (TSpace_Object* object : receivers) {
        auto* ship = dynamic_cast<TShip*>(object);
        if (!ship) continue;
        TShip_Fields& f = ship->Fields();
        // The event engine finds the ships of an appearance by its number.
        f.Event_ID = std::to_string(a.Number);
        // A job's own ship takes the name and captain the job gave it, even
        // when the job gave none.
        if (a.Type == 1 || a.Type == 2) f.Class_Texts[0] = a.First_Text;
        // Only type 1 also sets the second text.
        if (a.Type == 1) f.Class_Texts[1] = a.Second_Text;
        f.Patrol_Type = Lower_Case(a.Tag);
        f.Hunt_Tag = a.Value_1;
        f.Own_Tag = a.Value_2;
        // A ship already in the system flashes too: the player sees which
        // one the appearance has just claimed.
        if (warp_in) ship->Start_Warp_Flash(2);
    }
}

// Without outfit settings nothing is raised.
void Raise_Enemy_Ship_Levels(const TSystem_Population& with) {
    if (!with.Outfit.Settings) return;
    const int level = with.Campaign.Player_Level();
    for (int i = 1; i <= with.Objects.Count(); ++i) {
        auto* ship = dynamic_cast<TShip*>(with.Objects.Get_Object_At(i));
        // Any ship below the level is raised, whoever flies it, but never
        // the player's own: its outfit is the player's.
        if (!ship || ship->Is_Player_Ship() || ship->Fields().Level >= level) continue;
        // The class is the one the ship is named after: a ship the map named
        // otherwise keeps the outfit it was given.
        const TEnemy_Class* enemy = Find_Enemy_Class_By_Name(*with.Outfit.Settings, ship->Object_Name());
        const TClass_Starting_Player_Ship* hull = enemy ? Find_Enemy_Purchase_Ship_Class(*enemy) : nullptr;
        if (!hull) continue;
        // What the ship was named and told by its appearance outlives the
        // new outfit.
        const std::string name = ship->Object_Name();
        const std::string displayed = ship->Displayed_Name();
        const std::string description = ship->Description();
        const TShip_Fields kept = ship->Fields();
        // Equipment, components and level all come from the class at the player's level; the name,
        // description and event fields are restored afterwards.
        Apply_Enemy_Class_To_Ship(*ship, *enemy, *hull, level, level, level, level, "", with.Outfit);
        ship->Set_Object_Name(name);
        ship->Set_Displayed_Name(displayed);
        ship->Set_Description(description);
        TShip_Fields& f = ship->Fields();
        f.Class_Texts[0] = kept.Class_Texts[0];
        f.Class_Texts[1] = kept.Class_Texts[1];
        f.Event_ID = kept.Event_ID;
        f.Patrol_Type = kept.Patrol_Type;
        f.Hunt_Tag = kept.Hunt_Tag;
        f.Own_Tag = kept.Own_Tag;
    }
}

void Load_Map_Objects(const TSystem_Population& with, int map_index) {
    TPopulation_Port& campaign = with.Campaign;
    const int m = map_index > 0 ? map_index : campaign.Current_Map_Index();
    const std::string map_name = campaign.Map_Name(m);
    // Aging happens only when the campaign says the system has aged; otherwise only the pending
    // appearances and queued groups are made.
    if (campaign.System_Has_Aged()) {
        // Ships that leave with the aging take their components out of play.
        for (int i = 1; i <= with.Objects.Count(); ++i) {
            auto* ship = dynamic_cast<TShip*>(with.Objects.Get_Object_At(i));
            TShip_Component_List* registry = ship ? ship->Components() : nullptr;
            // Only ships flagged for removal release their components, and this is done before the
            // purge, while the ships and their inventories still exist.
            if (!registry || !ship->Remove_Flag()) continue;
            TInventory_List& inventory = ship->Fields().Inventory;
            for (int r = 1; r <= inventory.Get_Inventory_Count(); ++r)
                registry->Release_Component(inventory.Get_Inventory_Component_ID(r));
            inventory.Inventory_Clear();
        }
        with.Objects.Purge_Removed();
        with.Objects.Purge_Cargo();
        // Survivors are raised before the fresh roll, which then adds ships at the player's level
        // at free spots.
        Raise_Enemy_Ship_Levels(with);
        const std::string wanted = Lower_Case(campaign.Map_Appearance_Group(m));
        int index = 0;
        for (int i = 1; i <= Enemy_Appearance_Groups.Count(); ++i)
            if (Lower_Case(Enemy_Appearance_Groups.At(i).Appearance_Group_Name) == wanted) index = i;
        if (index > 0) Generate_Map_Contents(with, index, "", "", 0, 0, 0, false);
    }
    TPopulation_Appearance appearance;
    while (campaign.Take_Immediate_Appearance(map_name, appearance)) Create_Appearance(with, appearance, false, map_index);
    TQueued_Population queued;
    while (campaign.Take_Queued_Object(map_name, queued))
        Generate_Appearance_Group(with, queued.Location_Kind, queued.Location_Name, Lower_Case(queued.Group_Name),
                                  map_index, queued.Description, queued.Follow_Target_Name);
}

void Spawn_Due_Appearances(const TSystem_Population& with) {
    const int m = with.Campaign.Current_Map_Index();
    const std::string map_name = with.Campaign.Map_Name(m);
    TPopulation_Appearance appearance;
    while (with.Campaign.Take_Due_Appearance(map_name, appearance)) Create_Appearance(with, appearance, true, m);
}

}  // namespace vantorex
