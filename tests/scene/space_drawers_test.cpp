// The drawers of the kinds beyond models and the four effect objects: shots
// and beams, mines and cargo pods, shield flashes, the star's glow, nebula
// clouds and warp points. Drawn on a recording device from real simulation
// objects, then through a render pass like the display's: what is outside
// the view reaches the device not at all, transparent entries go far to near,
// and the simulation is the same after drawing as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/d3d_math.h"
#include "scene/billboard_geometry.h"
#include "scene/object_drawer.h"
#include "scene/scene_object_view.h"
#include "scene_fixtures.h"
#include "space/beam.h"
#include "space/bolt.h"
#include "space/directed_torpedo.h"
#include "space/mine.h"
#include "space/nebulae.h"
#include "space/shield_hit.h"
#include "space/star.h"
#include "space/state_hash.h"
#include "space/support/recording_ports.h"
#include "space/warp_point.h"
#include "space/weapon_fixtures.h"
#include "space/weapon_launch.h"

namespace vantorex {
namespace {

using testing::TRecording_Scene_Device;

// The vertex colour of an untinted quad: full alpha and white, so a bolt strip carries its
// picture's own colours.
constexpr D3DCOLOR kWhite = 0xFFFFFFFFu;

// Drops a lit vertex's colour and texture coordinates and keeps its position, so quad corners can
// be measured with the vector helpers.
D3DVECTOR At(const D3DLVERTEX& v) { return D3DVECTOR{v.x, v.y, v.z}; }

// A weapon world drawn on a recording device: every test builds scene views over the world's list
// and checks the quad, ambient and draw calls the device recorded.
class Space_Drawing : public ::testing::Test {
protected:
    // The mesh port's loader knows only "Square.x" and answers false for any other name, which is
    // how a model no campaign holds, such as the mine's preset, ends up logged rather than drawn.
    Space_Drawing()
        : meshes([this](const std::string& name, std::string& bytes) {
              if (name != "Square.x") return false;
              bytes = testing::Square_Model();
              return true;
          }) {
        // Both the mesh port and the scene context write into the same log, so a test can count
        // how often one message appeared across several draws or passes.
        meshes.Log = [this](const std::string& line) { log.push_back(line); };
        world.Context.Meshes = &meshes;
        world.Context.Textures = &pictures;
        context.Device = &device;
        context.Meshes = &meshes;
        // The drawers read the same list the views are built over, so an object drawn relative to
        // another finds it there.
        context.Objects = world.List.get();
        context.Log = [this](const std::string& line) { log.push_back(line); };
        // Fills the registry that every TScene_List_View in these tests is built with.
        Register_Standard_Drawers(drawers);
        // Every effect the weapon world made gets a loaded picture at slot
        // 100 + its index; the star's glow too.
        glow = testing::Add_Effect(8, kStar_Glow_Specific_Type, kStar_Glow_Effect_Name, 1, 1, 1);
        // Bitmap_Effects counts from 1; effect i gets picture slot 100 + i, matching Effect_Slot.
        // Frame f covers u from (f - 1) / 10 to f / 10, so frame 1 spans 0 to 0.1, which the bolt
        // test reads back. The glow is added first so it gets a slot too.
        for (int i = 1; i <= Bitmap_Effects.Count(); ++i) {
            TBitmap_Effect& effect = *Bitmap_Effects.Get(i);
            effect.Texture_Handle = static_cast<std::uint16_t>(100 + i);
            effect.Bitmap_Filename = effect.Effect_Name + ".bmp";
            for (int f = 1; f <= effect.Number_Of_Frames; ++f)
                effect.Frames[static_cast<std::size_t>(f)] = {double(f - 1) / 10, 0, double(f) / 10, 1};
            // The device treats a slot not in Loaded_Slots as a missing picture; the
            // missing-picture test erases one to get that case.
            device.Loaded_Slots.insert(100 + i);
        }
        // The stub port hands out slots 1, 2, ... in the order asked.
        for (int slot = 1; slot <= 8; ++slot) device.Loaded_Slots.insert(slot);
    }

