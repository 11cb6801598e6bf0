// The display object's state: construction with the interface surfaces, the
// camera block of saved games, the render-state cache and the device's first
// states, and the surface report of the debug log.

#include "shell/display_object.h"

#include <cmath>
#include <cstdio>

#include "engine/direct_x.h"
#include "foundation/d3d_math.h"
#include "foundation/debug_log.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/value_stream.h"
#include "shell/space_object_view.h"

namespace vantorex {

// Empty until the game's start-up makes the display object; the surfaces and the cache live as
// long as it does.
std::unique_ptr<TDisplay_Object> Display_Object;

namespace {

// Falls back to a default-constructed options object, kept for the whole run, while the global
// Machine_Options is empty.
const TMachine_Options& Options() {
    static const TMachine_Options defaults;
    return Machine_Options ? *Machine_Options : defaults;
}

// Without path settings the bare file name is used, so the picture is looked for wherever the
// surface component resolves plain names.
std::string UI_Path(std::string_view folder, std::string_view name) {
    if (!Path_Settings) return std::string(name);
    return Path_Settings->Resolve_Path(folder, name);
}

const char* Yes_No(bool value) { return value ? "TRUE" : "FALSE"; }

// Any value outside the four cases gives empty text in the report.
const char* Dimension_Text(TddSurfaceDimension dimension) {
    switch (dimension) {
        case TddSurfaceDimension::sdFromFile: return "FromFile";
        case TddSurfaceDimension::sdFromScreen: return "FromScreen";
        case TddSurfaceDimension::sdExact: return "Exact";
        case TddSurfaceDimension::sdFromWindow: return "FromWindow";
    }
    return "";
}

// A dollar sign and eight upper-case hex digits, e.g. 0x1007 gives "$00001007"; the 16-byte buffer
// holds those nine characters and the terminator.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "$%.8X", value);
    return text;
}

}  // namespace

// The render-state sink is set up first, so cache calls made while the surfaces are built already
// reach the device. The object becomes the controls' interface only after its pictures exist.
TDisplay_Object::TDisplay_Object(TWDirectX& direct_x, TComponent* owner, TTexture_List* textures)
    : TInterface_Blits(&direct_x), DirectX(&direct_x), Billboard_Matrix(IdentityMatrix), textures_(textures) {
    Render_State_Sink = [this](D3DRENDERSTATETYPE state, std::uint32_t value) {
        // With no device yet, a state is dropped here, but the cache has already recorded it.
        if (platform::Render_Device* device = DirectX->D3DDevice()) device->Set_Render_State(state, value);
    };
    // The backdrop and grid buffers get their fixed sizes once; the build routines fill them in
    // place.
    Background_Star_Sprites.resize(kBackground_Star_Count);
    Star_Field_Points.resize(kStar_Field_Point_Count);
    Grid_Lines.resize(kGrid_Vertex_Room);
    owner_ = owner;
    Create_UI_Surfaces(owner);
    // The controls draw their pictures through the display object.
    Interface_Blits = this;
}

TDisplay_Object::~TDisplay_Object() {
    // The global is cleared only if it still points here, so a newer interface installed meanwhile
    // is kept.
    if (Interface_Blits == this) Interface_Blits = nullptr;
    // Every bitmap slot and the work-surface slot let go of their surfaces before any surface is
    // stopped or freed.
    for (int i = 0; i < kUI_Bitmap_Count; ++i) Set_Bitmap_Component(static_cast<TUI_Bitmap>(i), nullptr);
    Set_Work_Surface_Component(nullptr);
    // The overlay and the two portraits are not in Free_UI_Surfaces's list, so they are stopped
    // and released here.
    if (f_src_ui_overlay) f_src_ui_overlay->Stopped();
    f_src_ui_overlay.reset();
    for (auto& portrait : Readout_Portrait_Surface) {
        if (portrait) portrait->Stopped();
        portrait.reset();
    }
    Free_UI_Surfaces();
}

