/*
 * Builds a game in play for the campaign save and load tests: TGame_Fixture fills a TGame_State
 * with a campaign, a character, options, a planet, the player's ship and two registered ship
 * components, and wires three recording ports into TSave_Ports. Save and load calls go to
 * Game_Folder and Slot paths under a temporary folder that TScratch_Folder deletes on destruction.
 * The Bytes helpers write one saved part each under the same key header, so a part from before a
 * save and after a load can be compared byte for byte.
 */
#pragma once
// A game in play with something in every saved part, a scratch user folder
// for its files, and recording stand-ins for the ports a save and a load use.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/save_ports.h"
#include "campaign/saved_game.h"
#include "campaign_fixture.h"
#include "foundation/value_stream.h"
#include "space/ship_component_list.h"
#include "space/space_object_kinds.h"
#include "space/support/test_world.h"

namespace vantorex::test {

using Bytes = std::vector<std::uint8_t>;

// The kinds are cast to the byte form so they can serve as template arguments to Make_Test_Object
// and as constructor arguments to TTest_Object below.
inline constexpr std::uint8_t kShip_Kind = static_cast<std::uint8_t>(Space_Object_Kind::Ship);
inline constexpr std::uint8_t kPlanet_Kind = static_cast<std::uint8_t>(Space_Object_Kind::Planet);

// The bytes a write gives with a fixed key, so two writes compare.
template <class Write>
Bytes Fixed_Key_Bytes(Write&& write) {
    TValue_Writer writer;
    // Every fingerprint is written with key 5 before the part's own values, so the header bytes
    // never differ between two fingerprints and only the part's values can.
    Write_Key_Header(writer, 5);
    write(writer);
    return Bytes(writer.Bytes().begin(), writer.Bytes().end());
}

class TScratch_Folder {
public:
    TScratch_Folder() {
        // mkdtemp replaces the trailing six X characters in the buffer with a unique name and
        // creates that directory; it returns null on failure, and the constructor then throws, so
        // no folder object exists without a created directory.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantorex-saves-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~TScratch_Folder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TRecording_Display_Port : public TDisplay_State_Port {
public:
    TCamera_Record Current;
    std::vector<TCamera_Record> Applied;
    // Capture returns whatever the test put in Current, and Apply appends each record in order, so
    // a test can check what a load restored and how many times.
    TCamera_Record Capture_Display_State() const override { return Current; }
    void Apply_Display_State(const TCamera_Record& record) override { Applied.push_back(record); }
};

class TRecording_Assets_Port : public TGame_Assets_Port {
public:
    std::vector<std::string> Calls;
    // Both calls go into one list, so a test sees the order in which search paths and sound
    // effects were set.
    void Set_Campaign_Search_Paths(const std::string& folder) override { Calls.push_back("paths " + folder); }
    void Load_Sound_Effects(const std::string& file) override { Calls.push_back("sounds " + file); }
};

class TRecording_Progress_Port : public TProgress_Port {
public:
    std::vector<int> Percents;
    std::vector<std::string> Texts;
    // Called after each step is recorded: a test acts between two steps.
    std::function<void(std::string_view text)> On_Show;
    // The percent and the text are pushed at the same time, so Percents and Texts stay the same
    // length and index i names the same step in both.
    void Show_Progress(std::string_view text, int percent) override {
        Percents.push_back(percent);
        Texts.emplace_back(text);
        // On_Show is optional and runs after the step is stored, so a hook sees the step it is
        // called for already recorded.
        if (On_Show) On_Show(text);
    }
};

// The game in play: a ship and a planet in system 3, a component in the
// registry, a filled campaign, a character with a career behind it.
struct TGame_Fixture {
    TGame_Fixture() {
        // State is built first because every step below writes into it.
        State = std::make_unique<TGame_State>(World.Context, Test_Model_Reader());
        Fill_Campaign(State->Campaign);
        State->Campaign.Campaign_File_Name = "campaign.dat";
        State->Character.Name = "Ada Varn";
        State->Character.Level = 4;
        State->Character.Credits = 12345;
        State->Character.Experience = 77;
        State->Character.Experience_Table.Add(100);
        State->Character.Experience_Table.Add(250);
        State->Options.Stardate_Counter = 250012;
        State->Options.Player_Name = "Ada Varn";
        State->Options.Difficulty = 3;
        State->Campaign_Folder = "Frontier";
        State->Map_File_Name = "3.map";
        State->Campaign.Current_Location.Map_Number = 3;  // the system game.id names

        auto planet = std::make_unique<testing::TTest_Object>(kPlanet_Kind, &World.Context);
        planet->Set_Position(100, 200, 0);
        State->Objects->Add_Object(std::move(planet));
        auto ship = std::make_unique<testing::TTest_Object>(kShip_Kind, &World.Context);
        ship->Set_Position(-40, 15, 2);
        ship->Hull = 63.5;
        // Add_Object returns the new object's id, which becomes the player ship id and is also the
        // object the camera follows below.
        State->Player_Ship_ID = State->Objects->Add_Object(std::move(ship));

        TShip_Component component;
        component.Event_ID = 41;
        State->Registry.Add_Component(component);
        component.Event_ID = 42;
        State->Registry.Add_Component(component);

        // Display.Current is what a save captures from the display port, so these values are the
        // camera a later load should apply.
        Display.Current.Camera = {1.5, -2.25, 300.0, 0.5, 1.0};
        Display.Current.Followed_Object_ID = State->Player_Ship_ID;
        Display.Current.Camera_Mode = 2;
        Display.Current.Following = true;
        Ports.Display = &Display;
        Ports.Assets = &Assets;
        Ports.Progress = &Progress;
    }

