/*
 * Builds the scene that sits between the display and a running star system, and links its parts at
 * construction. The constructor points the shared context at the device and mesh port, and gives
 * the loader that context, the display and a texture list. `Attach` then installs the object and
 * campaign views and the loader as the display's hooks. `Detach` takes them away again and clears
 * every pointer to the system's objects and campaign.
 */
#include "scene/system_scene.h"

#include "shell/display_object.h"

namespace vantorex {

TSystem_Scene::TSystem_Scene(TDisplay_Object& display, TSystem_Graphics_Sources sources)
    : display_(display),
      meshes_(Display_Mesh_Reader(*display.DirectX)),
      textures_(display.Texture_List()),
      device_(display),
      loader_(std::move(sources)) {
    Register_Standard_Drawers(drawers_);
    context_.Device = &device_;
    context_.Meshes = &meshes_;
    TSystem_Graphics_Sources& s = loader_.Sources();
    s.Context = &context_;
    s.Display = &display_;
    // Falls back to the display's texture list when the sources supplied none. The texture port is
    // then given the same list so both load into one place.
    if (!s.Textures) s.Textures = display_.Texture_List();
    textures_.Set_Textures(s.Textures);
}

TSystem_Scene::~TSystem_Scene() { Detach(); }

void TSystem_Scene::Attach(TSpace_Object_List& objects, TCampaign* campaign) {
    // Detaching first means a second attach replaces the views instead of leaving the display
    // pointing at destroyed ones.
    Detach();
    context_.Objects = &objects;
    context_.Campaign = campaign;
    presets_.Set_Campaign(campaign);
    list_view_ = std::make_unique<TScene_List_View>(objects, drawers_, context_);
    if (campaign) campaign_view_ = std::make_unique<TScene_Campaign_View>(*campaign);
    TSystem_Graphics_Sources& s = loader_.Sources();
    s.Objects = &objects;
    s.Campaign = campaign;
    display_.Set_Space_Objects(list_view_.get());
    display_.Set_Campaign(campaign_view_.get());
    display_.Set_System_Graphics(&loader_);
}

void TSystem_Scene::Detach() {
    // Each display hook is cleared only while it still points at this scene's view or loader, so
    // one installed by someone else is left alone. This happens before the views are destroyed, so
    // the display is never left holding a freed view.
    if (display_.Space_Objects() == list_view_.get()) display_.Set_Space_Objects(nullptr);
    if (campaign_view_ && display_.Campaign() == campaign_view_.get()) display_.Set_Campaign(nullptr);
    if (display_.System_Graphics() == &loader_) display_.Set_System_Graphics(nullptr);
    list_view_.reset();
    campaign_view_.reset();
    context_.Objects = nullptr;
    context_.Campaign = nullptr;
    presets_.Set_Campaign(nullptr);
    TSystem_Graphics_Sources& s = loader_.Sources();
    s.Objects = nullptr;
    s.Campaign = nullptr;
}

}  // namespace vantorex
