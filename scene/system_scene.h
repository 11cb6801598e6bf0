#pragma once
// Everything the game needs to draw a star system, put together once at
// start-up: the models and pictures shared with the simulation (the mesh,
// texture and preset ports to hand the simulation's context), the drawers,
// the device over the display, and, while a system runs, the views the
// display draws and picks through and the loading of the system's graphics
// the display calls.

#include <memory>

#include "scene/display_scene_device.h"
#include "scene/object_drawer.h"
#include "scene/scene_campaign_view.h"
#include "scene/scene_context.h"
#include "scene/scene_mesh_port.h"
#include "scene/scene_object_view.h"
#include "scene/scene_preset_port.h"
#include "scene/scene_texture_port.h"
#include "scene/system_graphics_loader.h"

namespace vantorex {

class TCampaign;
class TDisplay_Object;
class TSpace_Object_List;

class TSystem_Scene {
public:
    // The display outlives the scene. Models are read the way the display's
    // DirectX component finds them.
    TSystem_Scene(TDisplay_Object& display, TSystem_Graphics_Sources sources);
    ~TSystem_Scene();
    TSystem_Scene(const TSystem_Scene&) = delete;
    TSystem_Scene& operator=(const TSystem_Scene&) = delete;

    // The port the simulation's context takes its models from.
    TScene_Mesh_Port& Meshes() { return meshes_; }
    // The port the simulation's context loads nebula and warp pictures by.
    TScene_Texture_Port& Textures() { return textures_; }
    // The presets of the attached campaign, for the simulation's context:
    // its pods show the models the drawing draws.
    TScene_Preset_Port& Presets() { return presets_; }
    TDrawer_Registry& Drawers() { return drawers_; }
    TScene_Context& Context() { return context_; }
    TSystem_Graphics_Loader& Loader() { return loader_; }

    // Shows the system (and the campaign, when one runs) on the display and
    // installs the graphics loading as the display's hook. Either may be
    // replaced by attaching again.
    void Attach(TSpace_Object_List& objects, TCampaign* campaign);
    // The display shows no system and loads nothing through the scene.
    void Detach();

private:
    TDisplay_Object& display_;
    TScene_Mesh_Port meshes_;
    TScene_Texture_Port textures_;
    TScene_Preset_Port presets_;
    TDrawer_Registry drawers_;
    TDisplay_Scene_Device device_;
    TScene_Context context_;
    TSystem_Graphics_Loader loader_;
    std::unique_ptr<TScene_List_View> list_view_;
    std::unique_ptr<TScene_Campaign_View> campaign_view_;
};

}  // namespace vantorex
