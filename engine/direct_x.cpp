/*
 * Enumerates and selects the display drivers, 3D devices, depth formats and video modes, and
 * writes the log and error texts. GetDrivers filters the platform's drivers and selects the first.
 * Selecting a driver drops and reopens the platform objects through GetCOM, which enumerates the
 * devices (and, through SelectD3DDevice, their depth formats) before the modes. Drivers, devices
 * and modes pass through their accept events, and every list reports through its update event;
 * selections are list positions, -1 when nothing is selected.
 */
#include "engine/direct_x.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "foundation/game_error.h"

namespace vantorex {

namespace {

constexpr const char* kOne_Instance_Text = "You only need one instance of\r the TWDirectX component...";

// Returns a copy of the entry at a list position, or nothing for -1 or any other position outside
// the list.
template <typename T>
std::optional<T> Selected(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
    return list[index];
}

template <typename Text_Of>
std::vector<std::string> All_Texts(int count, Text_Of text_of) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(text_of(i));
    return texts;
}

}  // namespace

// Only ever refuses and never accepts, so an earlier refusal stands: 1280x1024x16 passes, while
// 800x600x32 and 1024x768x8 do not.
void Game_Accept_Video_Mode(TWDirectX&, const TVideoModeInfo& mode, bool& accept) {
    if (mode.Bits < 9) accept = false;
    if (mode.Width < 1024) accept = false;
    if (mode.Height < 768) accept = false;
}

// The message is shown before raising, so a second instance fails to construct at all.
TWDirectX::TWDirectX(TComponent* owner, platform::Platform& platform) : TComponent(owner), platform_(platform) {
    if (owner) {
        for (TComponent* other : owner->Components()) {
            if (other != this && dynamic_cast<TWDirectX*>(other)) {
                platform_.Show_Message_Box("Creating TWDirectX", kOne_Instance_Text);
                throw Game_Error(kOne_Instance_Text);
            }
        }
    }
}

TWDirectX::~TWDirectX() {
    // Components started by hand as well as by StartAll let go of their
    // surfaces before the list goes.
    Stop_Components();
    if (active_) StopAll();
}

void TWDirectX::Loaded() { GetDrivers(); }

void TWDirectX::SetBacksurfaces(int count) {
    if (count >= 0 && count <= 3) backsurfaces_ = count;
}

void TWDirectX::SetColorKey(TColor color) {
    color_key_ = color;
    if (active_) primary_.SetColorKey(color);
}

// ---- Log and errors

void TWDirectX::WriteLog(const std::string& text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // When LogFolder is empty, the bare file name resolves against the current folder.
    const std::filesystem::path path =
        LogFolder.empty() ? std::filesystem::path(LogFile) : std::filesystem::path(LogFolder) / LogFile;
    // Opened and closed for every line, so the log survives a crash.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // A file that cannot be opened loses the line without any error.
    if (out) out << stamp << ' ' << text << '\n';
}

void TWDirectX::Log_All(const std::string& text) {
    if (LogType == TdxLogging::dxlogAll) WriteLog(text);
}

std::string TWDirectX::FormatDXError(int kind, const std::string& step, const std::string& result) {
    // For kind 0 the result is dropped, leaving the step followed by a bare carriage return.
    return step + "\r" + (kind == kDX_Kind_None ? std::string() : result);
}

// The text is logged before StopAll runs, and LastError is set only after the stop.
void TWDirectX::RaiseDXError(int kind, const std::string& step, const std::string& result) {
    const std::string text = FormatDXError(kind, step, result);
    if (LogType != TdxLogging::dxlogNone) WriteLog(text);
    if (!ExceptionIgnore) StopAll();
    last_error_ = text;
    throw Game_Error(text);
}

// ---- Enumeration

void TWDirectX::Release_Platform_Objects() {
    // Closes the display and clears the availability flags, so GetCOM probes everything afresh for
    // the new driver.
    display_.reset();
    has_direct3d_ = false;
    has_direct_input_ = false;
    has_direct_sound_ = false;
    can_render_windowed_ = false;
}

