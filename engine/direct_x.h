#pragma once
// The DirectX component: the one object per main window that owns the
// platform's display, 3D, input and sound objects. It lists the display
// drivers, modes, 3D devices and depth-buffer formats and keeps the user's
// choice of each, writes its own log ("Log.log"), turns platform failures
// into error texts, makes and lists every surface, and starts and stops the
// wrapper components on its owner.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/basic_surface.h"
#include "engine/component.h"
#include "engine/image_files.h"
#include "engine/surface_kinds.h"
#include "engine/surface_list.h"
#include "foundation/d3d_types.h"
#include "platform/d3d_device_types.h"
#include "platform/platform.h"

namespace vantorex {

enum class TdxLogging { dxlogNone, dxlogError, dxlogAll };
enum class TdxCoopLevel { dxclAlwaysExclusive, dxclNeverExclusive, dxclAuto };
enum class TdxVideoMode { dxvmOnlyWindowed, dxvmOnlyFullScreen, dxvmAuto };

// Kinds of platform result for error texts.
inline constexpr int kDX_Kind_None = 0;
inline constexpr int kDX_Kind_DirectDraw = 1;
inline constexpr int kDX_Kind_DirectSound = 2;
inline constexpr int kDX_Kind_DirectInput = 3;
inline constexpr int kDX_Kind_Direct3D = 4;

struct TDriverInfo {
    int Driver = 0;         // the platform's driver number
    bool Primary = false;   // the screen's own display
    std::string Description;
    std::string Name;
};

struct TVideoModeInfo {
    std::uint8_t Windowed = 0;  // 1 for the desktop entry
    int Width = 0;
    int Height = 0;
    int Bits = 0;
};

struct Td3dDeviceInfo {
    int Device = 0;  // the platform's device number
    // Owned copies of the platform's texts.
    std::string Description;
    std::string Name;
    platform::Device_3D Caps;
    std::uint8_t Hardware = 0;
};

using TZBufferInfo = platform::Z_Buffer_Format;

class TWDirectX;
using TSomeEvent = std::function<void(TWDirectX& sender)>;
// The application's idle event: Done set to false asks for another call at once.
using TIdleEvent = std::function<void(TWDirectX& sender, bool& done)>;
using TAcceptDriverEvent = std::function<void(TWDirectX& sender, const TDriverInfo& driver, bool& accept)>;
using TAcceptVideoModeEvent = std::function<void(TWDirectX& sender, const TVideoModeInfo& mode, bool& accept)>;
using TAcceptD3DDeviceEvent = std::function<void(TWDirectX& sender, const Td3dDeviceInfo& device, bool& accept)>;
using TAcceptZBufferEvent = std::function<void(TWDirectX& sender, const TZBufferInfo& format, bool& accept)>;

// The game's own mode rule: a mode below 9 bits, 1024 pixels wide or 768
// high is refused.
void Game_Accept_Video_Mode(TWDirectX& sender, const TVideoModeInfo& mode, bool& accept);

class TWDirectX : public TComponent {
public:
    // A second component on one owner shows "Creating TWDirectX" and raises;
    // the owner keeps the first.
    TWDirectX(TComponent* owner, platform::Platform& platform);
    ~TWDirectX() override;

    // Enumerates everything (drivers, then through driver 0 the devices,
    // depth formats and modes).
    void Loaded();

