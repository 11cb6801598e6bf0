/*
 * Drives one asteroid's tumble, its satellite points and its occasional rumble. The constructor
 * draws the rates, one to five satellites and the first rumble countdown from the context's
 * generator. A rock built without a context gets its countdown when Set_Context supplies one, and
 * Set_Position scatters the satellites around the new centre. Each step adds the time-scaled rates
 * to the three angles, turns every satellite about the centre and counts the rumble down in real
 * time. Record read and write share one field list after the mesh fields, while the hash covers
 * only the three angles.
 */
#include "space/asteroid.h"

#include <numbers>

#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "space/scenery_support.h"
#include "space/simulation_context.h"
#include "space/state_hash.h"

namespace vantorex {
namespace {

// How far a satellite circles in one step at x1: 0.2 degrees.
constexpr double kSatellite_Turn = 0.2 * std::numbers::pi / 180.0;

// Maps axis numbers to turns. Every value other than 1 .. 5 pitches down, so 6 and any
// out-of-range axis behave alike.
Scenery_Turn Satellite_Turn(std::uint32_t axis) {
    switch (axis) {
        case 1: return Scenery_Turn::Turn_Right;
        case 2: return Scenery_Turn::Roll_Left;
        case 3: return Scenery_Turn::Pitch_Up;
        case 4: return Scenery_Turn::Turn_Left;
        case 5: return Scenery_Turn::Roll_Right;
        default: return Scenery_Turn::Pitch_Down;
    }
}

// A draw of 0 .. 10, minus 5, over 1000 gives -0.005 .. +0.005 per step in steps of 0.001; a draw
// of 8 gives 0.003.
double Rate(const TSimulation_Context& context) { return (Scenery_Random_Range(context, 0, 10) - 5) / 1000.0; }

}  // namespace

TAsteroid::TAsteroid(const TSimulation_Context* context) : TXFile_Object(context) {
    // Without a context or generator nothing is drawn. The rates stay 0, there are no satellites,
    // and countdown_drawn_ stays false, so Set_Context draws the countdown later.
    if (!context || !context->Random) return;
    heading_rate_ = Rate(*context);
    angle_2_rate_ = Rate(*context);
    angle_3_rate_ = Rate(*context);
    const int count = Scenery_Random_Range(*context, 1, 5);
    for (int i = 0; i < count; ++i) {
        TAsteroid_Satellite satellite;
        satellite.Variant = static_cast<std::uint32_t>(Scenery_Random_Range(*context, 1, 16));
        // Every satellite starts at the rock's own position until Set_Position scatters them.
        satellite.Position = Position();
        satellite.Axis = static_cast<std::uint32_t>(Scenery_Random_Range(*context, 1, 6));
        satellites_.push_back(satellite);
    }
    Draw_Sound_Countdown();
}

void TAsteroid::Draw_Sound_Countdown() {
    const TSimulation_Context* context = Context();
    if (!context || !context->Random) return;
    sound_countdown_ = Scenery_Random_Range(*context, 5000, 50000);
    // The flag makes this draw happen once, so a later Set_Context keeps the countdown already
    // drawn.
    countdown_drawn_ = true;
}

void TAsteroid::Set_Context(const TSimulation_Context* context) {
    TXFile_Object::Set_Context(context);
    if (!countdown_drawn_) Draw_Sound_Countdown();
}

void TAsteroid::Set_Position(double x, double y, double z) {
    TXFile_Object::Set_Position(x, y, z);
    const TSimulation_Context* context = Context();
    for (TAsteroid_Satellite& satellite : satellites_) {
        satellite.Position = Position();
        // Without a generator the satellites sit exactly on the centre.
        if (!context || !context->Random) continue;
        // A draw of 1 .. 100, minus 50, over 10 gives -4.9 .. +5.0; a draw of 73 moves the
        // satellite 2.3 along that axis.
        satellite.Position.x += static_cast<float>((Scenery_Random_Range(*context, 1, 100) - 50) / 10.0);
        satellite.Position.y += static_cast<float>((Scenery_Random_Range(*context, 1, 100) - 50) / 10.0);
        satellite.Position.z += static_cast<float>((Scenery_Random_Range(*context, 1, 100) - 50) / 10.0);
    }
}

void TAsteroid::Update(int elapsed_ms) {
    TXFile_Object::Update(elapsed_ms);
    if (Age() < kStep_Milliseconds) return;
    const TSimulation_Context* context = Context();
    // Without a context the rates apply unscaled.
    const auto scaled = [context](double value) {
        return context ? context->Scale_Float_By_Time_Rate(value) : value;
    };
    heading_ += scaled(heading_rate_);
    angle_2_ += scaled(angle_2_rate_);
    angle_3_ += scaled(angle_3_rate_);
    const double turn = scaled(kSatellite_Turn);
    for (TAsteroid_Satellite& satellite : satellites_)
        satellite.Position = Turn_About(satellite.Position, Position(), Satellite_Turn(satellite.Axis), turn);

    // The rumble keeps real time: it does not come sooner at higher rates.
    sound_countdown_ -= kStep_Milliseconds;
    // Without a generator the countdown keeps falling and no rumble plays. After a rumble, the
    // next one is drawn 5000 .. 50000 ms ahead.
    if (sound_countdown_ < 1 && context && context->Random) {
        const std::string name = "Asteroids " + std::to_string(Scenery_Random_Range(*context, 1, 3));
        Play_Scenery_Sound(*this, name);
        sound_countdown_ = Scenery_Random_Range(*context, 5000, 50000);
    }
    Reset_Age();
}

// The base writes the mesh fields first, then Fields adds the angles, rates and satellites;
// Read_Fields keeps the same order.
void TAsteroid::Write_Fields(TRecord_Writer& io) const { TXFile_Object::Write_Fields(io); Fields(*this, io); }

void TAsteroid::Read_Fields(TRecord_Reader& io) { TXFile_Object::Read_Fields(io); Fields(*this, io); }

// Rates, satellites and the countdown stay out of the hash; only the three angles follow the base
// state.
void TAsteroid::Hash_State(TState_Hasher& hasher) const {
    TXFile_Object::Hash_State(hasher);
    hasher.Add_Double(heading_);
    hasher.Add_Double(angle_2_);
    hasher.Add_Double(angle_3_);
}

}  // namespace vantorex
