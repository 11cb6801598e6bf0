/*
 * Holds the ship's construction, context wiring, model set-up and the small field operations that
 * need no flight or combat logic. Run timers come from the context's generator. The constructor
 * draws them when its context has a generator; otherwise Set_Context draws them once a context
 * with one arrives, with run_timers_drawn_ preventing a second draw. Every per-facing call goes
 * through Facing_Index, which maps facings 1 .. 4 to indices 0 .. 3 and rejects any other value
 * with EListError. Missing-effect reports are remembered in a set shared by the whole process
 * until Forget_Reported_Ship_Effects clears it.
 */
#include "space/ship.h"

#include <cmath>
#include <memory>
#include <set>

#include "database/bitmap_effect.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "foundation/text.h"
#include "space/campaign_port.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"
#include "space/space_object_kinds.h"
#include "space/state_hash.h"

namespace vantorex {
namespace {

constexpr int kDefault_Map_Size = 1000;
constexpr int kEngine_Glow_Effect_Type = 5;
constexpr const char* kEngine_Glow_Name = "Engine Glow Standard";

std::set<std::string>& Reported_Effects() {
    // A function-local static is built on first use, so the set exists whenever a report is made,
    // whatever order static objects start up in.
    static std::set<std::string> reported;
    return reported;
}

// A missing effect is worth one report, not one per ship that lacks it: a
// system of forty ships would otherwise stop forty times while it loads.
void Report_Missing_Effect(const TSimulation_Context* context, const std::string& what, const std::string& name) {
    // The key joins kind and name with a newline, so one name missing under two kinds is reported
    // once for each kind.
    if (!Reported_Effects().insert(what + "\n" + name).second) return;
    const std::string text = "Unable to find " + what + " \"" + name + "\".";
    // With the context's error port the report goes there; otherwise it goes to the global
    // error-list display.
    if (context && context->Errors)
        context->Errors->Display_Error_List("Effect Errors: ", name, {text});
    else
        Display_Error_List({text}, "Effect Errors: ", name);
}

std::size_t Facing_Index(int facing) {
    if (facing < 1 || facing > 4) throw EListError();
    return static_cast<std::size_t>(facing - 1);
}

std::int32_t Truncate_To_Int(double value) {
    // NaN is the only value unequal to itself and becomes 0. Values beyond the 32-bit range
    // saturate at its ends, and the rest truncate toward zero, so armor 12.9 reads 12 and −0.5
    // reads 0.
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(std::trunc(value));
}

}  // namespace

TShip::TShip(const TSimulation_Context* context) : TXFile_Object(context) {
    // The map size stays 1000 × 1000 unless a campaign port supplies its own.
    int width = kDefault_Map_Size, height = kDefault_Map_Size;
    if (context && context->Campaign) {
        width = context->Campaign->Map_Width();
        height = context->Campaign->Map_Height();
    }
    fields_.AI_Mind = TAI_Mind(width, height);
    // Without a generator the timers stay 0 and the flag stays false, leaving the draw to
    // Set_Context.
    if (context && context->Random) Draw_Run_Timers();
}

TShip::~TShip() {
    const TSimulation_Context* context = Context();
    // Only a nonzero handle is stopped, and only while the context still has a sound port.
    if (run_.Engine_Sound_Handle != 0 && context && context->Sound) context->Sound->Stop_Sound(run_.Engine_Sound_Handle);
}

void TShip::Draw_Run_Timers() {
    Game_Random& random = Context()->Generator();
    // Each ship gets its own random offsets, so ships made together do not all come due on the
    // same step. The proximity timer is a whole number of seconds, 0 .. 5000 ms, and the path
    // timer a multiple of 20 up to 100.
    run_.AI_Think_Timer = Random_Range(random, 1, 300);
    run_.Proximity_Event_Timer = Random_Range(random, 0, 5) * 1000;
    run_.Path_Timer = Random_Range(random, 0, 5) * 20;
    run_.Autofire_Timer = Random_Range(random, 0, 500);
    run_.Chatter_Timer = Random_Range(random, 0, 1000);
    run_timers_drawn_ = true;
}

void TShip::Set_Context(const TSimulation_Context* context) {
    TXFile_Object::Set_Context(context);
    // A ship read from a saved system receives its context here, and the flag skips the draw when
    // the constructor already made it.
    if (!run_timers_drawn_ && context && context->Random) Draw_Run_Timers();
}

std::uint8_t TShip::Get_Kind() const { return static_cast<std::uint8_t>(Space_Object_Kind::Ship); }

bool TShip::Can_Collide() const { return !(fields_.Linked && fields_.No_Collision_Time > 0); }

void TShip::Set_Model(const std::string& xfile_name, const std::string& texture_name, const std::string& extra_name,
                      bool create) {
    TXFile_Object::Set_Model(xfile_name, texture_name, extra_name, create);
    // Without create, or with a blank model name, the engine glow field is left as it was.
    if (!create || Trim(xfile_name).empty()) return;
    const std::uint16_t glow = Find_Bitmap_Effect_Specific(kEngine_Glow_Effect_Type, kEngine_Glow_Name, kEngine_Glow_Name);
    if (glow != 0)
        fields_.Engine_Glow_Effect = glow;
    else
        Report_Missing_Effect(Context(), "Engine Glow Effect", kEngine_Glow_Name);
}

void TShip::Set_Destination(double x, double y) {
    TXFile_Object::Set_Destination(x, y);
    // The parent call happens either way; a dying ship only keeps its own stored destination
    // unchanged.
    if (fields_.Dying) return;
    fields_.Destination_X = x;
    fields_.Destination_Y = y;
}

std::uint16_t TShip::Get_Target_ID() const { return fields_.AI_Controlled ? fields_.AI_Target_ID : fields_.Target_ID; }

D3DVECTOR TShip::Get_Velocity() const {
    const TSimulation_Context* context = Context();
    // Without a context the unscaled speed is used. Heading 0 moves along +y, and heading π/2
    // gives (−v, 0, 0).
    const double v = context ? context->Scale_Float_By_Time_Rate(fields_.Speed) : fields_.Speed;
    return D3DVECTOR{static_cast<float>(-std::sin(fields_.Heading) * v), static_cast<float>(std::cos(fields_.Heading) * v),
                     0.0f};
}

bool TShip::Is_Returning_To(std::uint16_t carrier_id) const {
    return fields_.Linked && fields_.Carrier_ID == carrier_id && fields_.Order == Fighter_Order_Return;
}

void TShip::Hash_State(TState_Hasher& hasher) const {
    TXFile_Object::Hash_State(hasher);
    hasher.Add_Double(fields_.Hull);
    // The ship adds hull, the four shields, the four armor values, speed, energy and crew on top
    // of the mesh object's hash.
    for (const double shield : fields_.Shields) hasher.Add_Double(shield);
    for (const double armor : fields_.Armor) hasher.Add_Double(armor);
    hasher.Add_Double(fields_.Speed);
    hasher.Add_Double(fields_.Energy);
    hasher.Add_Double(fields_.Crew);
}

TShip_Component_List* TShip::Components() const { return Context() ? Context()->Components : nullptr; }

// ---- Small operations

std::int32_t TShip::Get_Facing_Max_Armor(int facing) const { return fields_.Max_Armor[Facing_Index(facing)]; }
std::int32_t TShip::Get_Facing_Armor(int facing) const { return Truncate_To_Int(fields_.Armor[Facing_Index(facing)]); }
double TShip::Get_Facing_Shield(int facing) const { return fields_.Shields[Facing_Index(facing)]; }
std::int32_t TShip::Get_Facing_Max_Shield(int facing) const { return fields_.Max_Shields[Facing_Index(facing)]; }

void TShip::Set_Base_Max_Shield(int facing, std::int32_t amount) {
    fields_.Base_Max_Shields[Facing_Index(facing)] = amount;
}

void TShip::Fill_Shields() {
    for (std::size_t f = 0; f < 4; ++f) fields_.Shields[f] = fields_.Max_Shields[f];
}

void TShip::Add_Crew(double amount) {
    fields_.Crew += amount;
    // The amount is added first and capped after, so crew 8 of a maximum of 10 plus 5 ends at 10.
    if (fields_.Crew > fields_.Max_Crew) fields_.Crew = fields_.Max_Crew;
}

void TShip::Add_Energy(double amount) {
    fields_.Energy += amount;
    if (fields_.Energy > fields_.Max_Energy) fields_.Energy = fields_.Max_Energy;
}

void TShip::Add_Facing_Shield(int facing, double amount) {
    const std::size_t f = Facing_Index(facing);
    fields_.Shields[f] += amount;
    if (fields_.Shields[f] > fields_.Max_Shields[f]) fields_.Shields[f] = fields_.Max_Shields[f];
}

// ---- Kind

namespace {

std::unique_ptr<TSpace_Object> Make_Ship() { return std::make_unique<TShip>(); }

}  // namespace

void Register_Ship_Kind() { Register_Space_Object_Kind(static_cast<int>(Space_Object_Kind::Ship), &Make_Ship); }

void Forget_Reported_Ship_Effects() { Reported_Effects().clear(); }

}  // namespace vantorex
