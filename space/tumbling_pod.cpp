/*
 * Drives a drifting pod that slowly tumbles about three axes and may carry a coloured blinking
 * light. The random tumble rates are set when it is built, while the model and mine figures wait
 * until the context has both presets and components, whether that context arrives through
 * Set_Context or after the saved fields are read. Refresh_World_Matrix rebuilds the world matrix
 * from the preset mesh frame, the position, the tumble angles and the fixed extra angles.
 */
#include "space/tumbling_pod.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "foundation/general_routines.h"
#include "foundation/matrix_functions.h"
#include "meshes/xfile_frame.h"
#include "space/effect_support.h"
#include "space/preset_port.h"
#include "space/simulation_context.h"

namespace vantorex {
namespace {

// Index 0 and any colour outside 1..4 give the empty name.
constexpr const char* kLight_Names[] = {"", "Red Blinking Light", "Blue Blinking Light", "Green Blinking Light",
                                        "Yellow Blinking Light"};

// An angle of exactly zero turns nothing.
void Turn_About_Up(D3DMATRIX& m, double angle) {
    if (angle > 0)
        TurnRight(m, angle);
    else if (angle < 0)
        TurnLeft(m, angle);
}

void Pitch(D3DMATRIX& m, double angle) {
    if (angle > 0)
        PitchUp(m, angle);
    else if (angle < 0)
        PitchDown(m, angle);
}

}  // namespace

TTumbling_Pod::TTumbling_Pod(const TSimulation_Context* context, std::int32_t light_colour)
    : TSpace_Object(context), light_colour_(light_colour), world_matrix_(IdentityMatrix) {
    if (!context || !context->Random) return;
    // A roll from 1 to 10 minus 5, per thousand: a roll of 7 gives 0.002 per step. Without a
    // generator the rates keep their defaults.
    for (double& rate : rates_) rate = (Random_Range(*context->Random, 1, 10) - 5) / 1000.0;
}

TSpace_Object_List* TTumbling_Pod::List() const { return Context() ? Context()->Objects : nullptr; }

namespace {

// The model comes from the presets and a mine's figures from its component
// in the registry: a saved system is read before the game it belongs to is
// wired up, and a pod set up then would keep no model for good.
bool Context_Whole(const TSimulation_Context* context) {
    return context && context->Presets && context->Components;
}

}  // namespace

void TTumbling_Pod::Set_Context(const TSimulation_Context* context) {
    TSpace_Object::Set_Context(context);
    Context_Completed();
}

void TTumbling_Pod::Context_Completed() {
    // Runs its setup at most once per pending mark, and only when the context is whole.
    if (!setup_pending_ || !Context_Whole(Context())) return;
    setup_pending_ = false;
    Finish_Setup();
    Refresh_World_Matrix();
}

void TTumbling_Pod::Choose_Light() {
    const char* name = light_colour_ >= 1 && light_colour_ <= 4 ? kLight_Names[light_colour_] : "";
    // The light's size is taken from the larger side of the effect's bitmap; if no effect is
    // found, light_size_ keeps its earlier value.
    light_effect_ = Find_Bitmap_Effect_Specific(kBlinking_Light_Effect_Type, "Blinking Light Standard", name);
    light_frame_ = 1;
    if (const TBitmap_Effect* effect = light_effect_ ? Bitmap_Effects.Get(light_effect_) : nullptr)
        light_size_ = std::max(effect->Width, effect->Height);
}

void TTumbling_Pod::Choose_Mesh(std::string_view preset_name) {
    const TSimulation_Context* context = Context();
    if (!context || !context->Presets) return;
    mesh_index_ = context->Presets->Find_Preset(preset_name);
    // The radius is taken only when the preset has a mesh.
    if (context->Presets->Get_Preset_Mesh(mesh_index_)) Set_Radius(context->Presets->Get_Preset_Radius(mesh_index_));
}

void TTumbling_Pod::Tumble() {
    // Scaled by the time rate, so a faster rate tumbles further per step.
    for (std::size_t i = 0; i < 3; ++i) angles_[i] += Scaled_Float(*this, rates_[i]);
}

std::int32_t Add_Milliseconds(std::int32_t timer, std::int32_t milliseconds) {
    const std::int64_t sum = static_cast<std::int64_t>(timer) + milliseconds;
    // Widened to 64 bits and then clamped: a timer near the int32 maximum plus 10 ms stays at the
    // maximum instead of wrapping negative.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// True only on the step that turns the light on; each switch resets the timer to 0.
bool TTumbling_Pod::Blink(std::int32_t on_ms, std::int32_t off_ms) {
    light_timer_ = Add_Milliseconds(light_timer_, Scaled_Step(*this));
    if (light_on_ && light_timer_ > on_ms) {
        light_on_ = false;
        light_timer_ = 0;
    } else if (!light_on_ && light_timer_ > off_ms) {
        light_on_ = true;
        light_timer_ = 0;
        return true;
    }
    return false;
}

void TTumbling_Pod::Refresh_World_Matrix() {
    const TSimulation_Context* context = Context();
    const TCD3DFileObject* mesh =
        context && context->Presets ? context->Presets->Get_Preset_Mesh(mesh_index_) : nullptr;
    if (!mesh) return;
    D3DMATRIX m = mesh->GetFrameMatrix();
    const D3DVECTOR& p = Position();
    MoveForward(m, p.z);
    MoveUp(m, p.y);
    MoveRight(m, p.x);
    // Only a positive first angle rolls, so a negative one leaves the roll out.
    if (angles_[0] > 0) RollLeft(m, angles_[0]);
    Turn_About_Up(m, angles_[1]);
    Pitch(m, angles_[2]);
    constexpr double pi = std::numbers::pi;
    // Extra angles are in half turns: 0.5 turns the pod by pi/2.
    Turn_About_Up(m, extra_angles_[0] * pi);
    if (extra_angles_[1] > 0)
        RollRight(m, extra_angles_[1] * pi);
    else if (extra_angles_[1] < 0)
        RollLeft(m, extra_angles_[1] * pi);
    Pitch(m, extra_angles_[2] * pi);
    world_matrix_ = m;
}

D3DVECTOR TTumbling_Pod::Transform_Point(const D3DVECTOR& point) const {
    return Matrix_Transform_Point(world_matrix_, point);
}

// Reading the fields re-marks the setup as pending, so a loaded pod is set up again once its
// context is whole.
void TTumbling_Pod::Fields_Taken() {
    setup_pending_ = true;
    Context_Completed();
}

}  // namespace vantorex
