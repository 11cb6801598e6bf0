// Friend or foe, aiming and firing, and what a hit does to a ship.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/enumerations.h"
#include "foundation/general_routines.h"
#include "space/campaign_port.h"
#include "space/character_port.h"
#include "space/player_port.h"
#include "space/ship.h"
#include "space/ship_behaviour_port.h"
#include "space/ship_combat_rules.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"
#include "space/weapon_launch.h"
#include "space/space_profile.h"

namespace vantorex {

namespace {

// Turns the enum into the byte that Get_Kind returns so the two compare directly.
constexpr std::uint8_t Kind_Of(Space_Object_Kind kind) { return static_cast<std::uint8_t>(kind); }

// Checked downcast: null for a null object or for any kind other than Ship.
TShip* As_Ship(TSpace_Object* object) {
    return object && object->Get_Kind() == Kind_Of(Space_Object_Kind::Ship) ? static_cast<TShip*>(object) : nullptr;
}
const TShip* As_Ship(const TSpace_Object* object) {
    return object && object->Get_Kind() == Kind_Of(Space_Object_Kind::Ship) ? static_cast<const TShip*>(object)
                                                                              : nullptr;
}

// ID 0 stands for no object and is never looked up.
TSpace_Object* Find_Object(const TSimulation_Context* context, std::uint16_t id) {
    return context && context->Objects && id != 0 ? context->Objects->Find_By_ID(id) : nullptr;
}

// 0 when there is no context or no player port.
std::uint16_t Player_Ship_ID(const TSimulation_Context* context) {
    return context && context->Player ? context->Player->Player_Ship_ID() : 0;
}

// The campaign decides when present. Otherwise each race from 1 to 20 is allied only with itself:
// races 3 and 3 are allied, while 0 and 0, or 21 and 21, are not.
bool Races_Allied(const TSimulation_Context* context, std::uint16_t a, std::uint16_t b) {
    if (context && context->Campaign) return context->Campaign->Races_Are_Allies(a, b);
    return a >= 1 && a <= 20 && a == b;
}

// Whether a ship of race `race` counts the player (flying `player`) as an
// enemy: not allied, or allied but holding a grudge, or the player carrying
// contraband.
bool Hostile_To_Player(const TSimulation_Context* context, std::uint16_t race, const TShip& player) {
    // Checks run cheapest first and stop at the first that makes the ship hostile; the contraband
    // scan needs the player's component registry and is skipped without one.
    bool hostile = !Races_Allied(context, race, player.Fields().Race);
    if (!hostile && context->Character) hostile = context->Character->Race_Hostile_To_Player(race);
    if (!hostile) {
        if (const TShip_Component_List* registry = player.Components())
            hostile = player.Inventory().Has_Illegal_Cargo(*registry);
    }
    return hostile;
}

// The shooter's level in the hit chance: the captain's own for the
// player's ship. The target's level, and the killer's in the experience of a
// kill, are the ships' own levels, the player's ship's included.
int Shooter_Level(const TShip& ship) {
    const TSimulation_Context* context = ship.Context();
    if (ship.Is_Player_Ship() && context && context->Character) return context->Character->Character_Level();
    return ship.Fields().Level;
}

// Erases every occurrence of the ID, not only the first.
void Remove_ID(std::vector<std::uint16_t>& ids, std::uint16_t id) { std::erase(ids, id); }

// A line of radio chatter from the ship to the other object; the pilot
// decides whether anyone hears it.
void Say(TShip& ship, Speech_Situation situation, std::uint16_t other_id) {
    const TSimulation_Context* context = ship.Context();
    if (context && context->Ship_Behaviour) context->Ship_Behaviour->Say_Chatter(ship, situation, other_id);
}

}  // namespace

// ---- Friend or foe

bool TShip::Is_Hostile_To(const TShip& other) const {
    const TSimulation_Context* context = Context();
    const TShip_Fields& a = fields_;
    const TShip_Fields& b = other.Fields();
    const std::uint16_t player_id = Player_Ship_ID(context);
    const TShip* player = player_id ? As_Ship(Find_Object(context, player_id)) : nullptr;

    // Rules are tried in order and the first that applies decides. A carrier-linked ship is never
    // hostile to its own carrier, nor to another ship linked to the same carrier.
    if (a.Linked && other.Get_ID() == a.Carrier_ID) return false;
    if (a.Linked && b.Linked && a.Carrier_ID == b.Carrier_ID) return false;
    // A ship linked to the player's carrier uses plain race alliance against the player's race,
    // with no grudge or contraband test; if the player's ship is not found it is hostile to no
    // one.
    if (a.Linked && player_id != 0 && a.Carrier_ID == player_id)
        return player && !Races_Allied(context, player->Fields().Race, b.Race);
    // A carrier is never hostile to the ships linked to it.
    if (!a.Linked && b.Linked && b.Carrier_ID == Get_ID()) return false;
    // A ship linked to the player is judged as the player would be, grudge and contraband
    // included.
    if (b.Linked && player_id != 0 && b.Carrier_ID == player_id)
        return player && Hostile_To_Player(context, a.Race, *player);
    // Toward a computer-controlled ship hostility is plain race alliance; a ship that is neither
    // AI nor the player's ship is never hostile.
    if (b.AI_Controlled) return !Races_Allied(context, a.Race, b.Race);
    if (player_id != 0 && other.Get_ID() == player_id) return Hostile_To_Player(context, a.Race, other);
    return false;
}

// Sets one random hostile ship and one random friendly ship within range, each 0 when there is
// none.
void TShip::Scan_For_Targets(std::uint16_t& enemy_id, std::uint16_t& friend_id) const {
    const TPhase_Scope phase(Step_Phase::Target_Search);
    enemy_id = 0;
    friend_id = 0;
    const TSimulation_Context* context = Context();
    if (!context || !context->Objects) return;
    const TSpace_Object_List& objects = *context->Objects;
    constexpr std::size_t kMost = 10;
    // Range is 100 times the campaign's range scale, for example 150 at a scale of 1.5.
    const double range = 100.0 * (context->Campaign ? context->Campaign->Range_Scale() : 1.0);

    // The square around the ship from the grid, then the circle within it.
    std::uint16_t ids[kGrid_Around_Limit];
    int count = 0;
    objects.Get_Grid_IDs_Around(*this, ids, count, range);
    // At most kMost of each side: kept on the stack, as the scan runs for
    // every ship many times a second.
    struct TSide {
        std::uint16_t ids[kMost];
        std::size_t count = 0;
        bool empty() const { return count == 0; }
        std::size_t size() const { return count; }
        std::uint16_t operator[](std::size_t i) const { return ids[i]; }
    } enemies, friends;
    // Stops once both sides hold kMost, so the random pick is made among the first ten of each
    // side in grid order, not among all ships in range.
    for (int i = 0; i < count && (enemies.size() < kMost || friends.size() < kMost); ++i) {
        const TShip* ship = As_Ship(objects.Find_By_ID(ids[i]));
        // A wreck spinning to its end is no one to shoot at nor to follow:
        // no weapon may fire at it, so choosing it would hold the guns.
        if (!ship || ship == this || ship->Fields().Dying || Distance_To_Object(ship) > range) continue;
        TSide& side = Is_Hostile_To(*ship) ? enemies : friends;
        if (side.count < kMost) side.ids[side.count++] = ship->Get_ID();
    }
    Game_Random& random = context->Generator();
    if (!enemies.empty()) {
        // A roll of 1..size becomes index 0..size-1; with 3 enemies, rolls 1 to 3 pick indexes 0
        // to 2.
        enemy_id = enemies[static_cast<std::size_t>(Random_Range(random, 1, static_cast<int>(enemies.size())) - 1)];
    } else if (fields_.Hunt_Tag > 0) {
        const TShip* current = As_Ship(objects.Find_By_ID(fields_.AI_Target_ID));
        if (current && !current->Fields().Dying && current->Fields().Own_Tag == fields_.Hunt_Tag) {
            enemy_id = current->Get_ID();
        } else {
            // The first ship in list order carrying the tag: only the ships
            // are read, not the shots and wrecks between them. The tag is
            // asked first: it rules out nearly every ship, and the flag of a
            // ship's end lies in another cache line, read only for the ship
            // that carries the tag.
            const std::vector<TSpace_Object*>& ships = objects.Ships();
            const std::int32_t tag = fields_.Hunt_Tag;
            constexpr std::size_t kAhead = 8;
            for (std::size_t i = 0; i < ships.size(); ++i) {
#if defined(__GNUC__)
                // Fetches the tag eight ships ahead; the builtin is compiled only for
                // GCC-compatible compilers, and the loop's result is the same without it.
                if (i + kAhead < ships.size())
                    __builtin_prefetch(&static_cast<const TShip*>(ships[i + kAhead])->Fields().Own_Tag);
#endif
                const auto* ship = static_cast<const TShip*>(ships[i]);
                if (ship->Fields().Own_Tag == tag && !ship->Fields().Dying) {
                    enemy_id = ship->Get_ID();
                    break;
                }
            }
        }
    }
    // The friend is picked independently of the enemy, from its own side.
    if (!friends.empty())
        friend_id = friends[static_cast<std::size_t>(Random_Range(random, 1, static_cast<int>(friends.size())) - 1)];
}

// Returns the nearest flagged object within range, or 0 when there is none.
std::uint16_t TShip::Find_Nearest_Target(const std::array<bool, 20>& target_flags, double range) const {
    const TPhase_Scope phase(Step_Phase::Target_Search);
    const TSimulation_Context* context = Context();
    if (!context || !context->Objects) return 0;
    const TSpace_Object_List& objects = *context->Objects;
    Category_Mask mask{};
    // target_flags is indexed by category number 1..kCategory_Count with index 0 unused, while the
    // mask uses category - 1; flags[2] sets mask[1].
    for (int c = 1; c <= kCategory_Count; ++c) mask[static_cast<std::size_t>(c - 1)] = target_flags[c] ? 1 : 0;
    std::uint16_t ids[kGrid_Around_Limit];
    int count = 0;
    objects.Find_Objects_By_Category(*this, mask, range, ids, count);

    std::uint16_t nearest = 0;
    double nearest_distance = 999999.0;
    for (int i = 0; i < count; ++i) {
        const TSpace_Object* object = objects.Find_By_ID(ids[i]);
        if (!object || object == this) continue;
        const int category = object->Get_Category();
        // The category is checked again against the flags after the grid search, and anything
        // outside 1..kCategory_Count is skipped.
        if (category < 1 || category > kCategory_Count || !target_flags[static_cast<std::size_t>(category)]) continue;
        const std::uint8_t kind = object->Get_Kind();
        // A ship counts only when it is alive and hostile, a torpedo only when aimed at this ship;
        // any other kind needs its category alone.
        if (kind == Kind_Of(Space_Object_Kind::Ship)) {
            const auto& ship = static_cast<const TShip&>(*object);
            if (ship.Fields().Dying || !Is_Hostile_To(ship)) continue;
        } else if (kind == Kind_Of(Space_Object_Kind::Torpedo) ||
                   kind == Kind_Of(Space_Object_Kind::Directed_Torpedo)) {
            if (object->Get_Target_ID() != Get_ID()) continue;
        }
        const double distance = Distance_To_Object(object);
        // Strict less-than keeps the first object found among equal distances.
        if (distance <= range && distance < nearest_distance) {
            nearest = object->Get_ID();
            nearest_distance = distance;
        }
    }
    return nearest;
}

// ---- Aiming

int TShip::Get_Slot_Mount(int record) const {
    const int slot = fields_.Inventory.Get_Inventory_Slot(record);
    // A record whose slot lies outside the layout falls back to mount 1.
    if (slot < 1 || slot > static_cast<int>(fields_.Slot_Mounts.size())) return 1;
    return fields_.Slot_Mounts[static_cast<std::size_t>(slot - 1)];
}

bool TShip::In_Firing_Arc(const TSpace_Object& target, int mount) const {
    D3DVECTOR position{};
    std::uint16_t arc_start = 0, arc_end = 0;
    // Mount 0, or a mount with no firing point, is never in arc.
    if (mount < 1 || !Get_Firing_Point(mount, position, arc_start, arc_end)) return false;
    const D3DVECTOR world = Transform_Point(position);
    double lo = 0.0, hi = 0.0;
    // Arc limits are taken relative to the ship's heading, and the bearing uses x and y only, so
    // height plays no part.
    Firing_Arc_Limits(arc_start, arc_end, fields_.Heading, lo, hi);
    const D3DVECTOR& at = target.Position();
    return Bearing_In_Range(Bearing_Between(world.x, world.y, at.x, at.y), lo, hi);
}

// Only ships are valid targets here. The checks run from cheap to costly: weapon type, zero
// reload, allowed category and live target, positive damage at the current distance, then the
// firing arc.
bool TShip::Can_Fire_At(const TShip_Component* component, int record, std::uint16_t target_id) const {
    const TShip* target = As_Ship(Find_Object(Context(), target_id));
    if (!target || !component || component->Weapon_Type == 0) return false;
    if (fields_.Inventory.Get_Record_Reload(record) != 0.0) return false;
    if (!component->Can_Target_Category(target->Get_Category()) || target->Fields().Dying) return false;
    if (component->Get_Damage_At_Range(Distance_To_Object(target)) <= 0) return false;
    return In_Firing_Arc(*target, Get_Slot_Mount(record));
}

// True as soon as one weapon of the bank could fire at the current target; inventory records are
// numbered from 1.
bool TShip::Weapon_Bank_Can_Fire(int bank) const {
    const TShip_Component_List* registry = Components();
    if (!registry || fields_.Dying || fields_.Target_ID == 0) return false;
    for (int i = 1; i <= fields_.Inventory.Get_Inventory_Count(); ++i) {
        if (fields_.Inventory.Get_Record_Weapon_Bank(i) != bank) continue;
        const TShip_Component* component = fields_.Inventory.Get_Inventory_Component(*registry, i);
        if (component && component->Weapon_Type > 0 && Can_Fire_At(component, i, fields_.Target_ID)) return true;
    }
    return false;
}

// Fires every ready weapon of the bank and restarts each one's reload, so later calls skip it
// until its reload is back at zero.
void TShip::Fire_Weapon_Bank(int bank) {
    TShip_Component_List* registry = Components();
    if (!registry || fields_.Dying || fields_.Target_ID == 0) return;
    for (int i = 1; i <= fields_.Inventory.Get_Inventory_Count(); ++i) {
        if (fields_.Inventory.Get_Record_Weapon_Bank(i) != bank) continue;
        const TShip_Component* component = fields_.Inventory.Get_Inventory_Component(*registry, i);
        if (!component || component->Weapon_Type == 0 || !Can_Fire_At(component, i, fields_.Target_ID)) continue;
        Fire_Weapon(*component, fields_.Target_ID, Get_Slot_Mount(i));
        fields_.Inventory.Set_Record_Reload(i, component->Get_Reload_Time());
    }
}

void TShip::Fire_Weapon(const TShip_Component& component, std::uint16_t target_id, int mount) {
    const TSimulation_Context* context = Context();
    // A target that no longer exists stops everything, chatter included.
    if (!Find_Object(context, target_id)) return;
    // The shooter calls out the fight whatever the weapon made: a type that
    // fires nothing, or a shot that could not fly, still says so.
    if (component.Weapon_Type >= 1 && component.Weapon_Type <= 4) Launch_Shot(component, target_id, mount);
    Say(*this, Speech_Situation::In_Combat_With, target_id);
}

void TShip::Launch_Shot(const TShip_Component& component, std::uint16_t target_id, int mount) {
    const TSimulation_Context* context = Context();
    TWeapon_Shot shot;
    shot.Shooter_ID = Get_ID();
    shot.Target_ID = target_id;
    shot.Component_ID = component.ID;
    // Negative mounts are stored as 0.
    shot.Mount = static_cast<std::uint16_t>(mount > 0 ? mount : 0);
    std::uint16_t arc_start = 0, arc_end = 0;
    // Without a firing point the shot starts from the zero offset, which is the ship's own origin
    // transformed to world space.
    if (mount < 1 || !Get_Firing_Point(mount, shot.Mount_Point, arc_start, arc_end)) shot.Mount_Point = D3DVECTOR{};
    shot.Launch_Point = Transform_Point(shot.Mount_Point);
    const auto type = static_cast<Weapon_Type>(component.Weapon_Type);
    // A beam's hit is decided at launch: with a 70 percent chance, rolls 1 to 70 out of 1..100
    // hit.
    if (type == Weapon_Type::Beam) shot.Beam_Hits = Hit_Chance(target_id) >= Random_Range(context->Generator(), 1, 100);
    // A launch returning 0 counts as not fired, so there is no shot count and no firing chatter.
    if (Launch_Weapon_Object(*context->Objects, shot) == 0) return;
    ++shots_fired_;
    if (type == Weapon_Type::Torpedo || type == Weapon_Type::Directed_Torpedo)
        Say(*this, Speech_Situation::Firing_Torpedo_On_Target, target_id);
    else if (type == Weapon_Type::Beam)
        Say(*this, Speech_Situation::Firing_Beam_On_Target, target_id);
}

int TShip::Hit_Chance(std::uint16_t target_id) const {
    const TSimulation_Context* context = Context();
    const TSpace_Object* target = Find_Object(context, target_id);
    // A missing target gives a chance of 0.
    if (!target) return 0;
    const TShip* ship = As_Ship(target);
    const int target_category = target->Get_Category();

    // A non-ship target gives no attack reduction and no defence rating.
    long long attack = fields_.Attack_Rating - (ship ? ship->Fields().Reduce_Target_Attack : 0);
    long long defense = (ship ? ship->Fields().Defense_Rating : 0) - fields_.Reduce_Target_Defense;
    if (context->Campaign) {
        defense += context->Campaign->Target_Type_Defense_Offset(target_category);
        attack += context->Campaign->Target_Type_Attack_Offset(fields_.Category);
    }
    if (fields_.Category == Ship_Category_Fighter || fields_.Category == Ship_Category_Satellite)
        attack += 3LL * fields_.Level;
    if (target_category == Ship_Category_Fighter)
        attack += static_cast<long long>(std::trunc(Sum_Ability(static_cast<int>(Effect_Type::Attack_Rating_Versus_Fighters))));
    else if (target_category == Ship_Category_Satellite)
        attack += static_cast<long long>(std::trunc(Sum_Ability(static_cast<int>(Effect_Type::Attack_Rating_Versus_Satellites))));
    // Sums are built in long long and clamped to plus or minus one billion before being narrowed
    // to int.
    const auto fit = [](long long v) { return static_cast<int>(std::clamp(v, -1000000000LL, 1000000000LL)); };
    return Hit_Chance_Percent(fit(attack), fit(defense), Distance_To_Object(target), Shooter_Level(*this),
                              ship ? ship->Fields().Level : 0);
}

void TShip::Autofire_Tick(int elapsed_ms) {
    const TSimulation_Context* context = Context();
    TShip_Component_List* registry = Components();
    if (!context || !registry) return;
    // Elapsed time is scaled by the time rate and accumulated. Once it reaches 100 one attempt
    // runs and the timer restarts at 0, dropping the surplus; four 30 ms ticks at rate 1 reach
    // 120.
    run_.Autofire_Timer += context->Scale_By_Time_Rate(elapsed_ms);
    if (run_.Autofire_Timer < 100) return;
    run_.Autofire_Timer = 0;
    // A wreck fires nothing.
    if (fields_.Dying) return;
    // Only the first five ready autofire weapons in record order are candidates, and one of them
    // is chosen at random.
    constexpr int kMost_Candidates = 5;
    int candidates[kMost_Candidates];
    int n = 0;
    for (int i = 1; i <= fields_.Inventory.Get_Inventory_Count() && n < kMost_Candidates; ++i) {
        // Records whose slot lies beyond the layout are skipped.
        if (fields_.Inventory.Get_Inventory_Slot(i) > Slot_Count()) continue;
        const TShip_Component* component = fields_.Inventory.Get_Inventory_Component(*registry, i);
        if (component && component->Weapon_Type > 0 && component->Autofires &&
            fields_.Inventory.Get_Record_Reload(i) == 0.0)
            candidates[n++] = i;
    }
    if (n == 0) return;
    const int record = candidates[Random_Range(context->Generator(), 1, n) - 1];
    const TShip_Component* component = fields_.Inventory.Get_Inventory_Component(*registry, record);
    std::array<bool, 20> flags{};
    std::copy(component->Target_Flags.begin(), component->Target_Flags.end(), flags.begin());
    // The target comes from the weapon's own flags and maximum range, not from the ship's current
    // target.
    const std::uint16_t target_id = Find_Nearest_Target(flags, component->Maximum_Range);
    const TSpace_Object* target = Find_Object(context, target_id);
    // No shot is fired when the damage at that distance is below 1.
    if (!target || component->Get_Damage_At_Range(Distance_To_Object(target)) < 1) return;
    // Mount 0 makes Launch_Shot fire from the ship's origin.
    Fire_Weapon(*component, target_id, 0);
    fields_.Inventory.Set_Record_Reload(record, component->Get_Reload_Time());
}

// ---- Taking damage

int TShip::Facing_Of_Point(const D3DVECTOR& point) const {
    const D3DVECTOR& at = Position();
    // The facing returned here indexes Shields at facing - 1.
    return Facing_Of_Bearing(Bearing_Between(at.x, at.y, point.x, point.y), fields_.Heading);
}

double TShip::Shield_Strength_Toward(const D3DVECTOR& point) const {
    return fields_.Shields[static_cast<std::size_t>(Facing_Of_Point(point) - 1)];
}

// Armor components on the hit facing are applied in record order, each passing on what its damage
// call returns; the remainder goes on toward the internals. With no registry all damage passes
// through.
double TShip::Armor_Hit(int facing, double damage) {
    TShip_Component_List* registry = Components();
    if (!registry) return damage;
    for (int i = 1; i <= fields_.Inventory.Get_Inventory_Count(); ++i) {
        const TInventory_Record& record = fields_.Inventory.Record(i);
        if (record.Section != Inventory_Section_Armor || record.Facing != facing) continue;
        if (TShip_Component* plate = registry->Get_Ship_Component(record.Component_ID))
            damage = plate->Apply_Component_Damage(damage);
    }
    return damage;
}

void TShip::Internal_Damage(int facing, double damage) {
    TShip_Component_List* registry = Components();
    if (!registry || !(damage > 0.0)) return;
    // Facings 1 and 3 sweep the rows, 2 and 4 the columns; the front and the
    // left start from the low end, the right and the rear from the high end.
    // Only the lines the layout really has are visited, each once, so the
    // sweep ends however large the hit and wherever the slots lie.
    const bool by_row = facing == 1 || facing == 3;
    const bool from_high = facing == 2 || facing == 3;
    const std::vector<std::uint16_t>& lines = by_row ? fields_.Slot_Rows : fields_.Slot_Columns;

    struct Pending {
        std::uint16_t Line;
        std::uint16_t Component_ID;
    };
    // Each live hull component is paired with its slot's row or column value, which is its line in
    // the sweep.
    std::vector<Pending> pending;
    for (int i = 1; i <= fields_.Inventory.Get_Inventory_Count(); ++i) {
        const TInventory_Record& record = fields_.Inventory.Record(i);
        if (record.Section != Inventory_Section_Hull) continue;
        // A record outside the layout has no place to be reached at.
        if (record.Slot < 1 || record.Slot > lines.size()) continue;
        if (!registry->Get_Ship_Component(record.Component_ID)) continue;
        pending.push_back({lines[record.Slot - 1u], record.Component_ID});
    }
    // stable_sort keeps record order within a line.
    std::stable_sort(pending.begin(), pending.end(), [from_high](const Pending& x, const Pending& y) {
        return from_high ? x.Line > y.Line : x.Line < y.Line;
    });

    Game_Random& random = Context()->Generator();
    std::vector<std::uint16_t> line;
    std::size_t next = 0;
    // Lines are consumed one at a time until damage runs out. Example: 50 damage on a line of two
    // parts that each absorb up to 30 leaves the first at 30 absorbed, the second takes 20, and
    // later lines are untouched.
    while (damage > 0.0 && next < pending.size()) {
        line.clear();
        const std::uint16_t current = pending[next].Line;
        // Collects the run of entries sharing the current line value.
        for (; next < pending.size() && pending[next].Line == current; ++next) line.push_back(pending[next].Component_ID);
        while (damage > 0.0 && !line.empty()) {
            const auto pick = static_cast<std::size_t>(Random_Range(random, 1, static_cast<int>(line.size())) - 1);
            if (TShip_Component* component = registry->Get_Ship_Component(line[pick]))
                damage = component->Apply_Component_Damage(damage);
            // Each component is hit at most once per call.
            line.erase(line.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
}

std::int32_t TShip::Kill_Experience(const TShip& attacker) const {
    // A ship that does not attack the player gives no experience.
    if (!fields_.Does_Attack_Player) return 0;
    return Kill_Experience_Points(fields_.Level, attacker.Fields().Level, fields_.Max_Hull);
}

void TShip::Take_Hit(std::uint16_t attacker_id, std::uint8_t damage_type, double damage, const D3DVECTOR& point) {
    // The facing is computed before the dying check; a dying ship ignores the hit entirely.
    const int facing = Facing_Of_Point(point);
    if (fields_.Dying) return;
    // The shield kind below and the recalculation at the end walk every
    // component of the ship: their lines are asked for together first.
    Prefetch_For_Recalculation();
    const TSimulation_Context* context = Context();
    TShip_Fields& f = fields_;
    const auto fi = static_cast<std::size_t>(facing - 1);
    const auto resistance = [&f](Ship_Resistance r) { return f.Resistances[static_cast<std::size_t>(r)]; };
    const std::uint16_t player_id = Player_Ship_ID(context);
    const bool by_player = player_id != 0 && attacker_id == player_id;
    // Non-finite damage such as NaN or infinity is treated as 0 from here on.
    double x = std::isfinite(damage) ? damage : 0.0;

    // The player's weapons anger the victim's race, unless it is one of the
    // player's own fighters.
    if (by_player && (!f.Linked || f.Carrier_ID != player_id) && context->Character)
        context->Character->Add_Race_Hostility(f.Race, x);

    // Resistances apply in sequence, so shield-and-armor-piercing damage is reduced by both.
    if (x > 0.0) {
        const auto is = [damage_type](Damage_Type type) { return Is_Damage_Type(damage_type, type); };
        if (is(Damage_Type::Armor_Piercing) || is(Damage_Type::Shield_And_Armor_Piercing))
            x = Resisted(x, resistance(Ship_Resistance::Armor_Piercing));
        if (is(Damage_Type::Normal_Shield_Piercing) || is(Damage_Type::Shield_Piercing) ||
            is(Damage_Type::Shield_And_Armor_Piercing))
            x = Resisted(x, resistance(Ship_Resistance::Shield_Piercing));
    }
    // The shield on the hit facing absorbs first: a shield of 30 against 50 drops to 0 and 20 goes
    // on, while a shield of 80 against 50 keeps 30 and nothing goes on.
    if (x > 0.0 && Damage_Reaches_Shields(damage_type, Get_Shield_Kind())) {
        double& s = f.Shields[fi];
        if (s > 0.0) {
            if (s <= x) {
                x -= s;
                s = 0.0;
            } else {
                s -= x;
                x = 0.0;
            }
            Say(*this, Speech_Situation::Taking_Shield_Armor_Damage, attacker_id);
        }
    }
    // The damage left after shields recharges all four shields equally, each capped at its
    // maximum; 40 damage at a factor of 0.5 adds 5 to each.
    if (f.Shield_Regeneration_From_Damage > 0.0)
        for (std::size_t i = 0; i < 4; ++i)
            f.Shields[i] = std::min(f.Shields[i] + x * f.Shield_Regeneration_From_Damage / 4.0,
                                    static_cast<double>(f.Max_Shields[i]));
    if (f.Energy_Regeneration_From_Damage > 0.0)
        f.Energy = std::min(f.Energy + x * f.Energy_Regeneration_From_Damage, static_cast<double>(f.Max_Energy));
    if (x > 0.0 && Damage_Reaches_Armor(damage_type)) {
        x = Armor_Hit(facing, x);
        Say(*this, Speech_Situation::Taking_Shield_Armor_Damage, attacker_id);
    }

    // Special damage types spend all remaining damage on their own effect and leave nothing for
    // the internals; Slow_Level gains a fifth of the resisted damage, capped at 100.
    if (x > 0.0) {
        switch (static_cast<Damage_Type>(damage_type)) {
            case Damage_Type::Speed_Slowing:
                f.Slow_Level = std::min(f.Slow_Level + Resisted(x, resistance(Ship_Resistance::Speed_Reduction)) / 5.0, 100.0);
                x = 0.0;
                break;
            case Damage_Type::Psychic:
                f.Crew = std::max(f.Crew - Resisted(x, resistance(Ship_Resistance::Psychic_Attack)), 0.0);
                x = 0.0;
                break;
            case Damage_Type::Energy_Absorbing:
                f.Energy = std::max(f.Energy - Resisted(x, resistance(Ship_Resistance::Energy_Absorption)), 0.0);
                x = 0.0;
                break;
            case Damage_Type::Crew_Toxins:
                f.Crew = std::max(f.Crew - Resisted(x, resistance(Ship_Resistance::Crew_Toxins)), 0.0);
                x = 0.0;
                break;
            case Damage_Type::Disrupt_Reload_Time:
                if (const TShip_Component_List* registry = Components())
                    f.Inventory.Delay_Random_Weapon(*context, *registry, std::trunc(x * 100.0));
                x = 0.0;
                break;
            default: break;
        }
    }
    if (x > 0.0 && Damage_Reaches_Internals(damage_type)) {
        // Internal damage is first reduced by the ship's general damage resistance.
        Internal_Damage(facing, Resisted(x, f.Damage_Resistance));
        Say(*this, Speech_Situation::Taking_Internal_Damage, attacker_id);
    }

    // Recalculated before the survival check, so Hull and Crew reflect this hit.
    Recalculate_Ship_Stats();
    if (f.Hull > 0.0 && f.Crew > 0.0) {
        Say(*this, Speech_Situation::In_Combat_With, attacker_id);
        return;
    }

    // The killing hit: the ship bursts into flame at once (each blast on its
    // own short delay), then tumbles until its death countdown runs out.
    if (Is_Player_Ship() && context->Character) context->Character->Update_Player_Summary(Get_ID());
    Death_Explosions();
    if (context && context->Sound) context->Sound->Play_Sound_At_Position("Code Omega", Position());
    // Experience is given only for a kill by the player, using the attacker ship's level.
    if (by_player && context->Character) {
        if (const TShip* attacker = As_Ship(Find_Object(context, attacker_id)))
            context->Character->Add_Experience(Kill_Experience(*attacker));
    }
    // A dying linked ship is removed from its carrier's launched and recovery lists.
    if (f.Linked) {
        if (TShip* carrier = As_Ship(Find_Object(context, f.Carrier_ID))) {
            Remove_ID(carrier->Fields().Launched_Fighters, Get_ID());
            Remove_ID(carrier->Fields().Recovery_Queue, Get_ID());
        }
    }
    f.Dying = true;
    if (!context) return;
    Game_Random& random = context->Generator();
    // The countdown is drawn at random between 2000 and 4000.
    f.Death_Countdown = Random_Range(random, 2000, 4000);
    f.Death_Explosion_Timer = 0;
    f.Death_Heading = f.Heading;
    const double turn = context->Scale_Float_By_Time_Rate(f.Turn_Rate);
    // Each tumble rate is a random step from -1.0 to 1.0 in tenths, times the time-scaled turn
    // rate; a roll of 15 gives 0.5 times that rate.
    for (double* rate : {&f.Heading_Tumble_Rate, &f.Bank_Tumble_Rate, &f.Third_Angle_Tumble_Rate})
        *rate = (Random_Range(random, 0, 20) - 10) / 10.0 * turn;
    Say(*this, Speech_Situation::In_Combat_With, attacker_id);
}

}  // namespace vantorex