    // ---- Properties
    bool AutoStart = false;
    bool DisableDirectDraw = false;
    bool DisableDirectSound = true;
    bool DisableDirect3D = true;
    bool DisableDirectInput = true;
    bool ExceptionIgnore = false;
    // The log file's name, and the folder it is written to (the user's data
    // folder in the game; empty for the current folder).
    std::string LogFile = "Log.log";
    std::string LogFolder;
    TdxLogging LogType = TdxLogging::dxlogNone;
    bool AlwaysStopOnDeActivating = true;
    std::string PathImages = "images\\";
    std::string AltImagePath = "images\\";
    std::string Path3DxFiles = "xfiles\\";
    std::string AltPath3DxFiles = "xfiles\\";
    std::string PathWaves = "waves\\";
    // The executable's full name: its folder is the last place media files
    // are looked for.
    std::string ExecutableName;
    TdxCoopLevel dxCoopLevel = TdxCoopLevel::dxclAuto;
    TdxVideoMode dxVideoMode = TdxVideoMode::dxvmAuto;
    float vpMinZ = 0.0f;
    float vpMaxZ = 1.0f;
    bool UseZBuffer = false;
    bool UsingAntiAliasing = false;
    // Client size of the window the component makes when it has no
    // OutputControl, and its caption.
    int OutputWidth = 1024;
    int OutputHeight = 768;
    std::string OutputCaption = "Vantorex";
    // The window made for the output is not shown (benchmarks).
    bool OutputHidden = false;
    // The window that receives the picture (the main form); when unset at
    // start, the component makes one of OutputWidth x OutputHeight and
    // keeps it until it is destroyed.
    platform::Game_Window* OutputControl = nullptr;
    // How media files are found and read.
    Media_Files Files = Plain_Media_Files();

    TSomeEvent OnActivating, OnDeActivating, OnException, OnBeforeStart, OnAfterStart, OnAfterStop;
    TIdleEvent OnIdle;
    TAcceptDriverEvent OnAcceptDriver;
    TAcceptVideoModeEvent OnAcceptVideoMode;
    TAcceptD3DDeviceEvent OnAcceptD3DDevice;
    TAcceptZBufferEvent OnAcceptZBuffer;
    TSomeEvent OnUpdateDriver, OnUpdateVideoMode, OnUpdateD3DDevice, OnUpdateZBuffer;

    int Backsurfaces() const { return backsurfaces_; }
    // Values outside 0..3 are ignored.
    void SetBacksurfaces(int count);
    TColor ColorKey() const { return color_key_; }
    // Applied to the primary surface at once while started.
    void SetColorKey(TColor color);

    bool Active() const { return active_; }
    bool HasFocus() const { return has_focus_; }
    int Stage() const { return stage_; }
    // Active when the application last lost the focus.
    bool ActiveAtDeactivation() const { return active_at_deactivation_; }
    const std::string& LastError() const { return last_error_; }
    platform::Platform& Platform() { return platform_; }

    // ---- Log and errors
    // Appends "<date> <time> <text>" to the log file.
    void WriteLog(const std::string& text);
    // Writes the line only at dxlogAll.
    void Log_All(const std::string& text);
    // step + carriage return + the platform's result text (none for kind 0).
    static std::string FormatDXError(int kind, const std::string& step, const std::string& result);
    // Logs the error, stops the component (unless ExceptionIgnore), keeps it
    // as LastError and raises it.
    [[noreturn]] void RaiseDXError(int kind, const std::string& step, const std::string& result);

    // ---- Enumeration
    void GetDrivers();
    void GetCOM();
    void GetVideoModes();
    void GetD3DDevices();
    void GetZBuffers(int device);

    void SelectDriver(int index);
    void SelectVideoMode(int index);
    void SelectD3DDevice(int index);
    void SelectZBuffer(int index);

    int DriverCount() const { return static_cast<int>(drivers_.size()); }
    int VideoModeCount() const { return static_cast<int>(video_modes_.size()); }
    int D3DDeviceCount() const { return static_cast<int>(devices_.size()); }
    int ZBufferCount() const { return static_cast<int>(z_buffers_.size()); }
    int SelectedDriver() const { return selected_driver_; }
    int SelectedVideoMode() const { return selected_video_mode_; }
    int SelectedD3DDevice() const { return selected_device_; }
    int SelectedZBuffer() const { return selected_z_buffer_; }
    int LastFullScreenMode() const { return last_full_screen_mode_; }
    std::optional<TDriverInfo> GetDriver() const;
    std::optional<TVideoModeInfo> GetVideoMode() const;
    std::optional<Td3dDeviceInfo> GetD3DDevice() const;
    std::optional<TZBufferInfo> GetZBuffer() const;

