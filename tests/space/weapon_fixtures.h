/*
 * Builds a weapon-test world on top of the plain test world. The constructor empties the global
 * bitmap-effect list and refills it with projectile, flare, explosion, shield-hit and light
 * effects, then wires its own component registry and preset port into the shared context. Tests
 * add weapons with Add_Weapon and targets with Add_Target, advance one game pass with Step, and
 * read back hits, queued deletions, counts by kind and recorded sounds. The destructor clears the
 * object list before it clears the effect list. The preset stub answers every lookup by a 1-based
 * index into its name and radius tables.
 */
#pragma once
// Shared by the weapon tests: the weapon, flare, light, explosion and
// shield-hit effects, a component registry with one weapon of each type, a
// preset port with the "Mine 1" and "Cargo" models, and a stand-in target
// that records its hits, answers its arc, its hold and its mount points.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "meshes/xfile_frame.h"
#include "space/preset_port.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/space_object_kinds.h"
#include "space/support/test_world.h"

namespace vantorex::testing {

// Kind codes as plain bytes, the type that Add and Add_Target take for the object's kind.
inline constexpr std::uint8_t kShip = static_cast<std::uint8_t>(Space_Object_Kind::Ship);
inline constexpr std::uint8_t kPlanet = static_cast<std::uint8_t>(Space_Object_Kind::Planet);

// Fills in one effect and appends it to the global Bitmap_Effects list. When frames is positive,
// Frames gets one slot more than the frame count, so 3 frames give 4 slots; zero or fewer frames
// leave it empty. The returned ID is the index Add answers, narrowed to 16 bits.
inline std::uint16_t Add_Effect(int type, const std::string& specific, const std::string& name, int frames,
                                double width, double height, double speed = 0.0, const std::string& sound = "",
                                double turn_rate = 0.0) {
    auto effect = std::make_unique<TBitmap_Effect>();
    effect->Effect_Type = static_cast<std::uint8_t>(type);
    effect->Specific_Type = specific;
    effect->Effect_Name = name;
    effect->Number_Of_Frames = static_cast<std::uint16_t>(frames);
    effect->Width = width;
    effect->Height = height;
    effect->Speed = speed;
    effect->Turn_Rate = turn_rate;
    effect->Sound_Filename = sound;
    if (frames > 0) effect->Frames.resize(static_cast<std::size_t>(frames) + 1);
    TBitmap_Effect& added = *effect;
    // The reference taken before the move stays valid, because moving the unique_ptr hands over
    // ownership without moving the effect itself.
    added.ID = static_cast<std::uint16_t>(Bitmap_Effects.Add(std::move(effect)));
    return added.ID;
}

// A stand-in ship: records the hits it takes and answers the arc of its
// mounts and the room in its hold. Its mount points are offsets from its
// centre.
class TTarget : public TTest_Object {
public:
    using TTest_Object::TTest_Object;
    // One call to Take_Hit, kept in arrival order so tests can check who hit, with what damage
    // type, how hard and where.
    struct Hit {
        std::uint16_t Attacker;
        std::uint8_t Type;
        double Damage;
        D3DVECTOR Point;
    };
    void Take_Hit(std::uint16_t attacker, std::uint8_t type, double damage, const D3DVECTOR& point) override {
        Hits.push_back({attacker, type, damage, point});
    }
    // Every arc question gets the same answer from Arc_Open, whatever the other object or the
    // mount index.
    bool In_Firing_Arc(const TSpace_Object&, int) const override { return Arc_Open; }
    // Accepts cargo only while Hold_Room is positive, spending one unit per item. With Hold_Room 2
    // the first two IDs are stored and the third is refused. The default of 0 refuses everything.
    bool Add_To_Cargo(std::uint16_t id) override {
        if (Hold_Room <= 0) return false;
        --Hold_Room;
        Cargo.push_back(id);
        return true;
    }
    // A mount point is the offset added to the position, with no rotation, so (1, 0, 0) on a
    // target at (10, 5) lands at (11, 5, 0).
    D3DVECTOR Transform_Point(const D3DVECTOR& p) const override { return VectorAdd(Position(), p); }
    // Bounds come straight from Low and High, both zero vectors unless a test sets them.
    void Get_Bounds(D3DVECTOR& low, D3DVECTOR& high) const override { low = Low, high = High; }
    double Total_Damage() const {
        double total = 0;
        for (const Hit& hit : Hits) total += hit.Damage;
        return total;
    }

