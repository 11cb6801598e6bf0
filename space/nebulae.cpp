/*
 * Keeps a nebula's clouds. Create_Clouds makes them at the centre, each with a random atlas cell,
 * circling way, starting brightness and pulse direction, and Set_Position scatters them around the
 * centre. Each step, Update turns every cloud about the centre by the orbit speed scaled by the
 * time rate, bounces its scale between 0.5 and 1.0, and counts real milliseconds down to the next
 * ambient sound. The sound countdown and the texture load both wait for a context that has a
 * random generator or texture port, and each runs once when that context arrives.
 */
#include "space/nebulae.h"

#include <cmath>
#include <numbers>

#include "foundation/d3d_math.h"
#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "space/scenery_support.h"
#include "space/simulation_context.h"
#include "space/state_hash.h"
#include "space/texture_port.h"

namespace vantorex {
namespace {

constexpr std::uint8_t kCloud_Texture_Group = 3;
constexpr double kLeast_Scale = 0.5;
constexpr double kMost_Scale = 1.0;

// Trunc of a spread, kept within what a draw can take.
int Whole(double value) {
    // NaN and anything not above 0 give 0; 2.9 gives 2, and anything from 2^31 - 1 upward is held
    // at that value.
    if (!(value > 0)) return 0;
    return value >= 2147483647.0 ? 2147483647 : static_cast<int>(value);
}

}  // namespace

TNebulae::TNebulae(const TSimulation_Context* context) : TSpace_Object(context) { Draw_Sound_Countdown(); }

void TNebulae::Draw_Sound_Countdown() {
    const TSimulation_Context* context = Context();
    if (!context || !context->Random) return;
    sound_countdown_ = Scenery_Random_Range(*context, 5000, 10000);
    countdown_drawn_ = true;
}

void TNebulae::Set_Context(const TSimulation_Context* context) {
    TSpace_Object::Set_Context(context);
    // The flag keeps a countdown drawn at construction from being drawn again when the nebula
    // joins a context.
    if (!countdown_drawn_) Draw_Sound_Countdown();
    Load_Texture_If_Wanted();
}

void TNebulae::Set_Nebula_Texture(const std::string& name, bool load) {
    cloud_texture_name_ = name;
    texture_wanted_ = load;
    Load_Texture_If_Wanted();
}

void TNebulae::Load_Texture_If_Wanted() {
    const TSimulation_Context* context = Context();
    if (!texture_wanted_ || !context || !context->Textures) return;
    texture_slot_ = context->Textures->Find_Or_Load_Texture(Stellar_Picture_Path(cloud_texture_name_),
                                                            kCloud_Texture_Group);
    // The flag is cleared only after a load, so a nebula without a texture port keeps asking until
    // it gets one.
    texture_wanted_ = false;
}

void TNebulae::Set_Cloud_Orbit(double orbit_radius, double orbit_height, double orbit_speed, double fade_rate) {
    orbit_radius_ = orbit_radius;
    orbit_height_ = orbit_height;
    orbit_speed_ = orbit_speed;
    fade_rate_ = fade_rate;
    Set_Radius(orbit_radius);
}

void TNebulae::Set_Cloud_Count(std::uint16_t count) { Create_Clouds(count); }

void TNebulae::Create_Clouds(int count) {
    clouds_.clear();
    const TSimulation_Context* context = Context();
    // A count below 1, or no generator, leaves the nebula with no clouds.
    if (count < 1 || !context || !context->Random) return;
    clouds_.resize(static_cast<std::size_t>(count));
    for (TNebula_Cloud& cloud : clouds_) {
        cloud.Variant = static_cast<std::uint16_t>(Scenery_Random_Range(*context, 1, 4));
        cloud.Position = Position();
        cloud.Axis = static_cast<std::uint16_t>(Scenery_Random_Range(*context, 1, 6));
        cloud.Size = cloud_size_;
        // The draw gives tenths from 0.1 to 1.0, so a start below 0.5 is raised to 0.5 at the
        // first step.
        cloud.Scale = Scenery_Random_Range(*context, 1, 10) / 10.0;
        cloud.Scale_Rate = -fade_rate_;
        // Even odds of the pulse starting toward brighter or toward dimmer.
        if (Scenery_Random_Range(*context, 1, 2) == 1) cloud.Scale_Rate = -cloud.Scale_Rate;
    }
}

void TNebulae::Set_Position(double x, double y, double z) {
    TSpace_Object::Set_Position(x, y, z);
    const TSimulation_Context* context = Context();
    const double r = Radius();
    const double h = orbit_height_;
    for (TNebula_Cloud& cloud : clouds_) {
        cloud.Position = Position();
        if (!context || !context->Random) continue;
        // The draw runs 1 .. 20r, less 10r, in tenths and is then turned back to units: with r =
        // 50 that is 1 .. 1000 less 500, so -49.9 .. 50.
        const double dx = (Scenery_Random_Range(*context, 1, Whole(r * 2 * 10)) - r * 10) / 10;
        const double dy = (Scenery_Random_Range(*context, 1, Whole(r * 2 * 10)) - r * 10) / 10;
        // With h = 10 the draw is 1 .. 300, less 50, over 10, so the cloud lands -4.9 .. 25 from
        // the centre in z.
        const double dz = (Scenery_Random_Range(*context, 1, Whole(h * 2 * 15)) - h * 5) / 10;
        cloud.Position.x = static_cast<float>(cloud.Position.x + dx);
        cloud.Position.y = static_cast<float>(cloud.Position.y + dy);
        cloud.Position.z = static_cast<float>(cloud.Position.z + dz);
    }
}

void TNebulae::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    if (Age() < kStep_Milliseconds) return;
    const TSimulation_Context* context = Context();
    // The orbit speed is taken as degrees per step and turned into radians.
    const double degrees = orbit_speed_ * std::numbers::pi / 180.0;
    const double turn = context ? context->Scale_Float_By_Time_Rate(degrees) : degrees;
    for (TNebula_Cloud& cloud : clouds_) {
        const Scenery_Turn way = cloud.Axis <= 3 ? Scenery_Turn::Roll_Left : Scenery_Turn::Roll_Right;
        cloud.Position = Turn_About(cloud.Position, Position(), way, turn);
        // The pulse is not scaled: it keeps its pace at any time rate.
        cloud.Scale += cloud.Scale_Rate;
        // Example: at 0.999 with a rate of 0.002, the scale reaches 1.001, is held at 1.0, and the
        // rate becomes -0.002.
        if (cloud.Scale < kLeast_Scale) {
            cloud.Scale = kLeast_Scale;
            cloud.Scale_Rate = -cloud.Scale_Rate;
        } else if (cloud.Scale > kMost_Scale) {
            cloud.Scale = kMost_Scale;
            cloud.Scale_Rate = -cloud.Scale_Rate;
        }
    }
    // Real milliseconds, whatever the time rate.
    sound_countdown_ -= kStep_Milliseconds;
    // Without a generator the countdown keeps falling and nothing plays.
    if (sound_countdown_ < 1 && context && context->Random) {
        std::string name = "Nebulae 1";
        if (!sound_effects_.empty())
            name = sound_effects_[static_cast<std::size_t>(
                Scenery_Random_Range(*context, 1, static_cast<int>(sound_effects_.size())) - 1)];
        Play_Scenery_Sound(*this, name);
        sound_countdown_ = Scenery_Random_Range(*context, 5000, 10000);
    }
    // The age is reset only after a full step's work, so a call short of a step changes nothing.
    Reset_Age();
}

D3DCOLOR TNebulae::Map_Colour() const { return RGBA_MAKE(100, 35, 0, 255); }

void TNebulae::Get_Map_Blob(int index, D3DVECTOR& position, D3DCOLOR& colour, double& size) const {
    // Indexes outside 1 .. Cloud_Count go to the base object's blob.
    if (index < 1 || index > Cloud_Count()) {
        TSpace_Object::Get_Map_Blob(index, position, colour, size);
        return;
    }
    position = clouds_[static_cast<std::size_t>(index - 1)].Position;
    colour = Map_Colour();
    size = cloud_size_;
}

void TNebulae::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TNebulae::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }

void TNebulae::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Integer(Cloud_Count());
    for (const TNebula_Cloud& cloud : clouds_) {
        hasher.Add_Float(cloud.Position.x);
        hasher.Add_Float(cloud.Position.y);
        hasher.Add_Double(cloud.Scale);
    }
}

}  // namespace vantorex