void TWDirectX::GetDrivers() {
    Log_All("TDirectX.GetDrivers");
    drivers_.clear();
    const auto drivers = platform_.Display_Drivers();
    for (int i = 0; i < static_cast<int>(drivers.size()); ++i) {
        // Driver keeps the platform's index i, which differs from the list position once the
        // accept event has skipped an entry.
        TDriverInfo info{i, drivers[i].Primary, drivers[i].Description, drivers[i].Name};
        bool accept = true;
        if (OnAcceptDriver) OnAcceptDriver(*this, info, accept);
        if (accept) drivers_.push_back(info);
    }
    if (OnUpdateDriver) OnUpdateDriver(*this);
    // When driver 0 is already selected, SelectDriver returns at once and the platform objects
    // already open stay.
    SelectDriver(0);
}

void TWDirectX::GetCOM() {
    Log_All("TDirectX.GetCOM - DirectDraw");
    // Each object is opened or probed only when missing, so repeated calls keep what exists; the
    // display also needs a valid selected driver.
    if (!display_ && selected_driver_ >= 0 && selected_driver_ < DriverCount()) {
        display_ = platform_.Open_Display(drivers_[selected_driver_].Driver);
        can_render_windowed_ = display_ && display_->Can_Render_Windowed();
    }
    Log_All("TDirectX.GetCOM - Direct3D");
    if (display_ && !has_direct3d_) has_direct3d_ = !display_->Devices_3D().empty();
    Log_All("TDirectX.GetCOM - DirectInput");
    if (!has_direct_input_) has_direct_input_ = platform_.Input_Available();
    if (!DisableDirectSound) {
        Log_All("TDirectX.GetCOM - DirectSound");
        if (!has_direct_sound_) has_direct_sound_ = platform_.Sound_Available();
    }
    // Devices come before modes; both need display_, and the device step also fills the depth
    // formats.
    GetD3DDevices();
    GetVideoModes();
}

void TWDirectX::GetVideoModes() {
    Log_All("TDirectX.GetVideoModes");
    video_modes_.clear();
    selected_video_mode_ = -1;
    if (!display_) return;
    const platform::Display_Mode desktop = display_->Desktop_Mode();
    // The windowed entry takes the desktop's size and depth, and it is offered first, only when
    // the display can render windowed.
    TVideoModeInfo windowed{1, desktop.Width, desktop.Height, desktop.Bits};
    if (can_render_windowed_ && dxVideoMode != TdxVideoMode::dxvmOnlyFullScreen) {
        bool accept = true;
        if (OnAcceptVideoMode) OnAcceptVideoMode(*this, windowed, accept);
        if (accept) video_modes_.push_back(windowed);
    }
    if (dxVideoMode != TdxVideoMode::dxvmOnlyWindowed) {
        for (const auto& mode : display_->Display_Modes()) {
            TVideoModeInfo info{0, mode.Width, mode.Height, mode.Bits};
            bool accept = true;
            if (OnAcceptVideoMode) OnAcceptVideoMode(*this, info, accept);
            if (accept) video_modes_.push_back(info);
        }
    }
    // A fresh list invalidates the remembered full-screen position.
    last_full_screen_mode_ = -1;
    // Mode 0 is taken without the stop and restart that a change of mode
    // by the user brings.
    if (!video_modes_.empty()) selected_video_mode_ = 0;
    if (OnUpdateVideoMode) OnUpdateVideoMode(*this);
}

void TWDirectX::GetD3DDevices() {
    Log_All("TDirectX.GetD3DDevices");
    devices_.clear();
    selected_device_ = -1;
    if (!has_direct3d_) return;
    const auto devices = display_->Devices_3D();
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        // Hardware is stored as a byte, 1 for a hardware device.
        Td3dDeviceInfo info{i, devices[i].Description, devices[i].Name, devices[i],
                            static_cast<std::uint8_t>(devices[i].Hardware ? 1 : 0)};
        bool accept = true;
        if (OnAcceptD3DDevice) OnAcceptD3DDevice(*this, info, accept);
        if (accept) devices_.push_back(info);
    }
    // Selects the first accepted device, which also refreshes the depth formats before the update
    // event runs.
    SelectD3DDevice(0);
    if (OnUpdateD3DDevice) OnUpdateD3DDevice(*this);
}

void TWDirectX::GetZBuffers(int device) {
    Log_All("TDirectX.GetZBuffers");
    z_buffers_.clear();
    selected_z_buffer_ = -1;
    if (!has_direct3d_) return;
    // Every format is taken; the accept event is kept for forms that set it.
    z_buffers_ = display_->Z_Buffer_Formats(device);
    SelectZBuffer(0);
    if (OnUpdateZBuffer) OnUpdateZBuffer(*this);
}

