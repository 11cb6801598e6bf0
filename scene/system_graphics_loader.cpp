/*
 * Loads a star system's pictures and backdrop into the texture list and scene, and remembers which
 * surface each picture name received. `Remove_All_Loaded_Graphics` forgets every surface before
 * the load steps run: `Load_Campaign_Map_Graphics`, then `Load_XFile_Texture_Graphics`, then
 * `Load_Bitmap_Effect_Graphics`. Each step reports its progress through `Progress`, and each
 * reaches the outside only through the pointers and functions in `sources_`, skipping what is null
 * or empty. `surfaces_` is the state the steps share: `Load_Names` fills it, and
 * `Apply_Model_Textures` and the presets read it through `Surface_Of`. The reporter factories turn
 * the loader's 0 to 100 progress into the progress box's own text and range.
 */
#include "scene/system_graphics_loader.h"

#include <algorithm>
#include <filesystem>

#include "campaign/campaign.h"
#include "database/bitmap_effect.h"
#include "engine/texture_list.h"
#include "foundation/error_reports.h"
#include "foundation/path_settings.h"
#include "foundation/value_lists.h"
#include "meshes/xfile_frame.h"
#include "scene/scene_context.h"
#include "scene/scene_mesh_port.h"
#include "shell/display_object.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"
#include "space/xfile_object.h"
#include "ui/dlg_progress.h"

