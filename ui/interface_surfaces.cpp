/*
 * Loads the interface bitmaps and the work surface as surface components and points a
 * TInterface_Blits at them. The constructor makes one component per bitmap with AutoStart off, so
 * nothing loads until Start. Start loads each bitmap from the path settings, keyed magenta, and
 * sizes the work surface to 256 x 256. Attach hands over the components rather than their
 * surfaces, and Stop, also run by the destructor, stops them all.
 */
#include "ui/interface_surfaces.h"

#include "foundation/machine_options.h"
#include "foundation/path_settings.h"

namespace vantorex {

namespace {

// System memory is requested when the machine options exist and their Video_Memory_Usage is set;
// with no machine options, it is not requested.
bool System_Memory() { return Machine_Options && Machine_Options->Video_Memory_Usage; }

}  // namespace

std::string Interface_Bitmap_Path(TUI_Bitmap which) {
    // Without path settings every bitmap gets an empty path.
    if (!Path_Settings) return {};
    const TPath_Settings& p = *Path_Settings;
    switch (which) {
        case TUI_Bitmap::Overlay: return p.Control_Win_Bitmap_Path();
        case TUI_Bitmap::Display_Static: return p.Display_Static_Bitmap_Path();
        case TUI_Bitmap::Report_Win: return p.Report_Win_Bitmap_Path();
        case TUI_Bitmap::Buttons_Metal: return p.Buttons_Metal_Bitmap_Path();
        case TUI_Bitmap::Buttons_Metal_Long: return p.Buttons_Metal_Long_Bitmap_Path();
        case TUI_Bitmap::Buttons_Metal_Arrows: return p.Buttons_Arrow_Bitmap_Path();
        case TUI_Bitmap::Buttons_Metal_Icons: return p.Buttons_Big_Icon_Bitmap_Path();
        case TUI_Bitmap::Misc_Backgrounds: return p.Misc_Backgrounds_Bitmap_Path();
        case TUI_Bitmap::Components: return p.Components_Bitmap_Path();
        case TUI_Bitmap::Comp_Inv_Boxes: return p.Component_Boxes_Bitmap_Path();
        case TUI_Bitmap::Fighter_Control: return p.Fighter_Control_Bitmap_Path();
    }
    // Reached only for a value outside the enum.
    return {};
}

const char* Interface_Bitmap_Name(TUI_Bitmap which) {
    static constexpr const char* kNames[kUI_Bitmap_Count] = {
        "f_src_ui_overlay",           "f_srf_display_static",       "f_srf_report_win",
        "f_srf_buttons_metal",        "f_srf_buttons_metal_long",   "f_srf_buttons_metal_arrows",
        "f_srf_buttons_metal_icons",  "f_srf_misc_backgrounds",     "f_srf_components",
        "f_srf_comp_inv_boxes",       "f_srf_fighter_control"};
    // The names follow the enum's order, and which must be one of its eleven values, as the index
    // is not checked.
    return kNames[static_cast<int>(which)];
}

bool Load_Interface_Picture(TWDirectDrawSurface& surface, const std::string& path, TWDirectX* direct_x) {
    surface.UseFile = true;
    surface.Image = path;
    surface.SurfaceDimension = TddSurfaceDimension::sdFromFile;
    surface.SetColorKey(Make_TColor(255, 0, 255));
    surface.MustUseSystemMemory = System_Memory();
    // Without a DirectX component the surface is only configured, and false comes back.
    return direct_x && surface.Start(*direct_x);
}

TInterface_Surfaces::TInterface_Surfaces(TComponent* owner) {
    for (int i = 0; i < kUI_Bitmap_Count; ++i) {
        surfaces_[i] = std::make_unique<TWDirectDrawSurface>(owner);
        surfaces_[i]->Name = Interface_Bitmap_Name(static_cast<TUI_Bitmap>(i));
        surfaces_[i]->AutoStart = false;
    }
    work_ = std::make_unique<TWDirectDrawSurface>(owner);
    work_->AutoStart = false;
}

TInterface_Surfaces::~TInterface_Surfaces() { Stop(); }

int TInterface_Surfaces::Start(TWDirectX& direct_x) {
    // Each bitmap loads on its own, so one failure only raises the count; the work surface's own
    // result is not counted.
    int failed = 0;
    for (int i = 0; i < kUI_Bitmap_Count; ++i)
        if (!Load_Interface_Picture(*surfaces_[i], Interface_Bitmap_Path(static_cast<TUI_Bitmap>(i)), &direct_x))
            ++failed;
    work_->UseFile = false;
    work_->SurfaceDimension = TddSurfaceDimension::sdExact;
    work_->Width = 256;
    work_->Height = 256;
    work_->MustUseSystemMemory = System_Memory();
    work_->Start(direct_x);
    return failed;
}

void TInterface_Surfaces::Stop() {
    for (auto& surface : surfaces_) surface->Stopped();
    work_->Stopped();
}

void TInterface_Surfaces::Attach(TInterface_Blits& blits) const {
    for (int i = 0; i < kUI_Bitmap_Count; ++i)
        blits.Set_Bitmap_Component(static_cast<TUI_Bitmap>(i), surfaces_[i].get());
    blits.Set_Work_Surface_Component(work_.get());
}

}  // namespace vantorex