    std::string GetDriverText(int index) const;
    std::string GetVideoModeText(int index) const;
    std::string GetD3DDeviceText(int index) const;
    std::string GetZBufferText(int index) const;
    // Every entry's text, as the settings forms list them.
    std::vector<std::string> DriverTexts() const;
    std::vector<std::string> VideoModeTexts() const;
    std::vector<std::string> D3DDeviceTexts() const;
    std::vector<std::string> ZBufferTexts() const;
    // The 3D devices' names alone (the settings form lists them so).
    std::vector<std::string> D3DDeviceNames() const;

    bool IsFullScreenMode() const;
    // Which platform objects exist.
    bool HasDirectDraw() const { return display_ != nullptr; }
    bool HasDirect3D() const { return has_direct3d_; }
    bool HasDirectInput() const { return has_direct_input_; }
    bool HasDirectSound() const { return has_direct_sound_; }

    // ---- Start and stop (direct_x_start.cpp)
    void StartAll();
    void StopAll();
    TWDirectDrawBasicSurface& Primary() { return primary_; }
    // The render target as a surface: 2D drawing onto the back buffer.
    TWDirectDrawBasicSurface& Back1() { return back1_; }
    // Output size: the mode's in full screen, the window's otherwise.
    int Width() const { return destination_.right - destination_.left; }
    int Height() const { return destination_.bottom - destination_.top; }
    const TRect& Destination() const { return destination_; }
    const TRect& Source() const { return source_; }
    void UpdateOutputRect();
    // The selected mode is full screen, or the coop level says always.
    bool Exclusive() const { return exclusive_; }
    bool Hardware() const { return hardware_; }
    const platform::Device_3D& ActiveCaps() const { return active_caps_; }
    bool AlphaCompare() const { return alpha_compare_; }
    // The 3D device while started (none with Direct3D disabled).
    platform::Render_Device* D3DDevice() const { return device_.get(); }
    const D3DVIEWPORT7& Viewport() const { return viewport_; }
    platform::Game_Window* Window() const { return OutputControl; }
    // The window's gamma ramp, the same on the three colours: false where
    // there is no window or it cannot take one. Restore_Gamma gives the
    // screen back its own ramp.
    bool Set_Gamma_Ramp(const std::array<std::uint16_t, 256>& ramp);
    void Restore_Gamma();
    // Closes the window the component made (after StopAll).
    void CloseOutputWindow();

    // ---- Activation (direct_x_activation.cpp)
    void DeActivateAll();
    void ActivateAll();
    void AppDeactivate();
    void AppActivate();
    // The application's exception handler: puts the window back, stops and
    // shows the error.
    void HandleAppException(const std::exception& error);
    bool IdleEnabled() const { return idle_enabled_; }
    void SetIdleEnabled(bool enabled);
    // The application's idle handler is OnIdle.
    bool IdleHandlerInstalled() const { return idle_installed_; }
    // Runs the application's idle handler once; false when there is none.
    bool RunIdle(bool& done);

    // ---- Frame services (direct_x_frame.cpp)
    // Counts one frame; the frames per second of the last whole second.
    int FramesPerSecond();
    int FPS() const { return fps_; }
    std::uint64_t FrameTime() const { return frame_time_; }
    void ClearViewport(D3DCOLOR color);
    void ClearRecViewPort(D3DCOLOR color, int count, const TRect* rects);
    // Shows the render target in the window; false when that failed.
    bool Present();
    void SetViewTransform(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up);
    void SetWorldTransform(const D3DMATRIX& matrix);
    void SetProjectionTransform(float field_of_view, float near_plane, float far_plane);
    void SetDeviceMaterial(float diffuse_r, float diffuse_g, float diffuse_b, float ambient_r, float ambient_g,
                           float ambient_b, float specular_r, float specular_g, float specular_b, float emissive_r,
                           float emissive_g, float emissive_b, float power);
    void ApplyDeviceDefaults();
    // The back buffer as a PNG file; false with the reason.
    bool SaveScreenshot(const std::string& path, std::string& error);

    // ---- Platform objects of the small components
    bool CreatePalette(std::string& error);
    bool CreateClipper(std::string& error);