    // Keeps a reference before ownership moves into the list, so the caller can go on adjusting
    // the object the list now owns.
    template <class Object>
    Object& Add(std::unique_ptr<Object> object) {
        Object& added = *object;
        world.List->Add_Object(std::move(object));
        return added;
    }
    // Launches a shot of the given weapon kind from one object at another with a weapon the world
    // registers under the effect's name, then looks the launched object up by the ID the launch
    // returns.
    TSpace_Object& Fire(std::uint8_t weapon_type, const char* effect, const TSpace_Object& from,
                        const TSpace_Object& at) {
        TWeapon_Shot shot;
        shot.Shooter_ID = from.Get_ID();
        shot.Target_ID = at.Get_ID();
        shot.Component_ID = world.Add_Weapon(weapon_type, effect);
        shot.Launch_Point = from.Position();
        return *world.List->Find_By_ID(Launch_Weapon_Object(*world.List, shot));
    }
    // Two blinking lights one unit above and below the mine's centre become its two sorted parts.
    // The mine is stepped 20 at a time, at most 200 times, until a light comes on; callers that
    // need it lit assert so.
    TMine& Lit_Mine(double x, double y) {
        auto& mine = Add(std::make_unique<TMine>(&world.Context));
        mine.Set_Mine(0, 0);
        mine.Set_Position(x, y, 0);
        mine.Add_Blinking_Light(0, 0, 1);
        mine.Add_Blinking_Light(0, 0, -1);
        for (int step = 0; step < 200 && !mine.Light_On(); ++step) mine.Update(20);
        return mine;
    }
    // A cloud size of 4 makes each cloud's quad reach 4 units from its centre along the camera's
    // right and up, as the nebula test measures.
    TNebulae& Nebula(double x, double y, int clouds) {
        auto& nebula = Add(std::make_unique<TNebulae>(&world.Context));
        nebula.Set_Nebula_Texture("Cloud.bmp", true);
        nebula.Set_Cloud_Size(4);
        nebula.Set_Cloud_Orbit(10, 2, 0.2, 0.002);
        nebula.Set_Cloud_Count(static_cast<std::uint16_t>(clouds));
        nebula.Set_Position(x, y, 0);
        return nebula;
    }
    // The centre picture is drawn with the whole object, the swirl picture once for each sprite
    // part.
    TWarp_Point& Warp(double x, double y) {
        auto& warp = Add(std::make_unique<TWarp_Point>(&world.Context));
        warp.Set_Warp_Cloud_Texture("Swirl.bmp", true);
        warp.Set_Center_Texture("Vortex.bmp", true);
        warp.Set_Position(x, y, 0);
        return warp;
    }
    // The star's colour becomes its glow's tint; its model is the square the mesh port serves, and
    // its glow effect was registered in the constructor.
    TStar& Star(double x, double y) {
        auto& star = Add(std::make_unique<TStar>(&world.Context));
        star.Set_Colours(RGBA_MAKE(250, 200, 0, 0), 0);
        star.Set_Model("Square.x", "", "", true);
        star.Set_Position(x, y, 0);
        return star;
    }

    // The display's render pass over the views: what is out of view is
    // skipped, opaque objects draw at once, the transparent ones and their
    // parts farthest first.
    void Render_Pass() {
        // A fresh view is built on every pass, so objects added between passes, like the far
        // copies, are included.
        TScene_List_View view(*world.List, drawers, context);
        struct Entry {
            TSpace_Object_View* Object;
            int Part;
            double Distance;
        };
        std::vector<Entry> entries;
        // Views count from 1. The culling check comes before any draw, so an object out of view
        // causes no device call at all.
        for (int i = 1; i <= view.Count(); ++i) {
            TSpace_Object_View* object = view.Get_Object_At(i);
            if (!object || !object->Is_In_View()) continue;
            if (!object->Is_Transparent()) {
                object->Draw();
                continue;
            }
            // Part 0 stands for the whole object at its own distance; parts 1 and up are its
            // sorted parts, each at its own distance from the eye.
            entries.push_back({object, 0, object->Distance_To_Camera()});
            for (int part = 1; part <= object->Sorted_Part_Count(); ++part)
                entries.push_back({object, part, object->Sorted_Part_Distance(part)});
        }
        // Farthest first; being stable, entries at equal distance keep list order, so an object's
        // whole entry still comes before its parts.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.Distance > b.Distance; });
        for (const Entry& e : entries) e.Part == 0 ? e.Object->Draw() : e.Object->Draw_Sorted_Part(e.Part);
    }
    // Picks out the quads drawn with one picture slot, which is how a test finds one kind's quads
    // among everything a pass drew.
    std::vector<TRecording_Scene_Device::Quad_Call> Quads_Of_Slot(int slot) const {
        std::vector<TRecording_Scene_Device::Quad_Call> found;
        for (const auto& q : device.Quads)
            if (q.Slot == slot) found.push_back(q);
        return found;
    }
    // Matches the 100 + index slots given to effects in the constructor.
    int Effect_Slot(std::uint16_t effect) const { return 100 + effect; }