void TDisplay_Object::Create_UI_Surfaces(TComponent* owner) {
    // The option's value is passed to every surface's MustUseSystemMemory.
    const bool system_memory = Options().Video_Memory_Usage;
    const struct {
        std::unique_ptr<TWDirectDrawSurface>* field;
        const char* name;
        std::string_view folder;
        const char* file;
    } table[] = {
        {&f_src_ui_overlay, "f_src_ui_overlay", TPath_Settings::UI_Images_Folder_Name, "ControlWin.bmp"},
        {&f_srf_display_static, "f_srf_display_static", TPath_Settings::UI_Images_Folder_Name, "DisplayStatic.bmp"},
        {&f_srf_report_win, "f_srf_report_win", TPath_Settings::UI_Images_Folder_Name, "ReportWin.bmp"},
        {&f_srf_buttons_metal, "f_srf_buttons_metal", TPath_Settings::UI_Images_Folder_Name, "ButtonsMetal.bmp"},
        {&f_srf_buttons_metal_long, "f_srf_buttons_metal_long", TPath_Settings::UI_Images_Folder_Name,
         "ButtonsMetalLong.bmp"},
        {&f_srf_buttons_metal_arrows, "f_srf_buttons_metal_arrows", TPath_Settings::UI_Images_Folder_Name,
         "ButtonsArrow.bmp"},
        {&f_srf_buttons_metal_icons, "f_srf_buttons_metal_icons", TPath_Settings::UI_Images_Folder_Name,
         "ButtonsBigIcon.bmp"},
        {&f_srf_misc_backgrounds, "f_srf_misc_backgrounds", TPath_Settings::UI_Images_Folder_Name,
         "MiscBackgrounds.bmp"},
        {&f_srf_components, "f_srf_components", TPath_Settings::Component_Images_Folder_Name, "Components.bmp"},
        {&f_srf_comp_inv_boxes, "f_srf_comp_inv_boxes", TPath_Settings::UI_Images_Folder_Name, "ComponentBoxes.bmp"},
        {&f_srf_fighter_control, "f_srf_fighter_control", TPath_Settings::UI_Images_Folder_Name,
         "FighterControl.bmp"},
    };
    // Each table entry makes one picture surface, loaded from its file at its natural size, then
    // moved into the member the entry points at.
    for (const auto& entry : table) {
        auto surface = std::make_unique<TWDirectDrawSurface>(owner);
        surface->AutoStart = false;  // started here, not by the component's pass
        surface->UseFile = true;
        surface->Image = UI_Path(entry.folder, entry.file);
        surface->SurfaceDimension = TddSurfaceDimension::sdFromFile;
        // Magenta (255, 0, 255) is the transparent colour of every interface picture.
        surface->SetColorKey(Make_TColor(255, 0, 255));
        surface->Name = entry.name;
        surface->MustUseSystemMemory = system_memory;
        // A picture that cannot be loaded leaves its surface inactive; the
        // surface component has logged why.
        if (DirectX->Active()) surface->Start(*DirectX);
        // The report is written whether or not the surface started, so a failed load shows as
        // Active FALSE in the debug log.
        Log_Surface_Report(*surface);
        *entry.field = std::move(surface);
    }
    // The work and compass surfaces are blank, exact-sized surfaces with no file or colour key:
    // 256 x 256 and 150 x 40.
    Work_Surface = std::make_unique<TWDirectDrawSurface>(owner);
    Work_Surface->AutoStart = false;
    Work_Surface->UseFile = false;
    Work_Surface->SurfaceDimension = TddSurfaceDimension::sdExact;
    Work_Surface->Width = 256;
    Work_Surface->Height = 256;
    Work_Surface->MustUseSystemMemory = system_memory;
    if (DirectX->Active()) Work_Surface->Start(*DirectX);
    Compass_Surface = std::make_unique<TWDirectDrawSurface>(owner);
    Compass_Surface->AutoStart = false;
    Compass_Surface->UseFile = false;
    Compass_Surface->SurfaceDimension = TddSurfaceDimension::sdExact;
    Compass_Surface->Width = 150;
    Compass_Surface->Height = 40;
    Compass_Surface->MustUseSystemMemory = system_memory;
    if (DirectX->Active()) Compass_Surface->Start(*DirectX);
    // The bitmap slots are filled only after every picture exists; an entry whose surface did not
    // start is still registered.
    Set_Bitmap_Component(TUI_Bitmap::Overlay, f_src_ui_overlay.get());
    Set_Bitmap_Component(TUI_Bitmap::Display_Static, f_srf_display_static.get());
    Set_Bitmap_Component(TUI_Bitmap::Report_Win, f_srf_report_win.get());
    Set_Bitmap_Component(TUI_Bitmap::Buttons_Metal, f_srf_buttons_metal.get());
    Set_Bitmap_Component(TUI_Bitmap::Buttons_Metal_Long, f_srf_buttons_metal_long.get());
    Set_Bitmap_Component(TUI_Bitmap::Buttons_Metal_Arrows, f_srf_buttons_metal_arrows.get());
    Set_Bitmap_Component(TUI_Bitmap::Buttons_Metal_Icons, f_srf_buttons_metal_icons.get());
    Set_Bitmap_Component(TUI_Bitmap::Misc_Backgrounds, f_srf_misc_backgrounds.get());
    Set_Bitmap_Component(TUI_Bitmap::Components, f_srf_components.get());
    Set_Bitmap_Component(TUI_Bitmap::Comp_Inv_Boxes, f_srf_comp_inv_boxes.get());
    Set_Bitmap_Component(TUI_Bitmap::Fighter_Control, f_srf_fighter_control.get());
    Set_Work_Surface_Component(Work_Surface.get());
}