namespace vantorex {

namespace {

bool Has_Model_Textures(int kind) {
    // The int kind is cast to `Space_Object_Kind`; any kind outside the four listed is skipped
    // when textures are collected.
    switch (static_cast<Space_Object_Kind>(kind)) {
        case Space_Object_Kind::Ship:
        case Space_Object_Kind::Asteroid:
        case Space_Object_Kind::Star:
        case Space_Object_Kind::Planet:
            return true;
        default:
            return false;
    }
}

// Every group of every mesh below the frame, with its siblings.
template <typename F>
void For_Each_Group(TCD3DFileObject* frame, F&& f) {
    // Walks along the siblings and recurses into each one's children, so passing a root reaches
    // every mesh in its tree.
    for (TCD3DFileObject* o = frame; o; o = o->GetNextSibling()) {
        if (o->IsMesh())
            for (int g = 0; g < o->GroupCount(); ++g) f(o->Group(g));
        For_Each_Group(o->GetFirstChild(), f);
    }
}

}  // namespace

TSystem_Graphics_Sources Game_Graphics_Sources() {
    TSystem_Graphics_Sources sources;
    sources.File_Exists = [](const std::string& path) {
        std::error_code error;
        // The `error_code` overload reports a failure as false instead of throwing.
        return std::filesystem::is_regular_file(path, error);
    };
    // Without path settings the folders stay empty, so `Texture_Path` finds nothing. The lambdas
    // read `Path_Settings` again each time they are called.
    if (Path_Settings) {
        sources.Campaign_Images_Folder = Path_Settings->Campaign_Images_Folder_Path();
        sources.Images_Folder = Path_Settings->Images_Folder_Path();
        sources.Effect_Image_Path = [](const std::string& name) { return Path_Settings->Effect_Image_Path(name); };
        sources.Campaign_File_Path = [](const std::string& name) { return Path_Settings->Campaign_File_Path(name); };
    }
    return sources;
}

std::function<void(const std::string& text, int percent)> Progress_Box_Reporter(TDC_Dlg_Progress& box) {
    return [&box](const std::string& text, int percent) {
        box.Set_Progress_Text(text);
        // One frame for each new percentage only: a long list of textures
        // must not draw the same box hundreds of times.
        if (percent != box.Percent || percent == 0) box.Set_Progress_Percent(percent);
    };
}

std::function<void(const std::string& text, int percent)> Reload_Progress_Reporter(
    TGraphics_Reload_Reason reason, std::function<void(const std::string& text, int percent)> box) {
    if (!box) return {};
    return [reason, box = std::move(box)](const std::string&, int loader_percent) {
        // Percentages outside 0..100 are clamped first. The integer arithmetic then maps each
        // range, for example Change_Of_System at 50 gives 70 + 15 = 85, and Loaded_Game at 55
        // gives 75 + 4 × 25 / 50 = 77. The loader's own text is dropped in favour of the reason's
        // wording.
        const int p = std::clamp(loader_percent, 0, 100);
        switch (reason) {
            case TGraphics_Reload_Reason::Change_Of_System:
                box("Loading Map...", 70 + 30 * p / 100);
                return;
            case TGraphics_Reload_Reason::New_Campaign:
                box("Setting Up Player Ship...", 98 + 2 * p / 100);
                return;
            case TGraphics_Reload_Reason::Loaded_Game:
                if (p < 10) box("Clearing Space...", 60);
                else if (p < 30) box("Loading Map Graphics...", 70 + 4 * (p - 10) / 20);
                else if (p < 80) box("Loading Texture Graphics...", 75 + 4 * (p - 30) / 50);
                else box("Loading Bitmap Effects...", 80 + 19 * (p - 80) / 20);
                return;
        }
    };
}

void TSystem_Graphics_Loader::Report_Progress(const std::string& text, int percent) const {
    if (sources_.Progress) sources_.Progress(text, percent);
}

std::string TSystem_Graphics_Loader::Texture_Path(const std::string& name) const {
    if (name.empty() || !sources_.File_Exists) return {};
    // The campaign folder is tried before the base folder. A folder is joined to the name as it
    // stands, so it must end in its own separator.
    for (const std::string* folder : {&sources_.Campaign_Images_Folder, &sources_.Images_Folder}) {
        if (folder->empty()) continue;
        std::string path = *folder + name;
        if (sources_.File_Exists(path)) return path;
    }
    return {};
}

int TSystem_Graphics_Loader::Surface_Of(const std::string& name) const {
    // Keys are normalised both when stored and when looked up. A name never loaded gives
    // `kNo_Surface`, and so does one whose load failed.
    const auto found = surfaces_.find(Normalise_Media_Name(name));
    return found == surfaces_.end() ? kNo_Surface : found->second;
}

void TSystem_Graphics_Loader::Remove_All_Loaded_Graphics() {
    Report_Progress("Leaving the system", 0);
    if (sources_.Display) sources_.Display->Clear_Skybox_Textures();
    // Without an injected set, the game's global effect set is the one cleared. Effects are
    // numbered from 1.
    TDefinition_Set<TBitmap_Effect>& effects = sources_.Effects ? *sources_.Effects : Bitmap_Effects;
    for (int i = 1; i <= effects.Count(); ++i)
        if (TBitmap_Effect* effect = effects.Get(i)) effect->Texture_Handle = 0;
    if (sources_.Textures) {
        sources_.Textures->Free_Group(kSkybox_Texture_Group);
        sources_.Textures->Free_Group(kEffect_Texture_Group);
        sources_.Textures->Free_Group(kModel_Texture_Group);
    }
    // The surfaces the models drew with are gone and their entries may be
    // handed to other pictures: forget every one, so nothing draws with a
    // stranger's picture before the next load.
    surfaces_.clear();
    if (TScene_Context* context = sources_.Context) {
        context->Override_Surface.clear();
        if (context->Meshes)
            context->Meshes->For_Each_Tree([](TCD3DFileObject& root) {
                For_Each_Group(&root, [](TMesh_Group& group) { group.TextureIndex = kNo_Surface; });
            });
    }
    // The presets are also reset to no surface for every name.
    if (sources_.Campaign) sources_.Campaign->Presets.Assign_Preset_Textures([](const std::string&) {
        return kNo_Surface;
    });
}

void TSystem_Graphics_Loader::Load_Campaign_Map_Graphics() {
    TCampaign* campaign = sources_.Campaign;
    if (!campaign) return;
    const TCampaign_Map* map = campaign->Get_Campaign_Map(campaign->Current_Location.Map_Number);
    // A missing map is reported once per map number, and the backdrop, light colours and AI script
    // are all left as they were.
    if (!map) {
        if (sources_.Context)
            sources_.Context->Report_Once("map:" + std::to_string(campaign->Current_Location.Map_Number),
                                          "System " + std::to_string(campaign->Current_Location.Map_Number) +
                                              " has no map: its backdrop is not loaded");
        return;
    }
    Report_Progress("Loading the backdrop", 10);
    const auto& sky = map->Skybox_Names;  // left, right, top, bottom, front, back
    if (sources_.Display) {
        // The map stores the faces as left, right, top, bottom, front, back, while the backdrop
        // takes left, right, front, back, top, bottom, hence indices 0, 1, 4, 5, 2, 3.
        sources_.Display->Build_Backdrop(sky[0], sky[1], sky[4], sky[5], sky[2], sky[3]);
        sources_.Display->Build_Star_Field();
        sources_.Display->Build_Background_Stars();
    }
    if (sources_.Set_Light_Colors) sources_.Set_Light_Colors(map->Star_Colors[0], map->Star_Colors[1], map->Star_Colors[2]);
    if (sources_.Load_AI_Script) {
        const std::string path =
            sources_.Campaign_File_Path ? sources_.Campaign_File_Path(campaign->AI_Script) : campaign->AI_Script;
        sources_.Load_AI_Script(path, campaign->Map_Scaling_Factor);
    }
}

void TSystem_Graphics_Loader::Apply_Model_Textures(const TXFile_Object& object) {
    TScene_Context* context = sources_.Context;
    if (!context) return;
    const std::string override_name = object.Get_Texture_Name();
    // An object's own texture name overrides all its mesh groups through `Override_Surface`, keyed
    // by object ID, and the mesh is not touched.
    if (!override_name.empty()) {
        // A picture that did not load leaves the model in its own textures.
        if (const int surface = Surface_Of(override_name); surface != kNo_Surface)
            context->Override_Surface[object.Get_ID()] = surface;
        else
            context->Override_Surface.erase(object.Get_ID());
        return;
    }
    // Without an override, any stale entry is dropped so the mesh groups' own surfaces show.
    context->Override_Surface.erase(object.Get_ID());
    TCD3DFileObject* root =
        object.Mesh() && context->Meshes ? context->Meshes->Drawable_Tree(object.Mesh()) : nullptr;
    if (!root) return;
    For_Each_Group(root, [this](TMesh_Group& group) {
        // Groups without a texture name keep whatever index they had.
        if (!group.TextureName.empty()) group.TextureIndex = Surface_Of(group.TextureName);
    });
}

void TSystem_Graphics_Loader::Load_Names(const std::vector<std::string>& names, const std::vector<std::uint8_t>& flags,
                                         const std::vector<const TXFile_Object*>& objects, bool presets) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        // `names` is not empty inside the loop, so the division is defined: with 10 names, k = 5
        // reports 60.
        if (presets) Report_Progress("Loading textures", 40 + static_cast<int>(40 * k / names.size()));
        const std::string& name = names[k];
        // A name already in `surfaces_` is skipped, failures included, so a missing picture is
        // tried only once between removals.
        if (name.empty() || surfaces_.contains(Normalise_Media_Name(name))) continue;
        const std::string path = Texture_Path(name);
        int surface = kNo_Surface;
        if (!path.empty() && sources_.Textures) {
            const int slot = sources_.Textures->Find_Or_Load_Texture(path, kModel_Texture_Group,
                                                                     k < flags.size() ? flags[k] : 0);
            surface = sources_.Textures->Get_Slot_Surface_Index(slot);
        }
        // A picture in neither folder is shown to the player when the whole
        // system loads; an object joining later goes without in silence.
        if (presets && path.empty()) Show_Message_Box("Texture Error", "Error loading texture " + name);
        if (surface == kNo_Surface && sources_.Context)
            sources_.Context->Report_Once("texture:" + name, "Error loading texture " + name);
        // The result is recorded even when it is `kNo_Surface`, which is what stops later retries.
        surfaces_[Normalise_Media_Name(name)] = surface;
    }
    // Surfaces are handed out only after every name is loaded, so objects that share a picture all
    // see the same entry.
    for (const TXFile_Object* object : objects) Apply_Model_Textures(*object);
    if (presets && sources_.Campaign)
        sources_.Campaign->Presets.Assign_Preset_Textures(
            [this](const std::string& name) { return Surface_Of(name); });
}

