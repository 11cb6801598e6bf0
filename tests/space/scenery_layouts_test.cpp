// The saved records of a system's scenery (planet, star, asteroid, nebula,
// warp point), field by field in their tables' order: each written out from
// its table with a value of its own per field, read into a fresh object
// (every field must land where its getter finds it) and written again (the
// bytes must be the table's).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/d3d_math.h"
#include "foundation/value_stream.h"
#include "space/asteroid.h"
#include "space/nebulae.h"
#include "space/planet.h"
#include "space/star.h"
#include "space/warp_point.h"
#include "space/support/record_layout.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::Base_Record_Layout;
using testing::Reader_Of;
using testing::TRecord_Layout;
using testing::Written_Bytes;

// The base record and a plain mesh record (both pinned on their own), which
// the mesh scenery's own fields follow.
TRecord_Layout& Mesh_Head(TRecord_Layout& layout) {
    // The base and mesh fields are all empty or zero here because the mesh tests pin them. Only
    // the fields appended after this head carry the scenery type's own distinct values.
    Base_Record_Layout(layout)
        .String("model file name", "rock.x")
        .String("texture name", "")
        .String("transparent texture name", "")
        .Float("base model radius", 1.0)
        .Vector("bounds minimum", D3DVECTOR{})
        .Vector("bounds maximum", D3DVECTOR{})
        .Bool("drawn", false)
        .Part("world matrix", [](TValue_Writer& w) { Write_Matrix(w, IdentityMatrix); })
        .String("mesh class name", "");
    // Seventeen floats, written as zeros and told apart only by their numbered names, between the
    // mesh class name and the colours.
    for (int i = 1; i <= 17; ++i) layout.Float("placement value " + std::to_string(i), 0.0);
    // Returns the same layout so each test can chain its own type's fields straight after the
    // three point counts.
    return layout.Part("star glow colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0); })
        .Part("firing flash colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0); })
        .String("explosion effect", "")
        .Part("explosion centre colour", [](TValue_Writer& w) { Write_D3D_Color(w, 0); })
        .Float("explosion radius", 0.0)
        .Word("firing point count", 0)
        .Word("engine point count", 0)
        .Word("light point count", 0);
}

// Shared round trip: load the layout's bytes into a fresh Object, run the type-specific getter
// checks, then save and require the very same bytes.
template <class Object>
void Read_Check_Write(const TRecord_Layout& layout, const std::function<void(const Object&)>& check) {
    Object object;
    const std::vector<std::uint8_t> bytes = layout.Bytes();
    TValue_Reader reader = Reader_Of(bytes);
    // ASSERT stops the test here, so no getter or save runs on an object whose load failed.
    ASSERT_TRUE(object.Load_From_Stream(reader));
    // The only input is the layout's bytes, so ID 612 can only come from the base record's fields
    // and proves the base part was read in place.
    EXPECT_EQ(object.Get_ID(), 612);
    check(object);
    // A field read into the wrong member would still be written back, but to a different slot, so
    // the byte comparison fails even where a getter happened to look right.
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { object.Save_To_Stream(w); })));
}

// The planet appends two strings and three angles after the mesh head; each angle has its own
// value, so a swap of any two shows.
TEST(Scenery_Layout, PlanetRecord) {
    TRecord_Layout layout;
    Mesh_Head(layout)
        .String("colony type", "Mining Colony")
        .String("population", "12 million")
        .Float("heading", 0.25)
        .Float("angle 2", 0.5)
        .Float("angle 3", 0.75);
    Read_Check_Write<TPlanet>(layout, [](const TPlanet& planet) {
        EXPECT_EQ(planet.Colony_Type(), "Mining Colony");
        EXPECT_EQ(planet.Population(), "12 million");
        EXPECT_EQ(planet.Get_Heading(), 0.25);
        EXPECT_EQ(planet.Get_Angle_2(), 0.5);
        EXPECT_EQ(planet.Get_Angle_3(), 0.75);
    });
}

// The star keeps only its sound: its glow comes back with its model.
TEST(Scenery_Layout, StarRecord) {
    TRecord_Layout layout;
    // Only one field follows the mesh head, so any extra or missing byte in the star's save breaks
    // the match.
    Mesh_Head(layout).String("sound name", "Star 2");
    Read_Check_Write<TStar>(layout, [](const TStar& star) { EXPECT_EQ(star.Sound_Name(), "Star 2"); });
}

TEST(Scenery_Layout, AsteroidRecord) {
    TRecord_Layout layout;
    // The rates are powers of two, such as 0.001953125 being 1/512, and the angles are quarters,
    // so they stay exact through any binary float width and EXPECT_EQ can compare them.
    Mesh_Head(layout)
        .Float("heading", 1.25)
        .Float("angle 2", 1.5)
        .Float("angle 3", 1.75)
        .Float("heading rate", 0.001953125)
        .Float("angle 2 rate", -0.00390625)
        .Float("angle 3 rate", 0.0078125)
        .Word("satellite count", 2)
        .Word("satellite 1 variant", 7)
        .Vector("satellite 1 position", D3DVECTOR{1.5f, 2.5f, 3.5f})
        .Word("satellite 1 axis", 4)
        .Word("satellite 2 variant", 16)
        .Vector("satellite 2 position", D3DVECTOR{-1.5f, -2.5f, -3.5f})
        .Word("satellite 2 axis", 6);
    Read_Check_Write<TAsteroid>(layout, [](const TAsteroid& rock) {
        EXPECT_EQ(rock.Get_Heading(), 1.25);
        EXPECT_EQ(rock.Get_Angle_2(), 1.5);
        EXPECT_EQ(rock.Get_Angle_3(), 1.75);
        EXPECT_EQ(rock.Heading_Rate(), 0.001953125);
        EXPECT_EQ(rock.Angle_2_Rate(), -0.00390625);
        EXPECT_EQ(rock.Angle_3_Rate(), 0.0078125);
        // The satellites are compared as whole vectors in file order, so a reversed or dropped
        // entry fails as well as a wrong field.
        EXPECT_EQ(rock.Satellites(), (std::vector<TAsteroid_Satellite>{{7, D3DVECTOR{1.5f, 2.5f, 3.5f}, 4},
                                                                      {16, D3DVECTOR{-1.5f, -2.5f, -3.5f}, 6}}));
    });
}