// The overlay and portraits are left to the destructor.
void TDisplay_Object::Free_UI_Surfaces() {
    std::unique_ptr<TWDirectDrawSurface>* all[] = {
        &f_srf_display_static,     &f_srf_report_win,       &f_srf_buttons_metal,  &f_srf_buttons_metal_long,
        &f_srf_buttons_metal_arrows, &f_srf_buttons_metal_icons, &f_srf_misc_backgrounds, &f_srf_components,
        &f_srf_comp_inv_boxes,     &f_srf_fighter_control,  &Work_Surface,           &Compass_Surface};
    // All surfaces are stopped before any is destroyed; empty members are skipped.
    for (auto* surface : all)
        if (*surface) (*surface)->Stopped();
    for (auto* surface : all) surface->reset();
}

void TDisplay_Object::Log_Surface_Report(const TWDirectDrawSurface& surface) const {
    // Pads the label with spaces to 25 columns: "Name:" gains 20 spaces, and a longer label such
    // as "IgnoreDuplicateTextures:" stays as it is.
    const auto line = [](std::string label, const std::string& value) {
        label.resize(std::max<std::size_t>(label.size(), 25), ' ');
        Write_Debug_Log(Debug_Section_Display_Object, label + value);
    };
    Write_Debug_Log(Debug_Section_Display_Object, "-----------------------------------");
    // When the basic surface exists, sizes and bits come from it (what was actually made);
    // otherwise the component's configured fields are shown.
    const TWDirectDrawBasicSurface* basic = surface.DDBS();
    line("Name:", surface.Name);
    line("Active:", Yes_No(surface.Active()));
    line("Width:", std::to_string(basic ? basic->Width() : surface.Width));
    line("Height:", std::to_string(basic ? basic->Height() : surface.Height));
    line("Bits:", std::to_string(basic ? basic->Bits() : surface.Bits));
    line("Image:", surface.Image);
    line("UseFile:", Yes_No(surface.UseFile));
    line("SurfaceDimension:", Dimension_Text(surface.SurfaceDimension));
    line("MustUseSystemMemory:", Yes_No(surface.MustUseSystemMemory));
    line("MustUseVideoMemory:", Yes_No(surface.MustUseVideoMemory));
    line("ColorKey:", std::to_string(surface.ColorKey()));
    line("AutoStart:", Yes_No(surface.AutoStart));
    line("IgnoreDuplicateTextures:", Yes_No(surface.IgnoreDuplicateTextures));
    Write_Debug_Log(Debug_Section_Display_Object, "DDBS ------");
    if (basic) {
        line("DimensionAsText:",
             std::to_string(basic->Width()) + " x " + std::to_string(basic->Height()) + " x " +
                 std::to_string(basic->Bits()));
        line("MaskAsText:", Hex(basic->RedMask()) + " " + Hex(basic->GreenMask()) + " " + Hex(basic->BlueMask()) +
                                " " + Hex(basic->AlphaMask()));
        line("HasAlpha:", Yes_No(basic->HasAlpha()));
        line("RedMask:", Hex(basic->RedMask()));
        line("GreenMask:", Hex(basic->GreenMask()));
        line("BlueMask:", Hex(basic->BlueMask()));
        line("AlphaMask:", Hex(basic->AlphaMask()));
        Write_Debug_Log(Debug_Section_Display_Object, "SurfaceDesc ------");
        // These two values are written as fixed text, not read from the surface.
        line("dwSize:", "124");
        line("dwFlags:", Hex(0x1007));  // caps, height, width, pixel format
        line("dwHeight:", std::to_string(basic->Height()));
        line("dwWidth:", std::to_string(basic->Width()));
    }
}