    std::vector<Hit> Hits;
    bool Arc_Open = true;
    D3DVECTOR Low{}, High{};
    int Hold_Room = 0;
    std::vector<std::uint16_t> Cargo;
};

// Presets are numbered from 1 in the order of Names, and 0 means not found.
class TStub_Preset_Port : public TPreset_Port {
public:
    // An exact, case-sensitive match on the whole name. The loop keeps the last match, so "Cargo"
    // gives 2 and an unknown name gives 0.
    int Find_Preset(std::string_view name) const override {
        int found = 0;
        for (std::size_t i = 0; i < Names.size(); ++i)
            if (Names[i] == name) found = static_cast<int>(i) + 1;
        return found;
    }
    // Any index in range answers the same single "pod" mesh, so tests can check that a mesh was
    // found but cannot tell presets apart by it.
    const TCD3DFileObject* Get_Preset_Mesh(int index) const override {
        return index >= 1 && index <= static_cast<int>(Names.size()) ? &Mesh : nullptr;
    }
    // Radius by the same 1-based index, so "Cargo" at index 2 gives 2.5. An index outside the
    // table gives 0.0.
    double Get_Preset_Radius(int index) const override {
        return index >= 1 && index <= static_cast<int>(Radii.size()) ? Radii[static_cast<std::size_t>(index) - 1] : 0.0;
    }
    std::vector<std::string> Names{"Mine 1", "Cargo", "mine_x.x"};
    std::vector<double> Radii{1.5, 2.5, 3.5};
    TCD3DFileObject Mesh{"pod"};
};

// Weapon type codes of the components.
enum : std::uint8_t { kTorpedo_Weapon = 1, kDirected_Weapon = 2, kBeam_Weapon = 3, kBolt_Weapon = 4, kMine_Weapon = 5 };

// Extends the test world with the global effects, a registry and presets that weapons need. The
// global effect list is shared between tests, so it is reset on entry and on exit.
struct TWeapon_World : TTest_World {
    TWeapon_World() {
        // Empties the global list first so that effects left by an earlier world do not stay
        // listed alongside these.
        Clear_Bitmap_Effects();
        // Speeds of 2 units a step; beams at speed 1 extend over 5 counts.
        Bolt_Effect = Add_Effect(4, "Bolt", "Red Bolt", 3, 2, 1, 2.0, "bolt.wav");
        Torpedo_Effect = Add_Effect(4, "Torpedo", "Photon", 2, 2, 2, 2.0, "torpedo.wav");
        Directed_Effect = Add_Effect(4, "Directed Torpedo", "Seeker", 1, 2, 2, 2.0, "seeker.wav", 0.1);
        Beam_Effect = Add_Effect(4, "Beam", "Laser", 2, 0.5, 0.5, 1.0, "laser.wav");
        // The next three variants go unrecorded. A speed of 0, 0.5 or 0.1 gives tests projectiles
        // that stall or crawl.
        Add_Effect(4, "Bolt", "Stalled Bolt", 1, 2, 1, 0.0);
        Add_Effect(4, "Torpedo", "Drifter", 1, 2, 2, 0.5);
        Add_Effect(4, "Beam", "Slow Beam", 1, 0.5, 0.5, 0.1);
        Add_Effect(2, "Firing Flare Standard", "Main Firing Flare", 2, 4, 6);
        Add_Effect(3, "Weapon Explosion", "Spark", 2, 1, 1);
        Add_Effect(3, "Mine Explosion", "Mine Blast", 2, 5, 5);
        // The shield-hit effect's ID is kept so tests can match it against what a hit produces.
        Shield_Effect = Add_Effect(10, "Shield Hit Standard", "Shield Hit 1", 4, 2, 2);
        Add_Effect(1, "Blinking Light Standard", "Red Blinking Light", 1, 0.5, 0.75);
        Add_Effect(1, "Blinking Light Standard", "Yellow Blinking Light", 1, 0.25, 0.25);
        // The context points at this world's registry and presets, so objects built through the
        // context resolve weapons and models here.
        Context.Components = &Registry;
        Context.Presets = &Presets;
    }
    // The objects are cleared while the effects are still listed.
    ~TWeapon_World() { List->Clear(); Clear_Bitmap_Effects(); }

