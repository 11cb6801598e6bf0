/*
 * Draws ships: the model under the context's ambient light, a warp flash billboard while the flash
 * is active, and an arrow outline when the system map is open. The arrow is coloured by the ship's
 * side. Each engine point is a sorted part whose glow colour comes from the point colour, speed
 * and maximum speed, and a glow that comes out black is skipped. Marker_Side takes the player ship
 * from the context's ID and falls back to the ship's own attack flag when no player ship or
 * hostility test is available.
 */
#include "scene/ship_drawer.h"

#include <cmath>
#include <numbers>

#include "foundation/d3d_math.h"
#include "scene/billboard_geometry.h"
#include "scene/effect_quad.h"
#include "scene/scene_context.h"
#include "scene/scene_device.h"
#include "space/space_object_list.h"
#include "space/ship.h"

namespace vantorex {

D3DCOLOR Map_Marker_Colour(TMarker_Side side) {
    switch (side) {
        // Each side's marker colour carries alpha 0 from RGBA_MAKE.
        case TMarker_Side::Player: return RGBA_MAKE(200, 200, 0, 0);
        case TMarker_Side::Friend: return RGBA_MAKE(0, 0, 200, 0);
        case TMarker_Side::Hostile: return RGBA_MAKE(150, 0, 0, 0);
        case TMarker_Side::Targeted_Hostile: return RGBA_MAKE(255, 0, 0, 0);
    }
    // Reached only for a value outside the four named sides; it gives black.
    return 0;
}

std::array<D3DLVERTEX, 6> Build_Map_Marker(const D3DVECTOR& position, double heading, double radius,
                                           D3DCOLOR colour) {
    // s is the ship's diameter. Heading 0 points along +y. Example at the origin with radius 5 and
    // heading 0: s = 10, tip (0, 15), back (0, -10), corners (-5, -10) and (5, -10).
    const double s = radius * 2.0;
    const auto at = [&](double angle, double length) {
        return MakeLitVertex(static_cast<float>(position.x - std::sin(angle) * length),
                             static_cast<float>(position.y + std::cos(angle) * length), position.z, colour, 0, 0, 0);
    };
    const D3DLVERTEX tip = at(heading, s * 1.5);
    const D3DLVERTEX back = at(heading + std::numbers::pi, s);
    const auto corner = [&](double side) {
        D3DLVERTEX v = back;
        v.x -= static_cast<float>(std::sin(heading + side) * 0.5 * s);
        v.y += static_cast<float>(std::cos(heading + side) * 0.5 * s);
        return v;
    };
    const D3DLVERTEX left = corner(std::numbers::pi / 2), right = corner(-std::numbers::pi / 2);
    // Taken in pairs, tip-left, left-right and right-tip, the six vertices outline a triangle; z
    // stays at the ship's own.
    return {tip, left, left, right, right, tip};
}

int TShip_Drawer::Sorted_Part_Count(const TSpace_Object& object) const {
    const auto* ship = dynamic_cast<const TShip*>(&object);
    return ship ? ship->Get_Engine_Point_Count() : 0;
}

D3DVECTOR TShip_Drawer::Glow_Position(const TShip& ship, int part) {
    D3DVECTOR position, offset;
    D3DCOLOR colour = 0;
    double radius = 0;
    ship.Get_Engine_Point(part, position, offset, colour, radius);
    // This is the point the glow is drawn at, so ranking and drawing agree.
    return ship.Transform_Point(VectorAdd(position, offset));
}

double TShip_Drawer::Sorted_Part_Distance(const TSpace_Object& object, int part, const TScene_Context& context) const {
    const auto* ship = dynamic_cast<const TShip*>(&object);
    if (!ship || !context.Device) return 0.0;
    return Distance_Between(context.Device->Camera_Eye(), Glow_Position(*ship, part));
}

TMarker_Side TShip_Drawer::Marker_Side(const TShip& ship, const TScene_Context& context) {
    // Either the context's player ID or the ship's own player flag marks the player.
    if (ship.Get_ID() == context.Player_Ship_ID || ship.Is_Player_Ship()) return TMarker_Side::Player;
    const TShip* player = nullptr;
    if (context.Objects && context.Player_Ship_ID)
        player = dynamic_cast<const TShip*>(context.Objects->Find_By_ID(context.Player_Ship_ID));
    // With no player ship found or no hostility callback, the ship's Does_Attack_Player flag
    // decides.
    const bool hostile = player && context.Is_Hostile ? context.Is_Hostile(ship, *player)
                                                      : ship.Fields().Does_Attack_Player;
    if (!hostile) return TMarker_Side::Friend;
    // A hostile the player currently targets gets the brighter red, 255 against 150.
    return player && player->Get_Target_ID() == ship.Get_ID() ? TMarker_Side::Targeted_Hostile
                                                              : TMarker_Side::Hostile;
}

void TShip_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const auto* ship = dynamic_cast<const TShip*>(&object);
    if (!ship || !context.Device) return;
    TScene_Device& device = *context.Device;
    Draw_Mesh(*ship, context, context.Object_Ambient());

    const TShip_Fields& fields = ship->Fields();
    // The flash shows only while an effect is set and the level is positive; the level gives both
    // the half size and the visibility radius.
    if (fields.Warp_Flash_Effect != 0 && fields.Warp_Flash_Level > 0) {
        TEffect_Quad flash;
        flash.Effect = fields.Warp_Flash_Effect;
        flash.World = Billboard_At(device.Billboard_Matrix(), object.Position());
        flash.Half_Width = flash.Half_Height = fields.Warp_Flash_Level;
        flash.Visibility_Radius = fields.Warp_Flash_Level;
        Draw_Effect_Quad(flash, context);
    }

    if (device.System_Map_Open()) {
        const auto marker = Build_Map_Marker(object.Position(), ship->Get_Heading(), object.Radius(),
                                             Map_Marker_Colour(Marker_Side(*ship, context)));
        // The marker is built in world coordinates, so the world matrix is set to identity for the
        // lines and then restored for whatever is drawn next.
        const D3DMATRIX saved = device.World();
        device.Begin_Lines();
        device.Set_World(IdentityMatrix);
        device.Draw_Lines(marker);
        device.Set_World(saved);
    }
}

void TShip_Drawer::Draw_Sorted_Part(const TSpace_Object& object, int part, TScene_Context& context) const {
    const auto* ship = dynamic_cast<const TShip*>(&object);
    if (!ship || !context.Device) return;
    D3DVECTOR position, offset;
    D3DCOLOR colour = 0;
    double radius = 0;
    // A part the ship does not report as an engine point draws nothing.
    if (!ship->Get_Engine_Point(part, position, offset, colour, radius)) return;
    const D3DCOLOR glow = Engine_Glow_Colour(colour, ship->Get_Speed(), ship->Fields().Max_Speed);
    if ((glow & 0x00FFFFFFu) == 0) return;  // a stopped ship shows no glow
    TEffect_Quad quad;
    quad.Effect = ship->Fields().Engine_Glow_Effect;
    quad.World = Billboard_At(context.Device->Billboard_Matrix(), ship->Transform_Point(VectorAdd(position, offset)));
    quad.Half_Width = quad.Half_Height = radius;
    // The alpha byte is forced to full for the effect quad.
    quad.Colour = glow | 0xFF000000u;
    Draw_Effect_Quad(quad, context);
}

}  // namespace vantorex
