// The display object's side of a star system's graphics: the skybox it owns,
// then the drawing layer's hook for what reads the simulation and campaign.

#include "shell/display_object.h"
#include "shell/system_graphics_hook.h"

namespace vantorex {

void TDisplay_Object::Remove_All_Loaded_Graphics() {
    Clear_Skybox_Textures();
    if (system_graphics_) system_graphics_->Remove_All_Loaded_Graphics();
}

void TDisplay_Object::Load_Campaign_Map_Graphics() {
    if (system_graphics_) system_graphics_->Load_Campaign_Map_Graphics();
}

void TDisplay_Object::Load_XFile_Texture_Graphics() {
    if (system_graphics_) system_graphics_->Load_XFile_Texture_Graphics();
}

void TDisplay_Object::Load_Bitmap_Effect_Graphics() {
    if (system_graphics_) system_graphics_->Load_Bitmap_Effect_Graphics();
}

void TDisplay_Object::Load_XFile_Textures(std::uint16_t object_id) {
    if (system_graphics_) system_graphics_->Load_XFile_Textures(object_id);
}

}  // namespace vantorex
