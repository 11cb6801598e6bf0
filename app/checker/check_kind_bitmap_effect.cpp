// check-file kind for bitmap effects.

#include "app/checker/check_file_kinds.h"
#include "database/bitmap_effect.h"

namespace vantorex::tools {
namespace {

// Loads the file into a set of its own and passes on what the loader reported. No rules beyond the
// loader's are applied.
void Check_Bitmap_Effects(const std::string& path, Check_Report& report) {
    TDefinition_Set<TBitmap_Effect> effects;
    TBitmap_Effect_Data_File_Loader loader(path, effects);
    loader.Load_File();
    report.Add_Loader_Findings(loader);
}

// Constructed during static initialisation, this adds "bitmap-effects" to Check_File_Kinds.
const Check_File_Kind_Registration bitmap_effects_kind{
    {"bitmap-effects", "bitmap effects (Bitmap Effects Filename)", Check_Bitmap_Effects}};

}  // namespace
}  // namespace vantorex::tools
