#include "space/fleet_battle.h"

#include <algorithm>
#include <cmath>

#include "database/class_campaign.h"
#include "database/class_map.h"
#include "database/comp_config_class.h"
#include "database/comp_classes.h"
#include "database/enemy_classes.h"
#include "database/ship_class_files.h"
#include "database/ship_classes.h"
#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"
#include "space/ai_script_cache.h"
#include "space/campaign_folder.h"
#include "space/computer_ship_behaviour.h"
#include "space/enemy_outfitting.h"
#include "space/enemy_ship_maker.h"
#include "space/map_instantiation.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_kinds.h"
#include "space/space_object_kinds_registration.h"
#include "space/space_object_list.h"
#include "space/state_hash.h"
#include "space/world_tick.h"

namespace vantorex {

namespace {

// Each fleet stands in two rows, ships this far apart (centre to centre)
// and the rows this far apart; the back row stands in the gaps of the front
// row, so its shots at the ships opposite pass between its own ships
// instead of into them.
constexpr int kFleet_Rows = 2;
constexpr double kShip_Spacing = 38.0;
constexpr double kRow_Gap = 40.0;
constexpr double kFleet_Depth = (kFleet_Rows - 1) * kRow_Gap;
constexpr double kRow_Shift = kShip_Spacing / kFleet_Rows;
constexpr std::uint16_t kFirst_Fleet_Tag = 1, kSecond_Fleet_Tag = 2;
// Classes whose hulls carry this many armed weapon slots or more stand in
// the battle line; one ship in so many is an escort of another class.
constexpr int kBattle_Line_Weapons = 8;
constexpr int kEscort_Every = 5;

bool Is_Projectile(std::uint8_t kind) {
    using K = Space_Object_Kind;
    for (const K k : {K::Torpedo, K::Directed_Torpedo, K::Beam, K::Bolt, K::Mine})
        if (kind == static_cast<std::uint8_t>(k)) return true;
    return false;
}

// The scenery of the battle's system: where each kind stands, as a share of
// a 4000-unit system; a wider system keeps it around its middle alike.
struct TScenery_Place {
    const char* Type;
    int Most;
    double Spots[3][2];
};
constexpr TScenery_Place kScenery[] = {
    {"star", 1, {{0.25, 0.25}}},
    {"planet", 3, {{0.75, 0.3}, {0.3, 0.75}, {0.72, 0.72}}},
    // Behind the second fleet, so ships steer round its rocks.
    {"asteroid field", 1, {{0.5, 0.66}}},
};

// The weapon slots of the hull's layout that have a firing point.
int Weapon_Slots(const TClass_Starting_Player_Ship& hull) {
    const TComp_Config_Class* layout =
        Find_Comp_Config_Class_By_Name(Comp_Config_Classes, hull.Component_Configuration_Slots_Name);
    if (!layout) return 0;
    int count = 0;
    for (int s = 1; s <= layout->Slot_Count(); ++s)
        count += Lower_Case(layout->Comp_Types_Allowed[static_cast<std::size_t>(s - 1)]).find("weapon") !=
                         std::string::npos &&
                 layout->Weapon_Firing_Points.Get_Item(s) > 0;
    return count;
}

}  // namespace

struct TFleet_Battle::TWorld {
    TClass_Campaign campaign;
    TEnemy_Class_List enemies;
    TShip_Class_Files hull_files;
    Game_Random random{1};
    TGame_Options options;
    std::unique_ptr<TFolder_Campaign_Port> campaign_port;
    std::unique_ptr<TFolder_Mesh_Port> meshes;
    TShip_Component_List registry;
    TAI_Script_Cache scripts;
    TCollecting_Error_Reporter script_errors;
    // Carriers launch their fighters through the maker made with the list.
    TComputer_Ship_Behaviour behaviour{[this](const TShip& carrier, const TShip_Component& unit,
                                              const std::string& name) -> std::unique_ptr<TShip> {
        return maker ? maker->Fighter_Maker()(carrier, unit, name) : nullptr;
    }};
    TSimulation_Context context;
    std::unique_ptr<TSpace_Object_List> list;
    std::unique_ptr<TEnemy_Ship_Maker> maker;
    std::unique_ptr<TWorld_Tick> tick;
    std::vector<std::string> fleet_classes;
    int map_size = kBattle_Map_Size;
};

TFleet_Battle::TFleet_Battle() : world_(std::make_unique<TWorld>()) {}
TFleet_Battle::~TFleet_Battle() = default;

namespace {

// The width of a fleet's rows of so many ships, from the first ship's
// centre to the last's.
double Rows_Width(int ships) {
    const int columns = (ships + kFleet_Rows - 1) / kFleet_Rows;
    return (columns - 1) * kShip_Spacing + (kFleet_Rows - 1) * kRow_Shift;
}

// A copy of the first object of the type in the campaign's maps, for every
// spot of the type, placed at its spot.
void Add_Scenery(const TClass_Campaign& campaign, const std::filesystem::path& folder, int map_size,
                 TClass_Map& scenery) {
    std::vector<std::unique_ptr<TClass_Map_Object>> found[std::size(kScenery)];
    for (int m = 1; m <= campaign.Maps.Count(); ++m) {
        TClass_Map map;
        TCollecting_Error_Reporter quiet;
        const TScoped_Error_Reporter scope(quiet);
        if (!Load_Class_Map(map, (folder / campaign.Maps.At(m).Map_Map_Filename).string(), campaign.Map_Scaling_Factor))
            continue;
        for (int o = 1; o <= map.Objects.Count(); ++o)
            for (std::size_t k = 0; k < std::size(kScenery); ++k)
                if (Lower_Case(Trim(map.Objects.At(o).Type)) == kScenery[k].Type &&
                    static_cast<int>(found[k].size()) < kScenery[k].Most)
                    found[k].push_back(std::make_unique<TClass_Map_Object>(map.Objects.At(o)));
    }
    for (std::size_t k = 0; k < std::size(kScenery); ++k)
        for (std::size_t i = 0; i < found[k].size(); ++i) {
            TClass_Map_Object& object = *found[k][i];
            object.Position = "absolute coordinates";
            object.Offset_Name = "none";
            const double shift = (map_size - kBattle_Map_Size) / 2.0;
            object.Starting_X = kScenery[k].Spots[i][0] * kBattle_Map_Size + shift;
            object.Starting_Y = kScenery[k].Spots[i][1] * kBattle_Map_Size + shift;
            object.Starting_Z = 0.0;
            Add_Map_Object(scenery, std::move(found[k][i]));
        }
}

}  // namespace

int Battle_Map_Size(int ships) {
    const int larger_fleet = ships - ships / 2;
    const double needed = Rows_Width(larger_fleet) + 2.0 * kBattle_Map_Margin;
    if (needed <= kBattle_Map_Size) return kBattle_Map_Size;
    return static_cast<int>(std::ceil(needed / kBattle_Map_Step)) * kBattle_Map_Step;
}

int Most_Battle_Ships() { return kLast_Object_ID / kBattle_Objects_Per_Ship; }

bool TFleet_Battle::Set_Up(const std::filesystem::path& folder, const TFleet_Battle_Setup& setup,
                           std::vector<std::string>& errors) {
    TWorld& w = *world_;
    const auto file = [&](const std::string& name) { return (folder / name).string(); };
    if (!Load_Campaign_Data_File(w.campaign, file("CampaignData.txt"))) {
        errors.push_back("Could not load campaign: " + file("CampaignData.txt"));
        return false;
    }
    // The battle's system is larger than the campaign's own maps; like a
    // 4000-unit map of the campaign it is scaled: the AI's distances by the
    // map scaling factor, the weapons' reach and punch by the weapon scaling
    // factor, so the fleets fight across it as they would across one of the
    // campaign's systems. A wider system for more ships keeps that scale:
    // the fight is the same, only its line is longer.
    w.map_size = Battle_Map_Size(setup.Ships);
    const double scale = std::max(1.0, static_cast<double>(kBattle_Map_Size) / std::max(1, w.campaign.Map_Size_Width));
    w.campaign.Map_Scaling_Factor *= scale;
    w.campaign.Weapon_Scaling_Factor *= scale;
    if (!Load_Campaign_Ship_Definitions(folder, w.campaign, w.enemies, errors)) return false;
    if (!Load_Comp_Classes(file(w.campaign.Components_Filename), &errors, w.campaign.Weapon_Scaling_Factor)) {
        errors.push_back("Could not load the components: " + w.campaign.Components_Filename);
        return false;
    }
    const TShip_Class_Set* hulls = w.hull_files.Get(file(w.campaign.Purchase_Ships_Enemy_Filename));
    if (!hulls) {
        errors.push_back("Could not load the enemy hulls: " + w.campaign.Purchase_Ships_Enemy_Filename);
        return false;
    }
    Register_Space_Object_Kinds();

    w.random = Game_Random(setup.Seed);
    w.options.Time_Rate = static_cast<std::uint8_t>(setup.Time_Rate >= 8 ? 4 : setup.Time_Rate >= 4 ? 3
                                                    : setup.Time_Rate >= 2 ? 2 : 1);
    w.campaign_port = std::make_unique<TFolder_Campaign_Port>(w.campaign, w.map_size, w.map_size);
    w.meshes = std::make_unique<TFolder_Mesh_Port>(folder);
    w.context.Random = &w.random;
    w.context.Options = &w.options;
    w.context.Campaign = w.campaign_port.get();
    w.context.Meshes = w.meshes.get();
    w.context.Components = &w.registry;
    w.context.Errors = &w.script_errors;
    if (!w.campaign.AI_Script.empty())
        w.scripts.Load_AI_Script_File(file(w.campaign.AI_Script), w.campaign.Map_Scaling_Factor, &w.script_errors);
    w.context.AI_Scripts = &w.scripts;
    w.context.Ship_Behaviour = &w.behaviour;
    w.list = std::make_unique<TSpace_Object_List>(w.context);
    w.list->Setup_Grid(w.map_size, w.map_size);
    w.maker = std::make_unique<TEnemy_Ship_Maker>(*w.list, TEnemy_Outfit_Settings{&w.enemies, 2}, nullptr, hulls);

    // The scenery.
    TClass_Map scenery;
    scenery.Scaling_Factor = w.campaign.Map_Scaling_Factor;
    Add_Scenery(w.campaign, folder, w.map_size, scenery);
    TMap_Instantiation with(*w.list);
    with.Components = &w.registry;
    with.Ships = w.maker.get();
    std::vector<TMap_Entrance_Position> entrances;
    if (!Create_Map_Space_Objects(scenery, errors, with, entrances)) return false;

    // The classes the fleets are made of: every class whose hull exists and
    // can fly, and that is not a carrier's fighter (stations and relics
    // cannot close with the enemy). The heavily armed ones make the battle
    // line; the others escort it, each in turn, so the carriers, mine
    // layers, beams, guided torpedoes and point defence they bring all fight.
    std::vector<const TEnemy_Class*> line, escorts;
    for (int c = 1; c <= w.enemies.Classes.Count(); ++c) {
        const TEnemy_Class& enemy = w.enemies.Classes.At(c);
        const TClass_Starting_Player_Ship* hull = Find_Enemy_Purchase_Ship_Class(enemy, *hulls);
        if (!hull || hull->Target_Type == Ship_Category_Fighter || !(hull->Base_Maximum_Speed > 0.0)) continue;
        (Weapon_Slots(*hull) >= kBattle_Line_Weapons ? line : escorts).push_back(&enemy);
    }
    // A campaign without a battle line, or with nothing else, fights with
    // all its classes in turn.
    if (line.empty() || escorts.empty()) {
        escorts.insert(escorts.end(), line.begin(), line.end());
        line.clear();
    }
    // Weapon slots the outfitting left empty are armed in turn with the
    // bolts and torpedoes the races' rules offer (the aimed, rapid ones that
    // fill the space between the fleets; the classes bring the beams, the
    // directed torpedoes and the point defence), in the order they name them.
    std::vector<std::string> weapons;
    for (const TEnemy_Race_Settings& race : w.enemies.Races)
        for (const TEnemy_Weapon_Category& category : race.Weapon_Categories)
            for (const std::string& name : category.Comp_Classes) {
                const TComp_Class* weapon = Comp_Class_List ? Find_Comp_Class_By_Name(*Comp_Class_List, name) : nullptr;
                const bool aimed = weapon && !weapon->Weapon_Autofires &&
                                   (weapon->Weapon_Type == static_cast<std::uint8_t>(Weapon_Type::Bolt) ||
                                    weapon->Weapon_Type == static_cast<std::uint8_t>(Weapon_Type::Torpedo));
                if (aimed && std::find(weapons.begin(), weapons.end(), name) == weapons.end()) weapons.push_back(name);
            }
    if (escorts.empty()) {
        errors.push_back("The campaign has no enemy class a ship can be made of");
        return false;
    }
    // The two sides: the campaign's first race and the first race not its ally.
    const std::uint16_t first_race = 1;
    std::uint16_t second_race = 0;
    for (std::uint16_t r = 2; r <= w.campaign.Race_Names.size() && second_race == 0; ++r)
        if (!w.campaign_port->Races_Are_Allies(first_race, r)) second_race = r;
    if (w.campaign.Race_Names.empty() || second_race == 0) {
        errors.push_back("The campaign has no two hostile races");
        return false;
    }

    // The classes take turns across both fleets, so a small battle still
    // meets every escort.
    std::size_t made = 0, made_line = 0, made_escorts = 0;
    const auto next_class = [&]() -> const TEnemy_Class& {
        const bool escort = line.empty() || made++ % kEscort_Every == 0;
        return escort ? *escorts[made_escorts++ % escorts.size()] : *line[made_line++ % line.size()];
    };
    const double centre = w.map_size / 2.0;
    const int first_count = setup.Ships / 2, second_count = setup.Ships - first_count;
    struct TSide {
        std::uint16_t Race, Own, Hunt;
        int Count;
        double Y, Heading, Facing;
    };
    const TSide sides[2] = {
        {first_race, kFirst_Fleet_Tag, kSecond_Fleet_Tag, first_count, centre - kBattle_Fleet_Gap / 2.0, 0.0, 1.0},
        {second_race, kSecond_Fleet_Tag, kFirst_Fleet_Tag, second_count, centre + kBattle_Fleet_Gap / 2.0,
         3.14159265358979, -1.0},
    };
    for (const TSide& side : sides) {
        const int columns = (side.Count + kFleet_Rows - 1) / kFleet_Rows;
        for (int i = 0; i < side.Count; ++i) {
            const TEnemy_Class& enemy = next_class();
            TMap_Ship_Request request;
            request.Enemy_Class_Name = enemy.Name;
            request.Name = enemy.Name;
            request.Level = static_cast<std::uint16_t>(setup.Ship_Level);
            request.Race_Override = w.campaign.Race_Names[side.Race - 1u];
            request.Build_Model = true;
            std::unique_ptr<TShip> made = w.maker->Make_Enemy_Ship(request, errors);
            if (!made) return false;
            Arm_Empty_Weapon_Slots(*made, weapons, static_cast<std::size_t>(i));
            // Each fleet stands in rows facing the other, front row first.
            const int row = i / columns, column = i % columns;
            const double x = centre + (column - (columns - 1) / 2.0) * kShip_Spacing + row * kRow_Shift;
            const double y = side.Y + side.Facing * (kFleet_Depth / 2.0 - row * kRow_Gap);
            made->Set_Position(x, y, 0.0);
            TShip* ship = made.get();
            w.list->Add_Object(std::move(made));
            ship->Fields().Heading = side.Heading;
            // Each fleet hunts the other, so ships beyond scanning range
            // still close in: every ship hunts the one standing opposite it,
            // so the fleets meet along the whole line instead of piling onto
            // one ship.
            ship->Fields().Own_Tag = static_cast<std::uint16_t>(2 * i + side.Own);
            ship->Fields().Hunt_Tag = static_cast<std::uint16_t>(2 * i + side.Hunt);
            w.fleet_classes.push_back(enemy.Name);
        }
    }
    w.tick = std::make_unique<TWorld_Tick>(*w.list);
    return true;
}

void TFleet_Battle::Step() { world_->tick->Step(); }

TSpace_Object_List& TFleet_Battle::Objects() { return *world_->list; }

int TFleet_Battle::Map_Size() const { return world_->map_size; }

int TFleet_Battle::Object_Count() const {
    int count = 0;
    for (int i = 1; i <= world_->list->Count(); ++i) count += world_->list->Get_Object_At(i) != nullptr;
    return count;
}

int TFleet_Battle::Projectile_Count() const {
    int count = 0;
    for (int i = 1; i <= world_->list->Count(); ++i)
        if (const TSpace_Object* object = world_->list->Get_Object_At(i); object && Is_Projectile(object->Get_Kind()))
            ++count;
    return count;
}

int TFleet_Battle::Survivors() const {
    int count = 0;
    for (const TSpace_Object* object : world_->list->Ships())
        if (const auto* ship = dynamic_cast<const TShip*>(object); ship && !ship->Fields().Dying && !ship->Fields().Linked)
            ++count;
    return count;
}

std::uint64_t TFleet_Battle::State_Hash() const { return Space_State_Hash(*world_->list); }

const std::vector<std::string>& TFleet_Battle::Fleet_Classes() const { return world_->fleet_classes; }

}  // namespace vantorex
