#pragma once
// A headless star system for tests: one seeded generator, game options, every
// port stood in for, and the object list over them.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/error_reports.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/value_stream.h"
#include "space/simulation_context.h"
#include "space/space_object_list.h"
#include "space/support/recording_ports.h"
#include "space/support/test_object.h"

namespace vantorex::testing {

struct TTest_World {
    explicit TTest_World(std::uint64_t seed = 1) : Random(seed) {
        Context.Random = &Random;
        Context.Options = &Options;
        Context.Sound = &Sound;
        Context.View = &View;
        Context.Meshes = &Meshes;
        Context.Textures = &Textures;
        Context.Errors = &Errors;
        Context.Campaign = &Campaign;
        Context.Character = &Character;
        Context.Player = &Player;
        Context.Events = &Events;
        List = std::make_unique<TSpace_Object_List>(Context);
    }

    // Adds a test object of the kind at (x, y) with the radius; answers it.
    TTest_Object& Add(std::uint8_t kind, double x, double y, double radius = 1.0) {
        auto object = std::make_unique<TTest_Object>(kind, &Context);
        object->Set_Position(x, y, 0.0);
        object->Set_Radius(radius);
        TTest_Object& added = *object;
        List->Add_Object(std::move(object));
        return added;
    }

    std::vector<std::uint16_t> IDs() const {
        std::vector<std::uint16_t> ids;
        for (int i = 1; i <= List->Count(); ++i)
            if (const TSpace_Object* object = List->Get_Object_At(i)) ids.push_back(object->Get_ID());
        return ids;
    }

    Game_Random Random;
    TGame_Options Options;
    TRecording_Sound_Port Sound;
    TFixed_View_Port View;
    TStub_Mesh_Port Meshes;
    TStub_Texture_Port Textures;
    TCollecting_Error_Reporter Errors;
    TFixed_Campaign_Port Campaign;
    TRecording_Character_Port Character;
    TFixed_Player_Port Player;
    TRecording_Event_Port Events;
    TSimulation_Context Context;
    std::unique_ptr<TSpace_Object_List> List;
};

// The bytes of a stream written with a fixed key, so two writes compare.
template <class Write>
std::vector<std::uint8_t> Written_Bytes(Write&& write) {
    TValue_Writer writer;
    Write_Key_Header(writer, 3);
    write(writer);
    const auto bytes = writer.Bytes();
    return {bytes.begin(), bytes.end()};
}

inline TValue_Reader Reader_Of(const std::vector<std::uint8_t>& bytes) {
    TValue_Reader reader(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    Read_Key_Header(reader);
    return reader;
}

}  // namespace vantorex::testing