    // ---- Surface factory and list
    // Finds, loads, sizes and makes a surface and lists it under name; a
    // name already listed is shared unless ignore_duplicates is set. Raises
    // Game_Error "TDirectX.CreateNewSurface <name> (WxHxB) <step>" on
    // failure; the failure is logged but does not stop the component.
    int CreateNewSurface(const std::string& name, Td3dTextr flags, bool ignore_duplicates, int mipmap_count,
                         std::shared_ptr<platform::Pixel_Surface> previous_level, TdxSurfaceType kind,
                         TddSurfaceDimension dimension, TdxMemoryType memory, int stage, TColor color_key, int bits,
                         int height, int width);
    // Lets one user of the entry go; the last one destroys it.
    void DestroySurface(int index);
    TSurfaceContainer* GetSurfaceContainer(int index) const;
    int IndexOfSurface(const std::string& name) const;
    TSurfaceContainer* FindSurfaceContainer(const std::string& name) const;
    platform::Pixel_Surface* GetSurfaceInterface(int index) const;
    platform::Pixel_Surface* GetSurfaceInterface(const std::string& name) const;
    int SurfaceCount() const { return surfaces_ ? surfaces_->Count() : 0; }
    bool HasSurfaceList() const { return surfaces_ != nullptr; }

    void EnumTextureFormats(int device);
    int TextureFormatCount() const { return texture_formats_ ? static_cast<int>(texture_formats_->size()) : -1; }
    platform::Pixel_Format GetTextureFormat(int index) const;
    int ChooseTextureFormat(bool palettized, bool alpha, int bits) const;

private:
    void Release_Platform_Objects();
    [[noreturn]] void Raise_Surface_Error(const std::string& name, int width, int height, int bits,
                                          const std::string& step, const std::string& result);
    void Start_Components();
    void Stop_Components();
    // The steps of StartAll; each returns the error text of a failure.
    std::string Start_Output();
    std::string Start_Direct3D();
    std::string Start_Depth();
    void Restore_Form();

    platform::Platform& platform_;
    std::unique_ptr<platform::Display_Backend> display_;
    bool has_direct3d_ = false;
    bool has_direct_input_ = false;
    bool has_direct_sound_ = false;
    bool can_render_windowed_ = false;

    int backsurfaces_ = 0;
    TColor color_key_ = 0;
    bool active_ = false;
    bool has_focus_ = true;
    int stage_ = 0;
    std::string last_error_;

    std::vector<TDriverInfo> drivers_;
    std::vector<TVideoModeInfo> video_modes_;
    std::vector<Td3dDeviceInfo> devices_;
    std::vector<TZBufferInfo> z_buffers_;
    int selected_driver_ = -1;
    int selected_video_mode_ = -1;
    int selected_device_ = -1;
    int selected_z_buffer_ = -1;
    int last_full_screen_mode_ = -1;

    TWDirectDrawBasicSurface primary_;
    TWDirectDrawBasicSurface back1_;
    TRect destination_{};
    TRect source_{};
    std::unique_ptr<platform::Game_Window> own_window_;
    std::unique_ptr<platform::Render_Target> render_target_;
    // Back1 made the render target (full screen), not the 3D-surface step.
    bool target_is_back1_ = false;
    int back_buffers_ = 0;
    std::unique_ptr<platform::Render_Device> device_;
    D3DVIEWPORT7 viewport_{};
    bool exclusive_ = false;
    bool style_changed_ = false;
    platform::Window_Rect saved_placement_{};
    bool hardware_ = false;
    platform::Device_3D active_caps_{};
    bool alpha_compare_ = false;
    bool active_at_deactivation_ = false;
    bool idle_enabled_ = false;
    bool idle_installed_ = false;
    std::uint64_t last_tick_ = 0, frame_time_ = 0, window_start_ = 0;
    int frames_counted_ = 0, fps_ = 0;
    std::unique_ptr<Surface_List> surfaces_;
    std::optional<std::vector<platform::Pixel_Format>> texture_formats_;
};

}  // namespace vantorex
