/*
 * Loads the panel's picture into a surface the panel owns, takes its size from that surface and
 * centres it on the screen's bottom edge.
 */
#include "screens/map_panel.h"

#include "engine/basic_surface.h"
#include "engine/surface_components.h"
#include "ui/interface_surfaces.h"
#include "ui/screen_query.h"

namespace vantorex {

TMap_Panel::TMap_Panel() = default;
TMap_Panel::~TMap_Panel() = default;

void TMap_Panel::Load(const std::string& path, TWDirectX* direct_x, TComponent* owner_form) {
    Picture = std::make_unique<TWDirectDrawSurface>(owner_form);
    Picture->AutoStart = false;
    Load_Interface_Picture(*Picture, path, direct_x);
    if (const TWDirectDrawBasicSurface* picture = Picture->DDBS()) {
        Width = picture->Width();
        Height = picture->Height();
    }
    // A 1024-wide screen and a 600-wide picture give X = 212, and Y puts the picture's last row on
    // the screen's last row.
    X = (UI_Screen_Width(direct_x) - Width) / 2;
    Y = UI_Screen_Height(direct_x) - Height;
}

}  // namespace vantorex