    testing::TWeapon_World world;
    testing::TStub_Texture_Port pictures;
    TScene_Mesh_Port meshes;
    TRecording_Scene_Device device;
    TScene_Context context;
    TDrawer_Registry drawers;
    std::vector<std::string> log;
    // The star glow effect's index; the star test checks the star picked this same effect.
    std::uint16_t glow = 0;
};

// From (0, 0) to (0, 50), the bolt flies along +y; the eye straight above makes the strip's width
// lie flat in the play plane.
TEST_F(Space_Drawing, ShotsAreStripsAlongTheirFlightOrSpritesInTheirFrame) {
    auto& from = world.Add_Target(testing::kShip, 0, 0);
    auto& to = world.Add_Target(testing::kShip, 0, 50);
    device.Eye = {0, 0, 100};  // above the play plane
    const auto& bolt = dynamic_cast<const TBolt&>(Fire(testing::kBolt_Weapon, "Red Bolt", from, to));
    const auto& directed =
        dynamic_cast<const TDirected_Torpedo&>(Fire(testing::kDirected_Weapon, "Seeker", from, to));
    Fire(testing::kTorpedo_Weapon, "Photon", from, to);
    Render_Pass();

    // The bolt (effect 2 x 1): two units along +y, one across it, in the
    // frame's rectangle, its corners in world space.
    const auto bolts = Quads_Of_Slot(Effect_Slot(world.Bolt_Effect));
    ASSERT_EQ(bolts.size(), 1u);
    const TQuad_Vertices& strip = bolts[0].Quad;
    // An identity world matrix means the strip's corners are already world positions.
    EXPECT_EQ(bolts[0].World, IdentityMatrix);
    EXPECT_EQ(bolts[0].Blend, TEffect_Blend::Additive);
    const D3DVECTOR along = VectorSubtract(At(strip[2]), At(strip[1]));
    const D3DVECTOR across = VectorSubtract(At(strip[1]), At(strip[0]));
    // Corner 1 to corner 2 runs the length of the strip; its projection on the flight direction is
    // the effect's length of 2, its sign not checked.
    EXPECT_NEAR(std::abs(VectorDotProduct(along, VectorNormalize(bolt.Direction()))), 2.0, 1e-4);
    EXPECT_NEAR(VectorMagnitude(across), 1.0, 1e-4);
    EXPECT_NEAR(across.z, 0, 1e-4);  // turned to the eye above
    EXPECT_FLOAT_EQ(strip[0].tu, 0.0f);
    EXPECT_FLOAT_EQ(strip[2].tu, 0.1f);  // frame 1 of the effect
    EXPECT_EQ(strip[0].color, kWhite);

    // The directed torpedo lies along its heading (-sin h, cos h).
    const auto seekers = Quads_Of_Slot(Effect_Slot(world.Directed_Effect));
    ASSERT_EQ(seekers.size(), 1u);
    // With heading h, the nose points along (-sin h, cos h); the strip's length of 2 must lie
    // along it with the sign kept.
    const D3DVECTOR heading{static_cast<float>(-std::sin(directed.Get_Heading())),
                            static_cast<float>(std::cos(directed.Get_Heading())), 0};
    const D3DVECTOR seeker_along = VectorSubtract(At(seekers[0].Quad[2]), At(seekers[0].Quad[1]));
    EXPECT_NEAR(VectorDotProduct(seeker_along, heading), 2.0, 1e-4);

    // The torpedo: a 2 x 2 sprite about its own centre, placed by the
    // billboard at the torpedo.
    const auto torpedoes = Quads_Of_Slot(Effect_Slot(world.Torpedo_Effect));
    ASSERT_EQ(torpedoes.size(), 1u);
    // Corner 2 sits at (1, 1), half the sprite's 2 units from its centre, and the world matrix
    // carries the sprite to the torpedo, which has not moved from y = 0 since no step was taken.
    EXPECT_FLOAT_EQ(torpedoes[0].Quad[2].x, 1.0f);
    EXPECT_FLOAT_EQ(torpedoes[0].Quad[2].y, 1.0f);
    EXPECT_FLOAT_EQ(torpedoes[0].World.m[3][1], 0.0f);
}

TEST_F(Space_Drawing, ABeamShowsFromItsMountToItsEndWithItsFlareTinted) {
    auto& from = world.Add_Target(testing::kShip, 0, 0);
    auto& to = world.Add_Target(testing::kShip, 30, 0);
    TWeapon_Shot shot;
    shot.Shooter_ID = from.Get_ID();
    shot.Target_ID = to.Get_ID();
    shot.Component_ID = world.Add_Weapon(testing::kBeam_Weapon, "Laser");
    shot.Launch_Point = from.Position();
    const auto& beam = dynamic_cast<const TBeam&>(*world.List->Find_By_ID(Launch_Weapon_Object(*world.List, shot)));
    // Two steps let the beam settle between shooter and target before the asserts below check it
    // is still live.
    world.Step();
    world.Step();
    ASSERT_TRUE(beam.Shooter_Present());
    ASSERT_FALSE(beam.Finished());

    TScene_List_View view(*world.List, drawers, context);
    TSpace_Object_View& seen = *view.Find_By_ID(beam.Get_ID());
    // Above the beam's middle, since it runs from (0, 0) toward the target at (30, 0).
    device.Eye = {15, 0, 40};
    // The nearest of its middle, start and end.
    const double nearest = std::min({Distance_Between(device.Eye, beam.Midpoint()),
                                     Distance_Between(device.Eye, beam.Start()),
                                     Distance_Between(device.Eye, beam.End())});
    EXPECT_DOUBLE_EQ(seen.Distance_To_Camera(), nearest);
    // Seen while any of its three points is; not at all when none is.
    device.Visible = [&](const D3DVECTOR& c, double) { return c.x == beam.End().x && c.y == beam.End().y; };
    EXPECT_TRUE(seen.Is_In_View());
    device.Visible = [](const D3DVECTOR&, double) { return false; };
    EXPECT_FALSE(seen.Is_In_View());
    // Cleared so the draw below is not culled by the last test's callback.
    device.Visible = nullptr;

    seen.Draw();
    const auto strips = Quads_Of_Slot(Effect_Slot(world.Beam_Effect));
    ASSERT_EQ(strips.size(), 1u);
    // From the start to the end, the beam's radius either side.
    const TQuad_Vertices& q = strips[0].Quad;
    // Corners 0 and 1 straddle the start, 2 and 3 the end; the midpoint of each pair is where the
    // beam meets the strip's ends.
    const D3DVECTOR start_middle = VectorScale(VectorAdd(At(q[0]), At(q[1])), 0.5f);
    const D3DVECTOR end_middle = VectorScale(VectorAdd(At(q[2]), At(q[3])), 0.5f);
    EXPECT_NEAR(Distance_Between(start_middle, beam.Start()), 0, 1e-4);
    EXPECT_NEAR(Distance_Between(end_middle, beam.End()), 0, 1e-4);
    EXPECT_NEAR(Distance_Between(At(q[0]), At(q[1])), 2 * beam.Radius(), 1e-4);
    // The flare is optional; when shown it is one quad at the start, tinted with the beam's
    // colour. The 0x00FFFFFF mask compares only red, green and blue.
    if (beam.Flare_Shown()) {
        const std::uint16_t flare = beam.Flare_Effect();
        const auto flares = Quads_Of_Slot(Effect_Slot(flare));
        ASSERT_EQ(flares.size(), 1u);
        EXPECT_EQ(flares[0].Quad[0].color & 0x00FFFFFFu, beam.Beam_Colour() & 0x00FFFFFFu);
        EXPECT_FLOAT_EQ(flares[0].World.m[3][0], beam.Start().x);
    }
}

// With the eye straight above at (5, 5, 100), part 1 is the light at z + 1 and part 2 the one at z
// - 1, each measured from its transformed position.
TEST_F(Space_Drawing, MineLightsArePartsOnlyWhileLit) {
    TMine& mine = Lit_Mine(5, 5);
    ASSERT_TRUE(mine.Light_On());
    TScene_List_View view(*world.List, drawers, context);
    TSpace_Object_View& seen = *view.Find_By_ID(mine.Get_ID());
    EXPECT_TRUE(seen.Is_Transparent());
    ASSERT_EQ(seen.Sorted_Part_Count(), 2);
    device.Eye = {5, 5, 100};
    EXPECT_NEAR(seen.Sorted_Part_Distance(1), Distance_Between(device.Eye, mine.Transform_Point({0, 0, 1})), 1e-4);
    EXPECT_NEAR(seen.Sorted_Part_Distance(2), Distance_Between(device.Eye, mine.Transform_Point({0, 0, -1})), 1e-4);
    seen.Draw_Sorted_Part(1);
    ASSERT_EQ(device.Quads.size(), 1u);
    // A mine's lights are yellow: "Yellow Blinking Light" is 0.25 square.
    EXPECT_FLOAT_EQ(device.Quads[0].Quad[2].x, 0.125f);
    EXPECT_EQ(device.Quads[0].Slot, Effect_Slot(mine.Light_Effect()));
    // No campaign holds its preset model: the model is logged once, not drawn.
    seen.Draw();
    seen.Draw();
    EXPECT_TRUE(device.Renderer.Draws.empty());
    // The model is looked up twice but the log line beginning "Preset" appears once, so a missing
    // model is reported once and not every frame.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("Preset") == 0; }), 1);

    // Once both lights are off the mine has no parts and draws as an opaque object.
    for (int step = 0; step < 200 && mine.Light_On(); ++step) mine.Update(20);
    ASSERT_FALSE(mine.Light_On());
    EXPECT_FALSE(seen.Is_Transparent());
    EXPECT_EQ(seen.Sorted_Part_Count(), 0);
}

// A ship of radius 8 at the origin, hit from (20, 0, 0); while the 40 start delay lasts the flash
// draws nothing.
TEST_F(Space_Drawing, AShieldFlashFacesItsImpactAndWaitsOutItsDelay) {
    auto& ship = world.Add_Target(testing::kShip, 0, 0, 8.0);
    auto& flash = Add(std::make_unique<TShield_Hit>(&world.Context));
    flash.Set_Shield_Hit(0, ship.Get_ID(), D3DVECTOR{20, 0, 0}, RGBA_MAKE(255, 0, 0, 0), false, false);
    flash.Set_Start_Delay(40);
    TScene_List_View view(*world.List, drawers, context);
    TSpace_Object_View& seen = *view.Find_By_ID(flash.Get_ID());
    seen.Draw();
    EXPECT_TRUE(device.Quads.empty());

    flash.Set_Start_Delay(0);
    seen.Draw();
    ASSERT_EQ(device.Quads.size(), 1u);
    const TQuad_Vertices& q = device.Quads[0].Quad;
    // On the sphere toward the impact (8, 0, 0), radius 2, turned across the
    // line to the impact and upright to the camera (up is +y here).
    const D3DVECTOR centre = VectorScale(VectorAdd(At(q[0]), At(q[2])), 0.5f);
    // The flash sits where the line to the impact meets the ship's sphere: 8 units along +x.
    EXPECT_NEAR(Distance_Between(centre, {8, 0, 0}), 0, 1e-4);
    for (const D3DLVERTEX& v : q) EXPECT_NEAR(v.x, 8.0f, 1e-4);
    // All four corners share x = 8, so the quad lies across the line to the impact; its height is
    // twice the flash's radius of 2.
    EXPECT_NEAR(q[1].y - q[0].y, 4.0f, 1e-4);
    EXPECT_EQ(q[0].color & 0x00FFFFFFu, RGBA_MAKE(255, 0, 0, 0) & 0x00FFFFFFu);
    EXPECT_EQ(device.Quads[0].World, IdentityMatrix);

    // Its ship gone: nothing more.
    auto gone = world.List->Remove_Object(ship.Get_ID());
    // Cleared so only the draw after the ship's removal is checked.
    device.Quads.clear();
    seen.Draw();
    EXPECT_TRUE(device.Quads.empty());
}

TEST_F(Space_Drawing, TheStarGlowsThreeTimesItsRadiusInItsGlowColour) {
    TStar& star = Star(0, 0);
    ASSERT_EQ(star.Glow_Effect(), glow);
    TScene_List_View view(*world.List, drawers, context);
    TSpace_Object_View& seen = *view.Find_By_ID(star.Get_ID());
    EXPECT_TRUE(seen.Is_Transparent());
    ASSERT_EQ(seen.Sorted_Part_Count(), 1);
    // Drawing the star's whole body sets the ambient once, to 0.8 grey.
    seen.Draw();
    ASSERT_EQ(device.Ambients.size(), 1u);
    EXPECT_EQ(device.Ambients[0], D3DRGB(0.8f, 0.8f, 0.8f));
    seen.Draw_Sorted_Part(1);
    ASSERT_EQ(device.Quads.size(), 1u);
    EXPECT_EQ(device.Quads[0].Blend, TEffect_Blend::Glow);
    // Corner 2's x is the glow's half-width, Glow_Size, three times the star's radius.
    EXPECT_FLOAT_EQ(device.Quads[0].Quad[2].x, static_cast<float>(star.Glow_Size()));
    EXPECT_NEAR(star.Glow_Size(), 3 * star.Radius(), 1e-9);
    EXPECT_EQ(device.Quads[0].Quad[0].color & 0x00FFFFFFu, RGBA_MAKE(250, 200, 0, 0) & 0x00FFFFFFu);
}

TEST_F(Space_Drawing, NebulaCloudsAreCameraFacingAtlasCellsAsBrightAsTheirPulse) {
    // A 3-cloud nebula at the origin; the billboard set below stands in for the camera's
    // orientation.
    TNebulae& nebula = Nebula(0, 0, 3);
    // A camera turned a quarter about z: its right is +y, its up -x.
    device.Billboard = IdentityMatrix;
    device.Billboard.m[0][0] = 0, device.Billboard.m[0][1] = 1;
    device.Billboard.m[1][0] = -1, device.Billboard.m[1][1] = 0;
    TScene_List_View view(*world.List, drawers, context);
    TSpace_Object_View& seen = *view.Find_By_ID(nebula.Get_ID());
    ASSERT_EQ(seen.Sorted_Part_Count(), 3);
    // Clouds count from 0 and parts from 1, so cloud 1 is part 2.
    const TNebula_Cloud& cloud = nebula.Clouds()[1];
    EXPECT_NEAR(seen.Sorted_Part_Distance(2), Distance_Between(device.Eye, cloud.Position), 1e-4);
    seen.Draw();
    EXPECT_TRUE(device.Quads.empty());  // nothing as a whole
    seen.Draw_Sorted_Part(2);
    ASSERT_EQ(device.Quads.size(), 1u);
    const TQuad_Vertices& q = device.Quads[0].Quad;
    // P - R - U: R = (0, 4, 0), U = (-4, 0, 0).
    EXPECT_NEAR(q[0].x, cloud.Position.x + 4, 1e-4);
    EXPECT_NEAR(q[0].y, cloud.Position.y - 4, 1e-4);
    EXPECT_EQ((TQuad_UV{q[1].tu, q[1].tv, q[3].tu, q[3].tv}), Atlas_Cell_UV(cloud.Variant));
    // The brightness follows the cloud's pulse: a scale of 0.5 gives trunc(127.5) = 127 in each
    // channel.
    const auto grey = static_cast<std::uint8_t>(std::trunc(255 * cloud.Scale));
    EXPECT_EQ(q[0].color & 0x00FFFFFFu, RGBA_MAKE(grey, grey, grey, 0) & 0x00FFFFFFu);
    EXPECT_EQ(device.Quads[0].Blend, TEffect_Blend::Cloud);
    EXPECT_EQ(device.Quads[0].Slot, nebula.Texture_Slot());
}

// Drawing the whole warp point shows only its centre; part 7 is sprite 6, since sprites count from
// 0.
TEST_F(Space_Drawing, AWarpPointShowsItsCentreFrameAndEachSpritesCell) {
    TWarp_Point& warp = Warp(10, 0);
    TScene_List_View view(*world.List, drawers, context);
    TSpace_Object_View& seen = *view.Find_By_ID(warp.Get_ID());
    ASSERT_EQ(seen.Sorted_Part_Count(), kWarp_Sprite_Count);
    seen.Draw();
    seen.Draw_Sorted_Part(7);
    ASSERT_EQ(device.Quads.size(), 2u);
    EXPECT_EQ(device.Quads[0].Slot, warp.Center_Texture_Slot());
    EXPECT_EQ(device.Quads[1].Slot, warp.Cloud_Texture_Slot());
    const TQuad_Vertices& centre = device.Quads[0].Quad;
    EXPECT_EQ((TQuad_UV{centre[1].tu, centre[1].tv, centre[3].tu, centre[3].tv}), Atlas_Cell_UV(warp.Frame()));
    // The centre's corner 2 lies 5 units from its centre, placed in the atlas cell of the warp
    // point's current frame.
    EXPECT_FLOAT_EQ(centre[2].x, 5.0f);
    const TWarp_Sprite& sprite = warp.Sprites()[6];
    const TQuad_Vertices& swirl = device.Quads[1].Quad;
    EXPECT_EQ((TQuad_UV{swirl[1].tu, swirl[1].tv, swirl[3].tu, swirl[3].tv}), Atlas_Cell_UV(sprite.Variant));
    EXPECT_FLOAT_EQ(device.Quads[1].World.m[3][0], sprite.Position.x);
    EXPECT_NEAR(seen.Sorted_Part_Distance(7), Distance_Between(device.Eye, sprite.Position), 1e-4);
}

// With the nebula's slot unloaded, two full passes draw none of its clouds, yet "Cloud.bmp" is
// logged only once across them.
TEST_F(Space_Drawing, AMissingPictureIsLoggedOnceByNameAndPlayGoesOn) {
    TNebulae& nebula = Nebula(0, 0, 4);
    device.Loaded_Slots.erase(nebula.Texture_Slot());
    Render_Pass();
    Render_Pass();
    EXPECT_TRUE(device.Quads.empty());
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("Cloud.bmp") != std::string::npos; }),
              1);
}

