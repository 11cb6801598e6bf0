/*
 * Test doubles for the simulation's ports. The recording ports append one entry per call to a
 * public vector, in call order, so a test can read back what the simulation asked. The fixed and
 * stub ports answer from public fields that the test sets before the run. Their defaults are a
 * 1000 by 1000 map at scale 1, everything visible, player ship ID 0 and character level 1.
 */
#pragma once
// Stand-ins for the simulation's ports: each records what the simulation asked
// of it, or answers with values the test sets.

#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"
#include "space/campaign_port.h"
#include "space/character_port.h"
#include "space/event_port.h"
#include "space/mesh_port.h"
#include "space/player_port.h"
#include "space/sound_port.h"
#include "space/texture_port.h"
#include "space/view_port.h"

namespace vantorex::testing {

// Play and loop each hand out a new handle counting up from 1, and move and stop record the handle
// they are given, so a test can pair a stop with the sound it ends.
class TRecording_Sound_Port : public TSound_Port {
public:
    struct Call {
        std::string What;  // "play", "loop", "move", "stop"
        std::string Sound_Name;
        int Handle = 0;
        D3DVECTOR Position{};
    };
    int Play_Sound_At_Position(const std::string& name, const D3DVECTOR& position) override {
        Calls.push_back({"play", name, ++last_handle_, position});
        return last_handle_;
    }
    int Loop_Sound_At_Position(const std::string& name, const D3DVECTOR& position) override {
        Calls.push_back({"loop", name, ++last_handle_, position});
        return last_handle_;
    }
    void Move_Sound(int handle, const D3DVECTOR& position) override { Calls.push_back({"move", "", handle, position}); }
    void Stop_Sound(int handle) override { Calls.push_back({"stop", "", handle, {}}); }
    // UI sounds are recorded as "ui" with handle 0 and no position.
    void Play_UI_Sound(const std::string& name) override { Calls.push_back({"ui", name, 0, {}}); }

    std::vector<Call> Calls;

private:
    int last_handle_ = 0;
};

// The camera and visibility come from fields, and each light direction that is set is appended.
class TFixed_View_Port : public TView_Port {
public:
    D3DVECTOR Camera_Position() const override { return Camera; }
    bool Is_Sphere_Visible(const D3DVECTOR&, double) const override { return Everything_Visible; }
    void Set_Light_Direction(double x, double y, double z) override { Light_Directions.push_back({x, y, z}); }

    struct Direction {
        double X, Y, Z;
    };
    D3DVECTOR Camera{};
    bool Everything_Visible = true;
    std::vector<Direction> Light_Directions;
};

class TFixed_Campaign_Port : public TCampaign_Port {
public:
    int Map_Width() const override { return Width; }
    int Map_Height() const override { return Height; }
    double Map_Scale() const override { return Scale; }
    // Races are numbered from 1 by their place in Races, and an unknown name gives 0.
    std::uint16_t Find_Race(std::string_view name) const override {
        for (std::size_t i = 0; i < Races.size(); ++i)
            if (Races[i] == name) return static_cast<std::uint16_t>(i + 1);
        return 0;
    }
    int Width = 1000, Height = 1000;
    double Scale = 1.0;
    std::vector<std::string> Races;  // race i + 1
    double Range_Scale() const override { return Ranges; }
    // Only IDs 1 to 20 can be allies; a race is allied with itself, and a pair in Allies counts in
    // either order.
    bool Races_Are_Allies(std::uint16_t a, std::uint16_t b) const override {
        if (a < 1 || a > 20 || b < 1 || b > 20) return false;
        return a == b || Allies.count({a, b}) || Allies.count({b, a});
    }
    // A category not in the map gets offset 0.
    int Target_Type_Defense_Offset(int category) const override {
        const auto found = Defense_Offsets.find(category);
        return found == Defense_Offsets.end() ? 0 : found->second;
    }
    int Target_Type_Attack_Offset(int category) const override {
        const auto found = Attack_Offsets.find(category);
        return found == Attack_Offsets.end() ? 0 : found->second;
    }
    double Ranges = 1.0;
    std::set<std::pair<std::uint16_t, std::uint16_t>> Allies;  // either order
    std::map<int, int> Defense_Offsets, Attack_Offsets;
};

class TFixed_Player_Port : public TPlayer_Port {
public:
    std::uint16_t Player_Ship_ID() const override { return Ship_ID; }
    std::uint16_t Ship_ID = 0;
};

// Each write goes to its own vector in call order. Race_Hostile_To_Player answers only from
// Hostile_Races, never from the recorded hostility.
class TRecording_Character_Port : public TCharacter_Port {
public:
    std::uint16_t Character_Level() const override { return Level; }
    void Add_Experience(std::int32_t amount) override { Experience_Added.push_back(amount); }
    TCharacter_Ship_Bonuses Ship_Bonuses() const override { return Bonuses; }
    std::uint16_t Level = 1;
    TCharacter_Ship_Bonuses Bonuses;
    std::vector<std::int32_t> Experience_Added;
    void Add_Race_Hostility(std::uint16_t race, double damage) override { Hostility.push_back({race, damage}); }
    bool Race_Hostile_To_Player(std::uint16_t race) const override { return Hostile_Races.count(race) != 0; }
    void Update_Player_Summary(std::uint16_t id) override { Summaries.push_back(id); }
    void Decay_Race_Hostility(int elapsed_ms) override { Decays.push_back(elapsed_ms); }
    std::vector<int> Decays;
    struct Grudge {
        std::uint16_t Race;
        double Damage;
    };
    std::vector<Grudge> Hostility;
    std::set<std::uint16_t> Hostile_Races;
    std::vector<std::uint16_t> Summaries;
};

class TRecording_Event_Port : public TEvent_Port {
public:
    void Event_Ship_Killed(const std::string& ship_event_id) override { Ships_Killed.push_back(ship_event_id); }
    void Event_Player_Within_Range_Of_Space_Obj(const std::string& name, std::int32_t distance) override {
        Near.push_back({name, distance});
    }
    std::vector<std::string> Ships_Killed;
    struct Nearby {
        std::string Name;
        std::int32_t Distance;
    };
    std::vector<Nearby> Near;
};

// Answers the meshes a test put in, by file name.
class TStub_Mesh_Port : public TMesh_Port {
public:
    // Every name asked for is recorded, whether found or not, and a name not in Meshes gives null.
    const TCD3DFileObject* Find_Mesh(const std::string& name) override {
        Asked.push_back(name);
        const auto found = Meshes.find(name);
        return found == Meshes.end() ? nullptr : found->second;
    }
    std::map<std::string, const TCD3DFileObject*> Meshes;
    std::vector<std::string> Asked;
};

class TStub_Texture_Port : public TTexture_Port {
public:
    // Nothing is looked up: each call is recorded and returns the count so far, starting at 1, so
    // a repeated path gets a new number.
    int Find_Or_Load_Texture(const std::string& path, std::uint8_t group) override {
        Loaded.push_back({path, group});
        return static_cast<int>(Loaded.size());
    }
    struct Load {
        std::string Path;
        std::uint8_t Group;
    };
    std::vector<Load> Loaded;
};

}  // namespace vantorex::testing
