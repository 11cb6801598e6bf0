// Campaign checker rule for asset files: meshes, pictures, sounds and music
// the data names. A missing one is an error: the game runs on without it, but
// the player then meets a ship that is not drawn, a blank landscape or
// portrait, a silent shot, which is content lost like a value the game cannot
// read. While the generated content still lacks an asset it lists it in
// content/MISSING.md, and the check says so by failing.

#include <array>
#include <string>

#include "app/checker/campaign_check.h"
#include "foundation/path_resolver.h"
#include "foundation/text.h"

namespace vantorex::tools {

using N = TCampaign_File_Names;

namespace {

// The folders a picture may come from, the campaign's own copy first.
constexpr std::array<std::string_view, 7> Image_Folders = {"Images/Stellar/",  "Images/Effects/",
                                                           "Images/Portraits/", "Images/Landscapes/",
                                                           "Images/Components/", "Images/UI/", "Images/"};

class Asset_Checker {
public:
    // Holds the contents and report by reference, so a checker must not outlive either; every
    // missing asset becomes an error through Missing, never a warning.
    Asset_Checker(const Campaign_Contents& contents, Campaign_Check_Report& report) : c_(contents), report_(report) {}

    // A file in a base folder (campaign copy first).
    void In_Folder(const Campaign_File& file, int record, std::string_view field, const std::string& name,
                   std::string_view folder, std::string_view what) {
        // An empty name is a field left blank, which is not an asset to look for. A file that was
        // not found has no records to point at, and its absence is already reported where it was
        // loaded.
        if (name.empty() || !file.Found) return;
        // Asset_Path tries the campaign's own copy of the base folder first and then the base
        // folder itself, so either place satisfies the check.
        if (c_.Asset_Path(folder, name)) return;
        Missing(file, record, field, std::string(what) + " \"" + name + "\" not found in " + std::string(folder));
    }

    // A file in the campaign's own folder ("xfiles/", "images/").
    void In_Campaign(const Campaign_File& file, int record, std::string_view field, const std::string& name,
                     std::string_view folder, std::string_view what) {
        if (name.empty() || !file.Found) return;
        // The folder argument must end with a slash, because it is joined straight onto the name:
        // "xfiles/" with "ship.x" gives Campaigns/<campaign>/xfiles/ship.x under the content
        // folder. There is no base-folder fallback here.
        if (Path_Resolver().Resolve_File_In(c_.Paths->Content_Folder(),
                                            "Campaigns/" + c_.Campaign_Folder_Name + "/" + std::string(folder) + name))
            return;
        Missing(file, record, field,
             std::string(what) + " \"" + name + "\" not found in the campaign's " + std::string(folder));
    }

    // A picture whose folder the data does not pin down. Where the game reads
    // "none" (any letter case) as "no picture", that is no missing file.
    void Picture(const Campaign_File& file, int record, std::string_view field, const std::string& name,
                 bool none_means_no_picture = false) {
        if (name.empty() || !file.Found) return;
        // The name is trimmed before "none" is compared, so " NONE " also means no picture. Only
        // callers passing true get this, and the display-text pages below are the only such
        // callers.
        if (none_means_no_picture && Lower_Case(Trim(name)) == "none") return;
        // The first folder in Image_Folders that holds the name ends the search; the plain
        // "Images/" entry comes last as the catch-all.
        for (const auto folder : Image_Folders)
            if (c_.Asset_Path(folder, name)) return;
        // After every base image folder misses, the campaign's own images/ folder is the last
        // place tried before the error.
        if (Path_Resolver().Resolve_File_In(c_.Paths->Content_Folder(),
                                            "Campaigns/" + c_.Campaign_Folder_Name + "/images/" + name))
            return;
        Missing(file, record, field, "picture \"" + name + "\" not found in Images/ or the campaign's images/");
    }

private:
    void Missing(const Campaign_File& file, int record, std::string_view field, std::string message) {
        // Field_Line gives the line of the field itself when the record has it, else the line of
        // the count asking for it, else the record's first line, so the error always has a line.
        report_.Add_Error(file.Path, file.Line(record, field), std::string(field), std::move(message));
    }