TEST(Scenery_Layout, NebulaRecord) {
    TRecord_Layout layout;
    // The nebula starts straight from the base record with no mesh head, and its sound effects are
    // a list of strings ahead of the cloud count.
    Base_Record_Layout(layout)
        .String("cloud texture name", "clouds.bmp")
        .String("nebula type", "Ion Storm")
        .Float("cloud size", 40.5)
        .Float("orbit radius", 120.25)
        .Float("orbit height", 8.75)
        .Float("orbit speed", 0.375)
        .Float("fade rate", 0.0078125)
        .Strings("sound effects", {"Nebula Hiss", "Nebula Crackle"})
        .Word("cloud count", 2)
        .Word("cloud 1 variant", 3)
        .Vector("cloud 1 position", D3DVECTOR{11.5f, 12.5f, 13.5f})
        .Word("cloud 1 axis", 5)
        .Float("cloud 1 size", 41.5)
        .Float("cloud 1 scale", 0.625)
        .Float("cloud 1 scale rate", -0.0078125)
        .Word("cloud 2 variant", 2)
        .Vector("cloud 2 position", D3DVECTOR{-11.5f, -12.5f, -13.5f})
        .Word("cloud 2 axis", 1)
        .Float("cloud 2 size", 42.5)
        .Float("cloud 2 scale", 0.875)
        .Float("cloud 2 scale rate", 0.0078125);
    // Each cloud carries six fields, and the two clouds use mirrored positions and scale rates of
    // opposite sign, so a cloud read into the other's place shows.
    Read_Check_Write<TNebulae>(layout, [](const TNebulae& nebula) {
        EXPECT_EQ(nebula.Cloud_Texture_Name(), "clouds.bmp");
        EXPECT_EQ(nebula.Nebula_Type(), "Ion Storm");
        EXPECT_EQ(nebula.Cloud_Size(), 40.5);
        EXPECT_EQ(nebula.Orbit_Radius(), 120.25);
        EXPECT_EQ(nebula.Orbit_Height(), 8.75);
        EXPECT_EQ(nebula.Orbit_Speed(), 0.375);
        EXPECT_EQ(nebula.Fade_Rate(), 0.0078125);
        EXPECT_EQ(nebula.Sound_Effects(), (std::vector<std::string>{"Nebula Hiss", "Nebula Crackle"}));
        EXPECT_EQ(nebula.Clouds(),
                  (std::vector<TNebula_Cloud>{{3, D3DVECTOR{11.5f, 12.5f, 13.5f}, 5, 41.5, 0.625, -0.0078125},
                                              {2, D3DVECTOR{-11.5f, -12.5f, -13.5f}, 1, 42.5, 0.875, 0.0078125}}));
    });
}

TEST(Scenery_Layout, WarpPointRecord) {
    TRecord_Layout layout;
    Base_Record_Layout(layout)
        .String("cloud texture name", "warp clouds.bmp")
        .String("centre texture name", "warp centre.bmp")
        .Word("frame", 3)
        .Integer("spare", 70001)
        .Word("sprite count", 2)
        .Word("sprite 1 variant", 4)
        .Vector("sprite 1 position", D3DVECTOR{2.5f, 0.5f, -0.5f})
        .Word("sprite 1 axis", 2)
        .Float("sprite 1 speed", 0.625)
        .Word("sprite 2 variant", 1)
        .Vector("sprite 2 position", D3DVECTOR{-2.5f, 0.25f, 0.75f})
        .Word("sprite 2 axis", 6)
        .Float("sprite 2 speed", 0.15625);
    Read_Check_Write<TWarp_Point>(layout, [](const TWarp_Point& warp) {
        EXPECT_EQ(warp.Cloud_Texture_Name(), "warp clouds.bmp");
        EXPECT_EQ(warp.Center_Texture_Name(), "warp centre.bmp");
        EXPECT_EQ(warp.Frame(), 3);
        EXPECT_EQ(warp.Spare(), 70001);
        // Each sprite is variant, position, axis and speed; 0.15625 is 5/32, exact in binary like
        // the other speeds.
        EXPECT_EQ(warp.Sprites(), (std::vector<TWarp_Sprite>{{4, D3DVECTOR{2.5f, 0.5f, -0.5f}, 2, 0.625},
                                                             {1, D3DVECTOR{-2.5f, 0.25f, 0.75f}, 6, 0.15625}}));
    });
}

}  // namespace
}  // namespace vantorex