// One of each drawn kind near the camera and a copy of each far outside the
// view.
class Every_Kind : public Space_Drawing {
protected:
    // Ships of radius 4 at (x, 0) and (x, 40) are the shooter and the target; the flash strikes
    // the target on its near side at (x, 30), and the scenery is spread within 20 units of x.
    void Add_Every_Kind(double x) {
        auto& from = world.Add_Target(testing::kShip, x, 0, 4.0);
        auto& to = world.Add_Target(testing::kShip, x, 40, 4.0);
        Fire(testing::kBolt_Weapon, "Red Bolt", from, to);
        Fire(testing::kTorpedo_Weapon, "Photon", from, to);
        Fire(testing::kDirected_Weapon, "Seeker", from, to);
        auto& flash = Add(std::make_unique<TShield_Hit>(&world.Context));
        flash.Set_Shield_Hit(0, to.Get_ID(), D3DVECTOR{static_cast<float>(x), 30, 0}, 0x00FF0000u, false, false);
        Lit_Mine(x + 5, 5);
        Star(x - 20, 0);
        Nebula(x + 20, 20, 3);
        Warp(x - 20, 20);
    }
};

TEST_F(Every_Kind, DrawEntriesCountEachObjectAndEachPart) {
    Add_Every_Kind(0);
    TScene_List_View view(*world.List, drawers, context);
    // 2 ships, 3 shots, a flash, a mine with 2 lit lights, a star with its
    // glow, a nebula of 3 clouds, a warp point of 20 sprites.
    EXPECT_EQ(view.Count(), 10);
    // Each object is one entry and each sorted part one more: the mine's 2 lights, the star's
    // glow, the 3 clouds and the warp sprites.
    EXPECT_EQ(view.Count_Draw_Entries(), 10 + 2 + 1 + 3 + kWarp_Sprite_Count);
}

