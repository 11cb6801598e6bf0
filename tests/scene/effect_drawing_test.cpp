// Billboards: the four effect objects, a ship's engine glows, warp flash and
// map marker, and the draw entries the render pass counts.

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/d3d_math.h"
#include "scene/effect_drawers.h"
#include "scene/effect_quad.h"
#include "scene/scene_object_view.h"
#include "scene/ship_drawer.h"
#include "scene_fixtures.h"
#include "space/ember.h"
#include "space/explosion.h"
#include "space/ring_explosion.h"
#include "space/ship.h"
#include "space/smoke.h"

namespace vantorex {
namespace {

using testing::Add_Test_Effect;
using testing::TScene_World;

// Slots the fixture's test bitmaps go into; quads are checked by these numbers, and each must also
// be in Loaded_Slots or its draw fails.
constexpr int kBlast_Slot = 4, kPuff_Slot = 5, kRing_Slot = 6, kCentre_Slot = 7, kGlow_Slot = 8;

class Effect_Drawing : public ::testing::Test {
protected:
    // Clearing the global effect table first means each test adds these five effects to an empty
    // table. The number after each bitmap name matches the frame counts the tests rely on: Blast's
    // 4 gives frame 1 a width of 0.25 in u, and Puff's 2 gives 0.5.
    void SetUp() override {
        Clear_Bitmap_Effects();
        blast = Add_Test_Effect(3, "Ship Explosion", "Blast", 4, 6, 4, kBlast_Slot);
        puff = Add_Test_Effect(6, "Smoke Standard", "Puff", 2, 2, 2, kPuff_Slot);
        ring = Add_Test_Effect(3, "Ring Explosion", "Big Ring", 1, 8, 8, kRing_Slot);
        centre = Add_Test_Effect(3, "Ring Explosion Center", "Ring Explosion Center", 1, 3, 3, kCentre_Slot);
        glow = Add_Test_Effect(5, "Engine Glow Standard", "Glow", 1, 1, 1, kGlow_Slot);
        // The fake device reports only these slots as loaded; removing one is how the
        // missing-bitmap test makes a draw fail.
        w.Device.Loaded_Slots = {kBlast_Slot, kPuff_Slot, kRing_Slot, kCentre_Slot, kGlow_Slot};
    }
    // The effect table is global, so it is emptied again to keep later tests from seeing these
    // records.
    void TearDown() override { Clear_Bitmap_Effects(); }

    // A fresh view is built over the world's list on each call. Each object is drawn, then each of
    // its sorted parts (such as engine glows), with both counted from 1. A null object at an index
    // is skipped.
    void Draw_All() {
        TScene_List_View view(*w.World.List, w.Drawers, w.Context);
        for (int i = 1; i <= view.Count(); ++i)
            if (TSpace_Object_View* object = view.Get_Object_At(i)) {
                object->Draw();
                for (int part = 1; part <= object->Sorted_Part_Count(); ++part) object->Draw_Sorted_Part(part);
            }
    }

    // Each ship gets two engine points with the same glow offset, colour and size 0.75. A
    // Max_Speed of 2 makes speed 2 a full glow and speed 1 a half glow in the speed test.
    TShip& Add_Ship(double x, double y) {
        auto ship = std::make_unique<TShip>(&w.World.Context);
        ship->Set_Model("Square.x", "", "", true);
        ship->Set_Position(x, y, 0);
        ship->Add_Engine_Point({0, -1, 0}, {0, -0.5f, 0}, RGBA_MAKE(200, 100, 40, 0), 0.75);
        ship->Add_Engine_Point({1, -1, 0}, {0, -0.5f, 0}, RGBA_MAKE(200, 100, 40, 0), 0.75);
        ship->Fields().Engine_Glow_Effect = glow;
        ship->Fields().Max_Speed = 2.0;
        return w.Add(std::move(ship));
    }