void TWDirectX::SelectDriver(int index) {
    if (index == selected_driver_ || index < 0 || index >= DriverCount()) return;
    selected_driver_ = index;
    Release_Platform_Objects();
    GetCOM();
}

void TWDirectX::SelectVideoMode(int index) {
    // Stopping and restarting around the change lets an active component switch modes; a position
    // outside the list keeps the old mode. last_full_screen_mode_ records only full-screen
    // entries, so going windowed keeps the way back.
    if (index == selected_video_mode_) return;
    const bool was_active = active_;
    if (was_active) StopAll();
    if (index >= 0 && index < VideoModeCount()) {
        selected_video_mode_ = index;
        if (video_modes_[index].Windowed == 0) last_full_screen_mode_ = index;
    }
    if (was_active) StartAll();
}

void TWDirectX::SelectD3DDevice(int index) {
    // The depth formats are enumerated again even when the index is unchanged or invalid, which
    // resets the depth selection to the first format; with no device, GetZBuffers gets -1.
    if (index != selected_device_ && index >= 0 && index < D3DDeviceCount()) selected_device_ = index;
    GetZBuffers(selected_device_ >= 0 ? devices_[selected_device_].Device : -1);
}

void TWDirectX::SelectZBuffer(int index) {
    if (index != selected_z_buffer_ && index >= 0 && index < ZBufferCount()) selected_z_buffer_ = index;
}

std::optional<TDriverInfo> TWDirectX::GetDriver() const { return Selected(drivers_, selected_driver_); }
std::optional<TVideoModeInfo> TWDirectX::GetVideoMode() const { return Selected(video_modes_, selected_video_mode_); }
std::optional<Td3dDeviceInfo> TWDirectX::GetD3DDevice() const { return Selected(devices_, selected_device_); }
std::optional<TZBufferInfo> TWDirectX::GetZBuffer() const { return Selected(z_buffers_, selected_z_buffer_); }

std::string TWDirectX::GetDriverText(int index) const {
    // Out-of-range positions give an empty text rather than raising.
    if (index < 0 || index >= DriverCount()) return {};
    return drivers_[index].Name + ", " + drivers_[index].Description;
}

std::string TWDirectX::GetVideoModeText(int index) const {
    if (index < 0 || index >= VideoModeCount()) return {};
    const TVideoModeInfo& mode = video_modes_[index];
    // The windowed entry is named by its flag alone; other modes read as "1024 x 768 x 32".
    if (mode.Windowed) return "Windowed";
    return std::to_string(mode.Width) + " x " + std::to_string(mode.Height) + " x " + std::to_string(mode.Bits);
}

std::string TWDirectX::GetD3DDeviceText(int index) const {
    if (index < 0 || index >= D3DDeviceCount()) return {};
    return devices_[index].Name + ", " + devices_[index].Description;
}

std::string TWDirectX::GetZBufferText(int index) const {
    if (index < 0 || index >= ZBufferCount()) return {};
    return "Z Buffer Depth:" + std::to_string(z_buffers_[index].Z_Depth) +
           ", Stencil Depth:" + std::to_string(z_buffers_[index].Stencil_Depth);
}

std::vector<std::string> TWDirectX::DriverTexts() const {
    return All_Texts(DriverCount(), [this](int i) { return GetDriverText(i); });
}
std::vector<std::string> TWDirectX::VideoModeTexts() const {
    return All_Texts(VideoModeCount(), [this](int i) { return GetVideoModeText(i); });
}
std::vector<std::string> TWDirectX::D3DDeviceTexts() const {
    return All_Texts(D3DDeviceCount(), [this](int i) { return GetD3DDeviceText(i); });
}
std::vector<std::string> TWDirectX::D3DDeviceNames() const {
    return All_Texts(D3DDeviceCount(), [this](int i) { return devices_[i].Name; });
}
std::vector<std::string> TWDirectX::ZBufferTexts() const {
    return All_Texts(ZBufferCount(), [this](int i) { return GetZBufferText(i); });
}

bool TWDirectX::IsFullScreenMode() const {
    // Also false when no mode is selected.
    const auto mode = GetVideoMode();
    return mode && mode->Windowed == 0;
}

}  // namespace vantorex