TEST_F(Every_Kind, WhatLiesOutsideTheViewNeverReachesTheDevice) {
    Add_Every_Kind(0);
    // Only centres whose near edge lies west of x = 1000 are in view; the first set at x = 0
    // passes, the copies at 5000 do not.
    device.Visible = [](const D3DVECTOR& centre, double radius) { return centre.x - radius < 1000; };
    Render_Pass();
    const std::size_t near_quads = device.Quads.size();
    // A star drawn records one ambient, so the ambient count tracks opaque bodies reached.
    const std::size_t near_meshes = device.Ambients.size();
    EXPECT_GT(near_quads, 20u);
    device.Quads.clear();
    device.Ambients.clear();

    Add_Every_Kind(5000);
    Render_Pass();
    // After adding the far copies the counts are unchanged, so none of the copies was drawn or had
    // its state set.
    EXPECT_EQ(device.Quads.size(), near_quads);
    EXPECT_EQ(device.Ambients.size(), near_meshes);
    for (const auto& q : device.Quads)
        for (const D3DLVERTEX& v : q.Quad) EXPECT_LT(v.x + q.World.m[3][0], 1000.0f);

    // Looking away from everything: not one state change, not one draw.
    device.Visible = [](const D3DVECTOR&, double) { return false; };
    device.Changes = 0;
    device.Renderer.Draws.clear();
    Render_Pass();
    EXPECT_EQ(device.Changes, 0);
    EXPECT_TRUE(device.Renderer.Draws.empty());
}