// ---- Map size

std::int32_t TDisplay_Object::Map_Width() const { return campaign_ ? campaign_->Map_Width() : kDefault_Map_Size; }
// Without a campaign each size falls back to the defaults, and the square counts are computed by
// dividing the default map size by the default square size.
std::int32_t TDisplay_Object::Map_Height() const { return campaign_ ? campaign_->Map_Height() : kDefault_Map_Size; }
std::int32_t TDisplay_Object::Map_Square_Size() const {
    return campaign_ ? campaign_->Map_Square_Size() : kDefault_Map_Square_Size;
}
std::int32_t TDisplay_Object::Squares_Across() const {
    return campaign_ ? campaign_->Squares_Across() : kDefault_Map_Size / kDefault_Map_Square_Size;
}
std::int32_t TDisplay_Object::Squares_Down() const {
    return campaign_ ? campaign_->Squares_Down() : kDefault_Map_Size / kDefault_Map_Square_Size;
}

// ---- Camera

void TDisplay_Object::Set_Camera_Zoom(float zoom) {
    // A NaN is ignored. Anything below the minimum, zero or negative included, is raised to
    // kMinimum_Camera_Zoom: -3 becomes 0.01.
    if (std::isnan(zoom)) return;
    camera_zoom_ = std::max(zoom, kMinimum_Camera_Zoom);
}

TCamera_Record TDisplay_Object::Camera_State() const {
    TCamera_Record record;
    // Order of the camera array: height, pan X, pan Y, tilt, zoom; Load_Camera_State reads the
    // same indices back.
    record.Camera = {Camera_Height, Camera_Pan_X, Camera_Pan_Y, Camera_Tilt, camera_zoom_};
    record.Followed_Object_ID = Camera_Object;
    record.Camera_Mode = Camera_Mode;
    record.Following = Camera_Follow;
    return record;
}

bool TDisplay_Object::Save_Camera_State(TValue_Writer& stream) const {
    Write_Camera_Record(stream, Camera_State());
    // Always reports success; the writer's own state is not checked here.
    return true;
}

bool TDisplay_Object::Load_Camera_State(TValue_Reader& stream) {
    // The whole block is read before any of it is used.
    const TCamera_Record record = Read_Camera_Record(stream);
    Camera_Height = static_cast<float>(record.Camera[0]);
    Camera_Pan_X = static_cast<float>(record.Camera[1]);
    Camera_Pan_Y = static_cast<float>(record.Camera[2]);
    Camera_Tilt = static_cast<float>(record.Camera[3]);
    // The zoom goes through the setter, so a saved NaN or too-small value is ignored or raised to
    // the minimum.
    Set_Camera_Zoom(static_cast<float>(record.Camera[4]));
    Camera_Object = record.Followed_Object_ID;
    Camera_Mode = record.Camera_Mode;
    Camera_Follow = true;  // the saved follow flag is not used: the camera always follows after a load
    // Always reports success.
    return true;
}

// ---- Render-state cache

void TDisplay_Object::Send(D3DRENDERSTATETYPE state, std::uint32_t value) {
    // With the sink emptied, changes are still recorded in the cache but reach nothing.
    if (Render_State_Sink) Render_State_Sink(state, value);
}

