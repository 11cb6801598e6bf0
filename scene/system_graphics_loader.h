#pragma once
// Loading a star system's graphics: the old system's pictures let go, the new
// backdrop and light colours, the campaign's AI script, every model's
// textures (the campaign's own images first, then the base images), the
// presets' textures and the effect bitmaps; and later the textures of one
// object joining the running system.
//
// Pictures live in the texture list under group tags so a whole system's can
// be dropped at once: 1 effect bitmaps, 2 model textures, 6 the skybox (7, the
// background stars, stays for the whole run).
//
// A picture that cannot be found or loaded is logged once by name and its
// parts draw without it; loading goes on and nothing stops the display.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/definition_set.h"
#include "shell/system_graphics_hook.h"

namespace vantorex {

class TBitmap_Effect;
class TCampaign;
class TDC_Dlg_Progress;
class TDisplay_Object;
class TScene_Context;
class TSpace_Object_List;
class TTexture_List;
class TXFile_Object;

inline constexpr std::uint8_t kEffect_Texture_Group = 1;
inline constexpr std::uint8_t kModel_Texture_Group = 2;

// Where pictures are looked for, and what the loading reaches outside the
// scene. Empty functions are skipped.
struct TSystem_Graphics_Sources {
    TTexture_List* Textures = nullptr;
    TCampaign* Campaign = nullptr;
    TSpace_Object_List* Objects = nullptr;
    TScene_Context* Context = nullptr;
    // Backdrop, star field and background stars; none in a headless run.
    TDisplay_Object* Display = nullptr;
    TDefinition_Set<TBitmap_Effect>* Effects = nullptr;  // none: the game's own set

    std::function<bool(const std::string& path)> File_Exists;
    std::string Campaign_Images_Folder;
    std::string Images_Folder;
    std::function<std::string(const std::string& bitmap_name)> Effect_Image_Path;
    std::function<std::string(const std::string& file_name)> Campaign_File_Path;
    // The system's light colours (Windows colours: ambient, diffuse, specular).
    std::function<void(std::int32_t ambient, std::int32_t diffuse, std::int32_t specular)> Set_Light_Colors;
    // The campaign's AI script, scaled by the map scaling factor.
    std::function<void(const std::string& path, double scaling)> Load_AI_Script;
    // The progress box while a system loads: a text and a percentage, which
    // only grows from 0 to 100 over the four loading steps.
    std::function<void(const std::string& text, int percent)> Progress;
};

// Shows the loading's progress on the box (its text, then its percentage,
// each percentage a whole frame). The box outlives the function.
std::function<void(const std::string& text, int percent)> Progress_Box_Reporter(TDC_Dlg_Progress& box);

// Why a system's graphics are loaded again, which decides what the progress
// box says meanwhile.
enum class TGraphics_Reload_Reason : std::uint8_t {
    Change_Of_System,  // "Loading Map..." stays, the bar runs from 70 to 100
    New_Campaign,      // "Setting Up Player Ship..." stays, from 98 to 100
    Loaded_Game,       // "Clearing Space..." 60, "Loading Map Graphics..." 70,
                       // "Loading Texture Graphics..." 75, "Loading Bitmap Effects..." 80
};

// The loader's own steps (leaving 0, the backdrop 10, textures 30 .. 80,
// effects 80 .. 100) told on the box in the game's words for `reason`; the
// steps in between still draw frames through a long load.
std::function<void(const std::string& text, int percent)> Reload_Progress_Reporter(
    TGraphics_Reload_Reason reason, std::function<void(const std::string& text, int percent)> box);

// The sources of the running game: folders and paths from the path settings,
// files from the disc.
TSystem_Graphics_Sources Game_Graphics_Sources();

class TSystem_Graphics_Loader : public TSystem_Graphics_Hook {
public:
    explicit TSystem_Graphics_Loader(TSystem_Graphics_Sources sources) : sources_(std::move(sources)) {}
    TSystem_Graphics_Sources& Sources() { return sources_; }

    void Remove_All_Loaded_Graphics() override;
    void Load_Campaign_Map_Graphics() override;
    void Load_XFile_Texture_Graphics() override;
    void Load_Bitmap_Effect_Graphics() override;
    void Load_XFile_Textures(std::uint16_t object_id) override;
    void Load_XFile_Textures(const TXFile_Object& object);

    // The picture's path: the campaign's images folder when the file is
    // there, else the base images folder when it is there; empty for none.
    std::string Texture_Path(const std::string& name) const;

private:
    // Loads each name (one log line for each one missing) and gives each
    // object its textures' surfaces.
    // With `presets`, the presets get their textures too and the progress
    // runs from 40 to 80 over the names.
    void Load_Names(const std::vector<std::string>& names, const std::vector<std::uint8_t>& flags,
                    const std::vector<const TXFile_Object*>& objects, bool presets);
    void Apply_Model_Textures(const TXFile_Object& object);
    void Report_Progress(const std::string& text, int percent) const;

    TSystem_Graphics_Sources sources_;
    // Surface by normalised picture name, for the textures loaded since the
    // last removal.
    std::map<std::string, int> surfaces_;
    int Surface_Of(const std::string& name) const;
};

}  // namespace vantorex