void TSystem_Graphics_Loader::Load_XFile_Texture_Graphics() {
    Report_Progress("Loading textures", 30);
    std::vector<std::string> names;
    std::vector<std::uint8_t> flags;
    std::vector<const TXFile_Object*> objects;
    if (TSpace_Object_List* list = sources_.Objects)
        for (int i = 1; i <= list->Count(); ++i) {
            const TSpace_Object* object = list->Get_Object_At(i);
            if (!object || !Has_Model_Textures(object->Get_Kind())) continue;
            if (const auto* model = dynamic_cast<const TXFile_Object*>(object)) {
                model->Collect_Model_Textures(names, flags);
                objects.push_back(model);
            }
        }
    if (sources_.Campaign) {
        TWordList values;
        const std::size_t first = names.size();
        sources_.Campaign->Presets.Collect_Preset_Textures(names, values);
        // Preset names get no flags of their own: zeros pad `flags` so its indices stay aligned
        // with `names`.
        flags.resize(flags.size() + (names.size() - first), 0);
    }
    Load_Names(names, flags, objects, true);
}

void TSystem_Graphics_Loader::Load_XFile_Textures(std::uint16_t object_id) {
    if (!sources_.Objects) return;
    if (const auto* model = dynamic_cast<const TXFile_Object*>(sources_.Objects->Find_By_ID(object_id)))
        Load_XFile_Textures(*model);
}