    // A weapon of the type: 100 point blank, 10 less per 10 units, range 100.
    std::uint16_t Add_Weapon(std::uint8_t type, const std::string& effect_name, double range = 100.0) {
        // Each call adds a fresh component and answers the ID the registry gives it. The name is
        // always "Weapon", so tests tell weapons apart by that ID, not by name.
        TShip_Component c;
        c.Name = "Weapon";
        c.Weapon_Type = type;
        c.Damage_Point_Blank = 100.0;
        c.Damage_Decrease_Per_10 = 10.0;
        c.Maximum_Range = range;
        c.Damage_Type = 1;
        c.Display_Effect_Name = effect_name;
        c.Beam_Colour = 0x00102030;
        return Registry.Add_Component(c);
    }

    // Same as TTest_World::Add, but it builds a TTarget so that hits, cargo and mount answers are
    // recorded.
    TTarget& Add_Target(std::uint8_t kind, double x, double y, double radius = 1.0) {
        auto object = std::make_unique<TTarget>(kind, &Context);
        object->Set_Position(x, y, 0.0);
        object->Set_Radius(radius);
        TTarget& added = *object;
        List->Add_Object(std::move(object));
        return added;
    }

    // True while the object waits in the deletion queue, which is only between its removal being
    // asked for and the next Purge_Deleted.
    bool Queued(std::uint16_t id) const { return List->Deletion_Queue().Index_Of(id) >= 0; }
    // Walks list positions from 1 to Count and skips empty slots.
    int Count_Kind(std::uint8_t kind) const {
        int count = 0;
        for (int i = 1; i <= List->Count(); ++i)
            if (const TSpace_Object* object = List->Get_Object_At(i); object && object->Get_Kind() == kind) ++count;
        return count;
    }
    // Counts recorded sound calls of one kind. An empty name counts them all, whatever the sound's
    // name.
    int Sounds(const std::string& what, const std::string& name = "") const {
        int count = 0;
        for (const auto& call : Sound.Calls) count += call.What == what && (name.empty() || call.Sound_Name == name);
        return count;
    }
    // One pass as the game runs it: the grid, every object one step, the purge.
    void Step() {
        // The grid is rebuilt first so the update sees current positions. The purge runs last, so
        // an object deleted during the update is gone from the list once Step returns.
        List->Rebuild_Grid();
        List->Update_All(kStep_Milliseconds);
        List->Purge_Deleted();
    }
    void Set_Rate(int factor) {
        // Maps speed factors 1, 2, 4 and 8 to the option codes 1, 2, 3 and 4. Any other factor is
        // stored as it is.
        Options.Time_Rate = static_cast<std::uint8_t>(factor == 8 ? 4 : factor == 4 ? 3 : factor);
    }

    TShip_Component_List Registry;
    TStub_Preset_Port Presets;
    std::uint16_t Bolt_Effect = 0, Torpedo_Effect = 0, Directed_Effect = 0, Beam_Effect = 0, Shield_Effect = 0;
};

}  // namespace vantorex::testing