bool TDisplay_Object::Alpha_Test_Available() const { return DirectX->AlphaCompare(); }

namespace {
// The cached setter: send only a changed value.
template <typename T, typename Send>
void Cached(T& field, T value, const Send& send) {
    // Skips the send when the cached value already matches. Otherwise the cache is updated before
    // the send, so it records the value even when the sink drops it.
    if (field == value) return;
    field = value;
    send();
}
}  // namespace

void TDisplay_Object::Set_ZWrite_Enable(bool value) {
    Cached(cache_.ZWrite_Enable, value, [&] { Send(D3DRENDERSTATE_ZWRITEENABLE, value); });
}
void TDisplay_Object::Set_Texture_Perspective(bool value) {
    Cached(cache_.Texture_Perspective, value, [&] { Send(D3DRENDERSTATE_TEXTUREPERSPECTIVE, value); });
}
void TDisplay_Object::Set_Alpha_Test_Enable(bool value) {
    // The requested value is masked by the device's alpha-compare ability before the cache
    // comparison, so on such a device a request for true is a no-op when the cache already holds
    // false.
    value = value && Alpha_Test_Available();
    Cached(cache_.Alpha_Test_Enable, value, [&] { Send(D3DRENDERSTATE_ALPHATESTENABLE, value); });
}
void TDisplay_Object::Set_Alpha_Ref(std::uint32_t value) {
    Cached(cache_.Alpha_Ref, value, [&] { Send(D3DRENDERSTATE_ALPHAREF, value); });
}
void TDisplay_Object::Set_Alpha_Func(std::uint32_t value) {
    Cached(cache_.Alpha_Func, value, [&] { Send(D3DRENDERSTATE_ALPHAFUNC, value); });
}
void TDisplay_Object::Set_Alpha_Blend_Enable(bool value) {
    Cached(cache_.Alpha_Blend_Enable, value, [&] { Send(D3DRENDERSTATE_ALPHABLENDENABLE, value); });
}
void TDisplay_Object::Set_Src_Blend(std::uint32_t value) {
    Cached(cache_.Src_Blend, value, [&] { Send(D3DRENDERSTATE_SRCBLEND, value); });
}
void TDisplay_Object::Set_Dest_Blend(std::uint32_t value) {
    Cached(cache_.Dest_Blend, value, [&] { Send(D3DRENDERSTATE_DESTBLEND, value); });
}
void TDisplay_Object::Set_Lighting(bool value) {
    Cached(cache_.Lighting, value, [&] { Send(D3DRENDERSTATE_LIGHTING, value); });
}
void TDisplay_Object::Set_Ambient(D3DCOLOR value) {
    Cached(cache_.Ambient, value, [&] { Send(D3DRENDERSTATE_AMBIENT, value); });
}

void TDisplay_Object::Force_ZWrite_Enable(bool value) {
    // The Force_ versions always send and overwrite the cache. They are for times when the
    // device's state is unknown and the cache cannot be trusted to skip anything.
    cache_.ZWrite_Enable = value;
    Send(D3DRENDERSTATE_ZWRITEENABLE, value);
}
void TDisplay_Object::Force_Texture_Perspective(bool value) {
    cache_.Texture_Perspective = value;
    Send(D3DRENDERSTATE_TEXTUREPERSPECTIVE, value);
}
void TDisplay_Object::Force_Alpha_Test_Enable(bool value) {
    value = value && Alpha_Test_Available();
    cache_.Alpha_Test_Enable = value;
    Send(D3DRENDERSTATE_ALPHATESTENABLE, value);
}
void TDisplay_Object::Force_Alpha_Blend_Enable(bool value) {
    cache_.Alpha_Blend_Enable = value;
    Send(D3DRENDERSTATE_ALPHABLENDENABLE, value);
}
void TDisplay_Object::Force_Lighting(bool value) {
    cache_.Lighting = value;
    Send(D3DRENDERSTATE_LIGHTING, value);
}
void TDisplay_Object::Force_Ambient(D3DCOLOR value) {
    cache_.Ambient = value;
    Send(D3DRENDERSTATE_AMBIENT, value);
}