TEST_F(Every_Kind, TransparentEntriesAreDrawnFarthestFirst) {
    Add_Every_Kind(0);
    // The eye south of everything and raised, so the objects' distances spread over tens of units.
    device.Eye = {0, -200, 30};
    Render_Pass();
    // Each quad's distance from the eye, by its centre in world space.
    std::vector<double> distances;
    for (const auto& q : device.Quads) {
        // Corners 0 and 2 are opposite, so their midpoint plus the world translation gives the
        // quad's centre in world space.
        D3DVECTOR centre = VectorScale(VectorAdd(At(q.Quad[0]), At(q.Quad[2])), 0.5f);
        centre = VectorAdd(centre, D3DVECTOR{q.World.m[3][0], q.World.m[3][1], q.World.m[3][2]});
        distances.push_back(Distance_Between(device.Eye, centre));
    }
    ASSERT_GT(distances.size(), 20u);
    for (std::size_t i = 1; i < distances.size(); ++i) EXPECT_LE(distances[i], distances[i - 1] + 1e-3) << i;
    // Beyond the order, the first quad must be at least 20 units farther than the last, so the
    // sort had a real spread to order.
    EXPECT_GT(distances.front(), distances.back() + 20);
}

TEST_F(Every_Kind, DrawingLeavesTheSimulationAsItWas) {
    Add_Every_Kind(0);
    // One step so shots are in flight before the state is hashed.
    world.Step();
    const std::uint64_t before = Space_State_Hash(*world.List);
    device.Map_Open = true;
    for (int frame = 0; frame < 3; ++frame) {
        TScene_List_View view(*world.List, drawers, context);
        // Each frame builds new views, prepares them and runs a full pass; the hash after three
        // frames must match the hash before any.
        view.Prepare_Frame_All();
        Render_Pass();
    }
    EXPECT_EQ(Space_State_Hash(*world.List), before);
}

}  // namespace
}  // namespace vantorex