    const Campaign_Contents& c_;
    Campaign_Check_Report& report_;
};

// Mesh id n is taken as record n of its file, so the record number used for lines is the id
// itself. Ids the list does not hold are skipped.
void Check_Meshes(Asset_Checker& check, const Campaign_File& file, const TClass_XFile_List& list) {
    for (int id = 1; id <= list.Count(); ++id) {
        const TClass_XFile* mesh = Get_XFile_Class(list, id);
        if (mesh == nullptr) continue;
        check.In_Campaign(file, id, "XFile", mesh->XFile, "xfiles/", "mesh");
        check.In_Campaign(file, id, "Override Texture Filename", mesh->Override_Texture_Filename, "images/",
                          "texture");
        check.In_Campaign(file, id, "Transparent Texture Filename", mesh->Transparent_Texture_Filename, "images/",
                          "texture");
    }
}

}  // namespace

void Check_Asset_Files(const Campaign_Contents& c, Campaign_Check_Report& report) {
    Asset_Checker check(c, report);
    const Campaign_File& data = c.Campaign_Data;

    // Record 1 of CampaignData.txt holds the campaign-wide fields, including both music files.
    check.In_Folder(data, 1, "Title Music Filename", c.Campaign.Title_Music_Filename, "Music/", "music");
    check.In_Folder(data, 1, "Death Music Filename", c.Campaign.Death_Music_Filename, "Music/", "music");
    // Campaign map k sits in record k + 1 after that first record, so map 1's music is looked up
    // at record 2.
    for (int k = 1; k <= c.Campaign.Maps.Count(); ++k)
        if (const auto* map = c.Campaign.Maps.Get(k))
            check.In_Folder(data, k + 1, "Map Music Filename", map->Map_Music_Filename, "Music/", "music");

    const Campaign_File& meshes = c.File(&N::Master_Space_Objects_XFile_Filename);
    const Campaign_File& presets = c.File(&N::Preset_XFiles_Filename);
    Check_Meshes(check, meshes, c.Mesh_Classes);
    // When both fields name the same file, its meshes are checked only once, so one missing mesh
    // is not reported twice.
    if (presets.Path != meshes.Path) Check_Meshes(check, presets, c.Preset_Classes);

    const Campaign_File& effects = c.File(&N::Bitmap_Effects_Filename);
    for (int id = 1; id <= c.Bitmap_Effects.Count(); ++id)
        if (const auto* effect = c.Bitmap_Effects.Get(id))
            check.In_Folder(effects, id, "Bitmap Filename", effect->Bitmap_Filename, "Images/Effects/",
                            "effect picture");

    const Campaign_File& sounds = c.File(&N::Sound_Effects_Filename);
    // Sound entry i (0-based) is record i + 1 of the sound file. Entries not marked Used are
    // skipped even when their file is missing.
    for (std::size_t i = 0; i < c.Sounds.size(); ++i) {
        const Sound_List_Entry& entry = c.Sounds[i];
        if (!entry.Used || c.Asset_Path("Sounds/", entry.Filename)) continue;
        // Asset_Path searches only Sounds/ (campaign copy first); the line is that of the entry's
        // "Sound Effect Filename" field.
        report.Add_Error(sounds.Path, sounds.Line(static_cast<int>(i) + 1, "Sound Effect Filename"),
                           "Sound Effect Filename", "sound \"" + entry.Filename + "\" not found in Sounds/");
    }

    // A map that was not found or not read gives no asset findings; its absence is reported by the
    // load.
    for (const auto& entry : c.Maps) {
        if (!entry.Loaded) continue;
        const TClass_Map& map = *entry.Map;
        const Campaign_File& file = entry.File;
        // The six skybox faces are read from record 1 of the map file and must each be in
        // Images/Stellar/.
        for (const auto& [field, name] : {std::pair<const char*, const std::string*>{"Skybox Left Bitmap",
                                                                                    &map.Skybox_Left_Bitmap},
                                          {"Skybox Right Bitmap", &map.Skybox_Right_Bitmap},
                                          {"Skybox Top Bitmap", &map.Skybox_Top_Bitmap},
                                          {"Skybox Bottom Bitmap", &map.Skybox_Bottom_Bitmap},
                                          {"Skybox Front Bitmap", &map.Skybox_Front_Bitmap},
                                          {"Skybox Back Bitmap", &map.Skybox_Back_Bitmap}})
            check.In_Folder(file, 1, field, *name, "Images/Stellar/", "skybox picture");
        check.In_Folder(file, 1, "Job System Portrait Filename", map.Job_System_Portrait_Filename, "Images/Portraits/",
                        "portrait");
        // Map object n is record n + 1, because record 1 of a map file holds the map's own fields
        // such as the skybox.
        for (int id = 1; id <= map.Objects.Count(); ++id) {
            const TClass_Map_Object* object = map.Objects.Get(id);
            if (object == nullptr) continue;
            check.In_Folder(file, id + 1, "Landscape Bitmap Filename", object->Landscape_Bitmap_Filename,
                            "Images/Landscapes/", "landscape");
            // Clouds and warp point centres can live in any image folder, so they go through
            // Picture rather than one fixed folder.
            check.Picture(file, id + 1, "Cloud Filename", object->Cloud_Filename);
            check.Picture(file, id + 1, "Warp Point Center Filename", object->Warp_Point_Center_Filename);
        }
    }
    const Campaign_File& nebulae_low = c.File(&N::Stellar_Object_Type_Nebulae_Low_Detail_Filename);
    // Both detail levels are walked with one loop, and each set picks its own file.
    for (const auto* types : {&c.Nebula_Types_Low, &c.Nebula_Types_High}) {
        const Campaign_File& file =
            types == &c.Nebula_Types_Low ? nebulae_low : c.File(&N::Stellar_Object_Type_Nebulae_High_Detail_Filename);
        // When both detail levels name one file, the high set is skipped, so each file's clouds
        // are checked once.
        if (types == &c.Nebula_Types_High && file.Path == nebulae_low.Path) continue;
        for (int id = 1; id <= types->Count(); ++id)
            if (const auto* type = types->Get(id)) check.Picture(file, id, "Cloud Filename", type->Cloud_Filename);
    }

    const Campaign_File& sites = c.File(&N::Sites_Filename);
    for (int id = 1; id <= c.Sites.Count(); ++id)
        if (const auto* site = c.Sites.Get(id))
            check.In_Folder(sites, id, "Site Music", site->Site_Music, "Music/", "music");
    const Campaign_File& texts = c.File(&N::Display_Text_Filename);
    // Page p (0-based) is reported under "Page p+1 Bitmap Filename": the first page is field "Page
    // 1 Bitmap Filename". These are the only pictures where "none" means no picture.
    for (int id = 1; id <= c.Texts.Count(); ++id)
        if (const auto* text = c.Texts.Get(id))
            for (std::size_t p = 0; p < text->Pages.size(); ++p)
                check.Picture(texts, id, "Page " + std::to_string(p + 1) + " Bitmap Filename",
                              text->Pages[p].Bitmap_Filename, true);
    // Hull_Lists already leaves out the purchasable hulls when they share the starting hulls'
    // file, so no extra same-path test is needed here.
    for (const auto& [hulls, file] : c.Hull_Lists()) {
        for (int id = 1; id <= hulls.Count(); ++id)
            if (const auto* hull = hulls.Get(id)) {
                check.Picture(file, id, "Portrait Bitmap Filename", hull->Portrait_Bitmap_Filename);
                check.Picture(file, id, "Shield Layout Bitmap Filename", hull->Shield_Layout_Bitmap_Filename);
                check.Picture(file, id, "Side View Portrait Filename", hull->Side_View_Portrait_Filename);
            }
    }
}

}  // namespace vantorex::tools