void TSystem_Graphics_Loader::Load_XFile_Textures(const TXFile_Object& object) {
    std::vector<std::string> names;
    std::vector<std::uint8_t> flags;
    object.Collect_Model_Textures(names, flags);
    // An object without textures changes nothing, so its existing override entry stays.
    if (names.empty()) return;
    Load_Names(names, flags, {&object}, false);
}

void TSystem_Graphics_Loader::Load_Bitmap_Effect_Graphics() {
    Report_Progress("Loading effects", 80);
    TDefinition_Set<TBitmap_Effect>& effects = sources_.Effects ? *sources_.Effects : Bitmap_Effects;
    for (int i = 1; i <= effects.Count(); ++i) {
        // This counts from 80 towards 100 without reaching it: with 4 effects, i = 3 gives 90. The
        // final 100 is reported after the loop.
        Report_Progress("Loading effects", 80 + 20 * (i - 1) / effects.Count());
        TBitmap_Effect* effect = effects.Get(i);
        if (!effect || !sources_.Textures) continue;
        const std::string path =
            sources_.Effect_Image_Path ? sources_.Effect_Image_Path(effect->Bitmap_Filename) : effect->Bitmap_Filename;
        const int slot = sources_.Textures->Find_Or_Load_Texture(path, kEffect_Texture_Group, 1);
        // The slot number is stored in a 16-bit handle.
        effect->Texture_Handle = static_cast<std::uint16_t>(slot);
        // A slot without a texture is logged once per bitmap name, and its handle is kept even so.
        if (!sources_.Textures->Get_Slot_Texture(slot) && sources_.Context)
            sources_.Context->Report_Once("effect bitmap:" + effect->Bitmap_Filename,
                                          "Error loading effect bitmap " + effect->Bitmap_Filename);
    }
    Report_Progress("Loading effects", 100);
}

}  // namespace vantorex