    TScene_World w;
    std::uint16_t blast = 0, puff = 0, ring = 0, centre = 0, glow = 0;
};

// Positive delays (100 and 1) hide all four effects. Zero and negative delays show them: one quad
// each for explosion, smoke and ember and two for the ring, five in all.
TEST_F(Effect_Drawing, NothingShowsWhileAStartDelayRuns) {
    auto& explosion = w.Add(std::make_unique<TExplosion>(&w.World.Context));
    ASSERT_EQ(explosion.Effect(), blast);
    auto& smoke = w.Add(std::make_unique<TSmoke>());
    smoke.Set_Smoke_Effect(puff);
    auto& ring_object = w.Add(std::make_unique<TRing_Explosion>());
    ring_object.Set_Ring("Big Ring", RGBA_MAKE(200, 100, 0, 0), 10, 2);
    auto& ember = w.Add(std::make_unique<TEmber>());
    ember.Set_Effect(puff);
    ember.Set_Colour(RGBA_MAKE(255, 255, 255, 0));

    // Quads are not cleared here because the list must stay empty through both delays.
    for (std::int32_t delay : {100, 1}) {
        explosion.Set_Start_Delay(delay);
        smoke.Set_Start_Delay(delay);
        ring_object.Set_Start_Delay(delay);
        ember.Set_Start_Delay(delay);
        Draw_All();
        EXPECT_TRUE(w.Device.Quads.empty()) << delay;
    }
    for (std::int32_t delay : {0, -20}) {
        SCOPED_TRACE(delay);
        // Cleared so each delay's five quads are counted alone.
        w.Device.Quads.clear();
        explosion.Set_Start_Delay(delay);
        smoke.Set_Start_Delay(delay);
        ring_object.Set_Start_Delay(delay);
        ember.Set_Start_Delay(delay);
        Draw_All();
        EXPECT_EQ(w.Device.Quads.size(), 5u);  // the ring draws two
    }
}

// Quads come out in the order the objects were added, smoke first. The smoke has no colour set and
// draws opaque white. The ember's brightness of 50 halves (200, 100, 50) to (100, 50, 25), with
// alpha 255.
TEST_F(Effect_Drawing, EachEffectShowsItsFrameSizeAndTint) {
    auto smoke = std::make_unique<TSmoke>();
    smoke->Set_Smoke_Effect(puff);
    smoke->Set_Position(1, 2, 3);
    w.Add(std::move(smoke));
    auto ember = std::make_unique<TEmber>();
    ember->Set_Effect(blast);
    ember->Set_Colour(RGBA_MAKE(200, 100, 50, 0));
    ember->Set_Brightness(50);
    ember->Set_Position(-4, 0, 0);
    w.Add(std::move(ember));
    Draw_All();
    ASSERT_EQ(w.Device.Quads.size(), 2u);

    const auto& puff_quad = w.Device.Quads[0];
    EXPECT_EQ(puff_quad.Slot, kPuff_Slot);
    EXPECT_FLOAT_EQ(puff_quad.Quad[2].x, 1);  // half of width 2
    EXPECT_FLOAT_EQ(puff_quad.Quad[2].tu, 0.5f);  // frame 1 of 2
    EXPECT_EQ(puff_quad.Quad[0].color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(puff_quad.World.m[3][0], 1);
    EXPECT_FLOAT_EQ(puff_quad.World.m[3][2], 3);

    const auto& ember_quad = w.Device.Quads[1];
    EXPECT_EQ(ember_quad.Quad[0].color, RGBA_MAKE(100, 50, 25, 255));  // dimmed to half
    // Blast has 4 frames, so frame 1 ends at u 0.25.
    EXPECT_FLOAT_EQ(ember_quad.Quad[2].tu, 0.25f);  // always frame 1
    EXPECT_FLOAT_EQ(ember_quad.World.m[3][0], -4);
    // Each quad carries its own World matrix, and the device's transform must be left at identity
    // after the draws.
    EXPECT_EQ(w.Device.World(), IdentityMatrix);  // the world transform is put back
}

// Set_Ring's last argument, 2, is the flat ring's half-size. The centre flash is 1.25 times that,
// 2.5. Colours are compared without their top byte.
TEST_F(Effect_Drawing, TheRingLiesFlatAndItsCentreFades) {
    auto object = std::make_unique<TRing_Explosion>();
    object->Set_Ring("Big Ring", RGBA_MAKE(200, 100, 0, 0), 10, 2);
    object->Set_Position(5, 5, 0);
    auto& r = w.Add(std::move(object));
    ASSERT_EQ(r.Ring_Effect(), ring);
    Draw_All();
    ASSERT_EQ(w.Device.Quads.size(), 2u);
    const auto& flat = w.Device.Quads[0];
    EXPECT_EQ(flat.Slot, kRing_Slot);
    EXPECT_FLOAT_EQ(flat.Quad[2].x, 2);  // the ring's radius
    EXPECT_EQ(flat.Quad[0].color & 0xFFFFFFu, RGBA_MAKE(r.Ring_Grey(), r.Ring_Grey(), r.Ring_Grey(), 0) & 0xFFFFFFu);
    const auto& flash = w.Device.Quads[1];
    EXPECT_EQ(flash.Slot, kCentre_Slot);
    EXPECT_FLOAT_EQ(flash.Quad[2].x, 2.5f);  // 1.25 x the start radius
    EXPECT_EQ(flash.Quad[0].color & 0xFFFFFFu, RGBA_MAKE(200, 100, 0, 0) & 0xFFFFFFu);
}

// The device knows where each picture is black: quads are cut to the rest,
// and a frame that is black all over is not sent at all.
TEST_F(Effect_Drawing, QuadsAreCutToTheNonBlackPartOfTheirPicture) {
    // Frame 1 spans u 0 to 0.25, so u 0.0625 is a quarter in. Traced with half-width 3: x = -3 +
    // 0.25 × 6 = -1.5. v 0.25 to 0.75 of 0 to 1 cuts half-height 2 to ±1.
    w.Device.Content[kBlast_Slot] = TQuad_UV{0.0625f, 0.25f, 0.1875f, 0.75f};  // the middle of frame 1 of 4
    // A slot listed here is black all over: the draw still reports success but sends no quad.
    w.Device.Black_Slots = {kPuff_Slot};
    TEffect_Quad quad;
    quad.World = IdentityMatrix;
    quad.Half_Width = 3, quad.Half_Height = 2;
    quad.Effect = blast;
    ASSERT_TRUE(Draw_Effect_Quad(quad, w.Context));
    ASSERT_EQ(w.Device.Quads.size(), 1u);
    const TQuad_Vertices& cut = w.Device.Quads[0].Quad;
    EXPECT_FLOAT_EQ(cut[1].x, -1.5f);  // a quarter in from each side
    EXPECT_FLOAT_EQ(cut[2].x, 1.5f);
    EXPECT_FLOAT_EQ(cut[1].y, 1.0f);
    EXPECT_FLOAT_EQ(cut[0].y, -1.0f);
    EXPECT_FLOAT_EQ(cut[1].tu, 0.0625f);
    EXPECT_FLOAT_EQ(cut[3].tv, 0.75f);

    quad.Effect = puff;
    // The count stays at 1 below because neither puff draw added a quad.
    EXPECT_TRUE(Draw_Effect_Quad(quad, w.Context)) << "drawn: it shows nothing";
    const TQuad_Vertices strip = Build_Strip({0, 0, 0}, {10, 0, 0}, 2, {5, 0, 50}, 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_TRUE(Draw_World_Quad(kPuff_Slot, "Puff.bmp", strip, TEffect_Blend::Additive, w.Context));
    EXPECT_EQ(w.Device.Quads.size(), 1u) << "nothing of an all-black picture is sent";
    // A picture the device knows nothing of is drawn whole.
    EXPECT_TRUE(Draw_World_Quad(kGlow_Slot, "Glow.bmp", strip, TEffect_Blend::Additive, w.Context));
    ASSERT_EQ(w.Device.Quads.size(), 2u);
    // Glow's slot has no entry in Content, so the strip's bytes reach the device unchanged.
    EXPECT_EQ(std::memcmp(w.Device.Quads[1].Quad.data(), strip.data(), sizeof strip), 0);
}

// Three smokes drawn twice make six failed attempts, yet the log gets one line, and it names the
// bitmap.
TEST_F(Effect_Drawing, AMissingEffectBitmapIsLoggedOnceAndNothingIsDrawn) {
    w.Device.Loaded_Slots.erase(kPuff_Slot);
    for (int i = 0; i < 3; ++i) {
        auto smoke = std::make_unique<TSmoke>();
        smoke->Set_Smoke_Effect(puff);
        w.Add(std::move(smoke));
    }
    Draw_All();
    Draw_All();
    EXPECT_TRUE(w.Device.Quads.empty());
    ASSERT_EQ(w.Log.size(), 1u);
    EXPECT_NE(w.Log[0].find("Puff.bmp"), std::string::npos);
}

// Speed 2 of 2 gives the full colour, and speed 1 halves (200, 100, 40) to (100, 50, 20). At speed
// 0 no glow quads are sent at all, rather than black ones.
TEST_F(Effect_Drawing, EngineGlowsFollowTheSpeed) {
    TShip& ship = Add_Ship(10, 0);
    const struct {
        double speed;
        std::size_t glows;
        D3DCOLOR colour;
    } cases[] = {{2.0, 2, RGBA_MAKE(200, 100, 40, 255)}, {1.0, 2, RGBA_MAKE(100, 50, 20, 255)}, {0.0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        w.Device.Quads.clear();
        ship.Fields().Speed = c.speed;
        Draw_All();
        ASSERT_EQ(w.Device.Quads.size(), c.glows);
        for (const auto& quad : w.Device.Quads) {
            EXPECT_EQ(quad.Quad[0].color, c.colour);
            EXPECT_EQ(quad.Slot, kGlow_Slot);
            // 0.75 is the size passed to Add_Engine_Point.
            EXPECT_FLOAT_EQ(quad.Quad[2].x, 0.75f);
        }
        if (c.glows) {
            // Engine point 1 plus its glow offset, moved to the ship.
            const D3DVECTOR at = ship.Transform_Point({0, -1.5f, 0});
            // The first glow sits at engine point (0, -1, 0) plus offset (0, -0.5, 0), carried
            // into world space by the ship.
            EXPECT_FLOAT_EQ(w.Device.Quads[0].World.m[3][0], at.x);
            EXPECT_FLOAT_EQ(w.Device.Quads[0].World.m[3][1], at.y);
        }
    }
}

// Entries: two ships, a smoke and a model make four objects. The first ship adds one per engine
// point, giving six; the bare ship has no engine points and adds none.
TEST_F(Effect_Drawing, ShipSortedPartsAndDrawEntries) {
    TShip& ship = Add_Ship(0, 0);
    auto bare = std::make_unique<TShip>(&w.World.Context);
    bare->Set_Model("Square.x", "", "", true);
    w.Add(std::move(bare));
    auto smoke = std::make_unique<TSmoke>();
    smoke->Set_Smoke_Effect(puff);
    w.Add(std::move(smoke));
    w.Add_Model(1, "Square.x", 50, 0);

    TScene_List_View view(*w.World.List, w.Drawers, w.Context);
    // Four objects and the first ship's two engine points.
    EXPECT_EQ(view.Count_Draw_Entries(), 6);
    TSpace_Object_View* ship_view = view.Find_By_ID(ship.Get_ID());
    ASSERT_TRUE(ship_view);
    EXPECT_TRUE(ship_view->Is_Transparent());
    EXPECT_TRUE(ship_view->Has_Sorted_Parts());
    // From the eye at (0, 0, -100) to each glow.
    w.Device.Eye = {0, 0, -100};
    const D3DVECTOR glow_1 = ship.Transform_Point({0, -1.5f, 0});
    // Sorted part 1 is the first engine glow; its distance is measured from the device's eye.
    EXPECT_NEAR(ship_view->Sorted_Part_Distance(1), Distance_Between(w.Device.Eye, glow_1), 1e-4);
    // The model added last is the list's last object.
    EXPECT_FALSE(view.Get_Object_At(view.Count())->Is_Transparent());  // the planet
}

// Markers are drawn only while Map_Open is set, one line set per ship in the order added. Expected
// colours: player, the player's target, another ship attacking the player, then a ship that does
// not attack.
TEST_F(Effect_Drawing, MapMarkersShowSidesWhileTheSystemMapIsOpen) {
    TShip& player = Add_Ship(0, 0);
    TShip& target = Add_Ship(20, 0);
    TShip& hostile = Add_Ship(40, 0);
    TShip& friendly = Add_Ship(60, 0);
    target.Fields().Does_Attack_Player = true;
    hostile.Fields().Does_Attack_Player = true;
    player.Set_Target_ID(target.Get_ID());
    w.Context.Player_Ship_ID = player.Get_ID();
    Draw_All();
    EXPECT_TRUE(w.Device.Lines.empty());
    w.Device.Map_Open = true;
    Draw_All();
    ASSERT_EQ(w.Device.Lines.size(), 4u);
    const D3DCOLOR expected[] = {RGBA_MAKE(200, 200, 0, 0), RGBA_MAKE(255, 0, 0, 0), RGBA_MAKE(150, 0, 0, 0),
                                 RGBA_MAKE(0, 0, 200, 0)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.Device.Lines[i][0].color, expected[i]) << i;
    (void)friendly;
}

}  // namespace
}  // namespace vantorex

namespace vantorex {
namespace {

// With Everything_Visible false the explosion is culled, while the smoke still sends its quad.
TEST_F(Effect_Drawing, AnExplosionOutOfViewIsSkippedButSmokeIsNot) {
    w.Add(std::make_unique<TExplosion>(&w.World.Context));
    auto& smoke = w.Add(std::make_unique<TSmoke>());
    smoke.Set_Smoke_Effect(puff);
    w.Device.Everything_Visible = false;
    Draw_All();
    ASSERT_EQ(w.Device.Quads.size(), 1u);
    EXPECT_EQ(w.Device.Quads[0].Slot, kPuff_Slot);
}

}  // namespace
}  // namespace vantorex