    std::filesystem::path Game_Folder() const { return Scratch.Path() / "CurrGame"; }
    std::filesystem::path Slot(int n) const {
        // Slot numbers below 10 get a leading zero: Slot(3) is Savegames/slot03 and Slot(12) is
        // Savegames/slot12.
        return Scratch.Path() / "Savegames" / (n < 10 ? "slot0" + std::to_string(n) : "slot" + std::to_string(n));
    }

    TScratch_Folder Scratch;
    // The scoped kinds are declared after Scratch and before World and State, so they are
    // constructed before those two and destroyed after them.
    TScoped_Space_Object_Kind Ships{kShip_Kind, testing::Make_Test_Object<kShip_Kind>};
    TScoped_Space_Object_Kind Planets{kPlanet_Kind, testing::Make_Test_Object<kPlanet_Kind>};
    testing::TTest_World World;
    // Declared after World, State is destroyed before it, while the World.Context it was built
    // with still exists.
    std::unique_ptr<TGame_State> State;
    TRecording_Display_Port Display;
    TRecording_Assets_Port Assets;
    TRecording_Progress_Port Progress;
    TSave_Ports Ports;
};

// Fingerprints of each saved part of a state.
inline Bytes Campaign_Bytes(const TGame_State& s) {
    return Fixed_Key_Bytes([&](TValue_Writer& w) { s.Campaign.Save_To_Stream(w); });
}
inline Bytes Character_Bytes(const TGame_State& s) {
    return Fixed_Key_Bytes([&](TValue_Writer& w) { s.Character.Save_To_Stream(w); });
}
inline Bytes Options_Bytes(const TGame_State& s) {
    TGame_Options options = s.Options;
    return Fixed_Key_Bytes([&](TValue_Writer& w) { Write_Game_Options(w, options); });
}
inline Bytes Objects_Bytes(const TGame_State& s) {
    return Fixed_Key_Bytes([&](TValue_Writer& w) { s.Objects->Save_Space_Object_List(w); });
}
inline Bytes Registry_Bytes(const TGame_State& s) {
    return Fixed_Key_Bytes([&](TValue_Writer& w) { s.Registry.Save_Ship_Component_List(w); });
}

}  // namespace vantorex::test
