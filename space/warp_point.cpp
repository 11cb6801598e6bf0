/*
 * Runs the simulation side of a warp point. The constructor picks each sprite's atlas cell and
 * turn axis. Set_Position spreads the sprites around the centre and scatters them on their
 * circles, and Update moves the centre's frame on and turns every sprite once per step. A texture
 * request is stored as a name and a wanted flag, and the texture loads only once a context with a
 * texture port is there. After a record is read, Fields_Taken requests both textures again.
 */
#include "space/warp_point.h"

#include <numbers>

#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "space/scenery_support.h"
#include "space/simulation_context.h"
#include "space/state_hash.h"
#include "space/texture_port.h"

namespace vantorex {
namespace {

constexpr std::uint8_t kSprite_Texture_Group = 4;
constexpr std::uint8_t kCentre_Texture_Group = 5;
constexpr double kDegree = std::numbers::pi / 180.0;

// Turns a sprite's stored axis (1 .. 6) into a scenery turn; any other value gives Pitch_Down.
// Fresh sprites draw only 1 or 2, so they turn right or left.
Scenery_Turn Sprite_Turn(std::uint16_t axis) {
    switch (axis) {
        case 1: return Scenery_Turn::Turn_Right;
        case 2: return Scenery_Turn::Turn_Left;
        case 3: return Scenery_Turn::Roll_Left;
        case 4: return Scenery_Turn::Roll_Right;
        case 5: return Scenery_Turn::Pitch_Up;
        default: return Scenery_Turn::Pitch_Down;
    }
}

}  // namespace

// The radius is set before the early return so a warp point made for reading has it too; without a
// generator sprites_ stays empty until the record fills it.
TWarp_Point::TWarp_Point(const TSimulation_Context* context) : TSpace_Object(context) {
    Set_Radius(kWarp_Point_Radius);
    if (!context || !context->Random) return;
    sprites_.resize(kWarp_Sprite_Count);
    for (TWarp_Sprite& sprite : sprites_) {
        sprite.Variant = static_cast<std::uint16_t>(Scenery_Random_Range(*context, 1, 4));
        sprite.Position = Position();
        sprite.Axis = static_cast<std::uint16_t>(Scenery_Random_Range(*context, 1, 2));
    }
}

// Ends the looping hum this warp point started, if any.
TWarp_Point::~TWarp_Point() { Stop_Scenery_Sound(Context(), sound_handle_); }

void TWarp_Point::Set_Context(const TSimulation_Context* context) {
    TSpace_Object::Set_Context(context);
    Load_Textures_If_Wanted();
}

void TWarp_Point::Set_Warp_Cloud_Texture(const std::string& name, bool load) {
    cloud_texture_name_ = name;
    cloud_texture_wanted_ = load;
    Load_Textures_If_Wanted();
}

void TWarp_Point::Set_Center_Texture(const std::string& name, bool load) {
    center_texture_name_ = name;
    center_texture_wanted_ = load;
    Load_Textures_If_Wanted();
}

// Each flag is cleared only after its load, so one request loads once. Without a context or
// texture port the flags stay set, and the next Set_Context retries.
void TWarp_Point::Load_Textures_If_Wanted() {
    const TSimulation_Context* context = Context();
    if (!context || !context->Textures) return;
    if (cloud_texture_wanted_) {
        cloud_texture_slot_ =
            context->Textures->Find_Or_Load_Texture(Stellar_Picture_Path(cloud_texture_name_), kSprite_Texture_Group);
        cloud_texture_wanted_ = false;
    }
    if (center_texture_wanted_) {
        center_texture_slot_ = context->Textures->Find_Or_Load_Texture(Stellar_Picture_Path(center_texture_name_),
                                                                       kCentre_Texture_Group);
        center_texture_wanted_ = false;
    }
}

void TWarp_Point::Set_Position(double x, double y, double z) {
    TSpace_Object::Set_Position(x, y, z);
    // i counts from 1, so sprites 1 and 2 are pair 0 at x ±2.5 with speed 0.6, sprites 3 and 4 sit
    // at ±2.6 with 0.55, and sprites 19 and 20 sit at ±3.4 with 0.15.
    for (std::size_t i = 1; i <= sprites_.size(); ++i) {
        TWarp_Sprite& sprite = sprites_[i - 1];
        const double pair = static_cast<double>((i - 1) / 2);
        const double side = i % 2 == 1 ? 1.0 : -1.0;
        sprite.Position = Position();
        sprite.Position.x = static_cast<float>(sprite.Position.x + (2.5 + 0.1 * pair) * side);
        sprite.Speed = 0.6 - 0.05 * pair;
    }
    const TSimulation_Context* context = Context();
    if (!context || !context->Random) return;
    for (TWarp_Sprite& sprite : sprites_) {
        // The start angle is a whole multiple of 3.6 degrees from 0 to 360.
        const double degrees = Scenery_Random_Range(*context, 0, 100) / 100.0 * 360.0;
        sprite.Position = Turn_About(sprite.Position, Position(), Sprite_Turn(sprite.Axis), degrees * kDegree);
    }
}

void TWarp_Point::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    // Nothing changes until a whole step of age has built up; Reset_Age at the end starts the
    // count again.
    if (Age() < kStep_Milliseconds) return;
    if (++frame_ > kWarp_Point_Frames) frame_ = 1;
    const TSimulation_Context* context = Context();
    for (TWarp_Sprite& sprite : sprites_) {
        // With a context the speed follows the time rate; without one it stays at the x1 value.
        const double degrees = context ? context->Scale_Float_By_Time_Rate(sprite.Speed) : sprite.Speed;
        sprite.Position = Turn_About(sprite.Position, Position(), Sprite_Turn(sprite.Axis), degrees * kDegree);
    }
    // The hum starts on the first update that passes the age check and is never restarted while
    // the handle is non-zero.
    if (sound_handle_ == 0) sound_handle_ = Loop_Scenery_Sound(*this, "Warp Point");
    Reset_Age();
}

void TWarp_Point::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TWarp_Point::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }

// Requests both textures for the names just read: they load now if the context has a texture port,
// otherwise when Set_Context runs.
void TWarp_Point::Fields_Taken() {
    Set_Warp_Cloud_Texture(cloud_texture_name_, true);
    Set_Center_Texture(center_texture_name_, true);
}

// Only the frame and each sprite's x and z go into the hash; y, cell, axis and speed leave it
// unchanged.
void TWarp_Point::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Integer(frame_);
    for (const TWarp_Sprite& sprite : sprites_) {
        hasher.Add_Float(sprite.Position.x);
        hasher.Add_Float(sprite.Position.z);
    }
}

}  // namespace vantorex
