/*
 * A star scenery object. It draws one of three sound names when made, starts that sound looping
 * once it has aged a step, and stops it when destroyed. Its glow is sized at three times its
 * radius. A missing glow effect is reported once per type name for the program's life, until
 * Forget_Reported_Star_Glows clears the record.
 */
#include "space/star.h"

#include <set>

#include "database/bitmap_effect.h"
#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/record_fields.h"
#include "space/scenery_support.h"
#include "space/simulation_context.h"

namespace vantorex {
namespace {

constexpr double kGlow_Per_Radius = 3.0;
constexpr int kStar_Glow_Effect_Type = static_cast<int>(Bitmap_Effect_Type::Star_Glow);

std::set<std::string>& Reported_Glows() {
    // One set shared by every star in every system, so a name reported once stays silent
    // afterwards.
    static std::set<std::string> reported;
    return reported;
}

// A missing glow is worth one report, not a message box for every star.
void Report_Missing_Glow(const TSimulation_Context* context, const std::string& specific_type) {
    // An insert that finds the name already present returns false, so the report is skipped.
    if (!Reported_Glows().insert(specific_type).second) return;
    const std::string text = "Unable to find Star Glow Effect \"" + specific_type + "\".";
    if (context && context->Errors)
        context->Errors->Show_Message_Box("Error", text);
    else
        Show_Message_Box("Error", text);
}

}  // namespace

void Forget_Reported_Star_Glows() { Reported_Glows().clear(); }

TStar::TStar(const TSimulation_Context* context) : TXFile_Object(context) {
    // Without a generator the sound name stays empty.
    if (context && context->Random) sound_name_ = "Star " + std::to_string(Scenery_Random_Range(*context, 1, 3));
}

TStar::~TStar() { Stop_Scenery_Sound(Context(), sound_handle_); }

void TStar::Set_Model(const std::string& xfile_name, const std::string& texture_name, const std::string& extra_name,
                      bool create) {
    TXFile_Object::Set_Model(xfile_name, texture_name, extra_name, create);
    // Only a model actually being created looks up its glow.
    if (!create) return;
    glow_effect_ = Find_Bitmap_Effect_Specific(kStar_Glow_Effect_Type, kStar_Glow_Specific_Type,
                                               kStar_Glow_Effect_Name);
    // An effect handle of 0 means the lookup found nothing.
    if (glow_effect_ != 0)
        glow_size_ = Radius() * kGlow_Per_Radius;
    else
        Report_Missing_Glow(Context(), kStar_Glow_Specific_Type);
}

void TStar::Set_Position(double x, double y, double z) {
    TXFile_Object::Set_Position(x, y, z);
    glow_size_ = Radius() * kGlow_Per_Radius;
}

void TStar::Update(int elapsed_ms) {
    TXFile_Object::Update(elapsed_ms);
    // Nothing happens until the star has aged a full step. The sound starts only while no handle
    // is held, and resetting the age repeats this check every step.
    if (Age() < kStep_Milliseconds) return;
    if (sound_handle_ == 0) sound_handle_ = Loop_Scenery_Sound(*this, sound_name_);
    Reset_Age();
}

// The star's own fields follow the base fields, and Read_Fields takes them in the same order, so
// the two must stay mirrored.
void TStar::Write_Fields(TRecord_Writer& io) const { TXFile_Object::Write_Fields(io); Fields(*this, io); }

void TStar::Read_Fields(TRecord_Reader& io) { TXFile_Object::Read_Fields(io); Fields(*this, io); }

}  // namespace vantorex