D3DCOLOR TDisplay_Object::Render_Ambient_Color() const {
    D3DCOLOR colour;
    if (campaign_) {
        // The campaign's level is taken as a percentage: a level of 25 gives 0.25 on each channel,
        // a mid-dark grey.
        const float level = static_cast<float>(campaign_->Ambient_Light_Level()) / 100.0f;
        colour = D3DRGB(level, level, level);
    } else {
        colour = D3DRGB(0.05f, 0.05f, 0.05f);
    }
    // Both branches pass through the machine options' brightness before use.
    return Options().Apply_Brightness(colour);
}

// Cached: sends only when the computed colour differs from the cache.
void TDisplay_Object::SetRender_Ambient() { Set_Ambient(Render_Ambient_Color()); }
void TDisplay_Object::Force_Render_Ambient() { Force_Ambient(Render_Ambient_Color()); }

// Forces every cached state to a known value, so the cache and the device agree from here on.
void TDisplay_Object::Reset_Render_States() {
    Force_ZWrite_Enable(true);
    Force_Texture_Perspective(true);
    Force_Alpha_Test_Enable(false);
    Force_Alpha_Blend_Enable(false);
    Force_Lighting(true);
    Force_Render_Ambient();
    // The cache must describe the device: the blend factors and the alpha
    // reference and function go out too, so a first Set_* of the value the
    // cache started with is never skipped while the device holds another.
    cache_.Src_Blend = D3DBLEND_ONE;
    Send(D3DRENDERSTATE_SRCBLEND, cache_.Src_Blend);
    cache_.Dest_Blend = D3DBLEND_ONE;
    Send(D3DRENDERSTATE_DESTBLEND, cache_.Dest_Blend);
    cache_.Alpha_Ref = 0;
    Send(D3DRENDERSTATE_ALPHAREF, cache_.Alpha_Ref);
    cache_.Alpha_Func = D3DCMP_ALWAYS;
    Send(D3DRENDERSTATE_ALPHAFUNC, cache_.Alpha_Func);
}

void TDisplay_Object::Restore_Default_Render_States() {
    // Resets only the on/off states through the cache; blend factors, alpha reference and
    // function, and ambient keep their current values.
    Set_Lighting(true);
    Set_ZWrite_Enable(true);
    Set_Texture_Perspective(true);
    Set_Alpha_Test_Enable(false);
    Set_Alpha_Blend_Enable(false);
}

void TDisplay_Object::App_InitDeviceObjects() {
    // States the cache does not keep are sent straight to the device; with no device they are all
    // skipped.
    if (platform::Render_Device* device = DirectX->D3DDevice()) {
        // This zero ambient is overwritten at once, because Reset_Render_States forces the
        // campaign's ambient colour through the cache.
        device->Set_Render_State(D3DRENDERSTATE_AMBIENT, 0);
        device->Set_Texture_Stage_State(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->Set_Texture_Stage_State(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->Set_Texture_Stage_State(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->Set_Texture_Stage_State(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
        device->Set_Texture_Stage_State(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
        device->Set_Render_State(D3DRENDERSTATE_DITHERENABLE, 1);
        device->Set_Render_State(D3DRENDERSTATE_SPECULARENABLE, 0);
        device->Set_Render_State(D3DRENDERSTATE_ZENABLE, 1);
        device->Set_Render_State(D3DRENDERSTATE_NORMALIZENORMALS, 1);
        device->Set_Render_State(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
        device->Set_Render_State(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
        device->Set_Render_State(D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID);
    }
    // Runs even without a device, so the cache is reset to its starting values while the sink
    // drops the sends.
    Reset_Render_States();
}

D3DMATRIX TDisplay_Object::Device_Transform(D3DTRANSFORMSTATETYPE kind) const {
    // Stays the identity when there is no device.
    D3DMATRIX matrix = IdentityMatrix;
    if (platform::Render_Device* device = DirectX->D3DDevice()) device->Get_Transform(kind, matrix);
    return matrix;
}

}  // namespace vantorex
