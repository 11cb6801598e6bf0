#pragma once
// The game's own DirectX wrapper on a hidden real window, for the tests that
// draw through the display and check pixels: one white point light far
// behind the camera, a z-buffer, errors logged into the test's folder.

#include <filesystem>
#include <memory>

#include "engine/component.h"
#include "engine/direct3d_light.h"
#include "engine/direct_x.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"

namespace vantorex::test {

// The global path settings and machine options swapped for fresh ones and
// put back afterwards, even when the test stops at a failed assertion.
// Without `content` the paths stay unset: every name is used as given.
class Scoped_Game_Settings {
public:
    Scoped_Game_Settings() : saved_paths_(std::move(Path_Settings)), saved_options_(std::move(Machine_Options)) {
        Machine_Options = std::make_unique<TMachine_Options>();
    }
    Scoped_Game_Settings(const std::filesystem::path& content, const std::filesystem::path& user)
        : Scoped_Game_Settings() {
        Path_Settings = std::make_unique<TPath_Settings>(content, user);
    }
    ~Scoped_Game_Settings() {
        Path_Settings = std::move(saved_paths_);
        Machine_Options = std::move(saved_options_);
    }
    Scoped_Game_Settings(const Scoped_Game_Settings&) = delete;
    Scoped_Game_Settings& operator=(const Scoped_Game_Settings&) = delete;

private:
    std::unique_ptr<TPath_Settings> saved_paths_;
    std::unique_ptr<TMachine_Options> saved_options_;
};

// Meshes made on `Form` before Start() load with the device; the wrapper
// stops itself when it goes.
class Test_Device {
public:
    Test_Device(platform::Platform& platform, const std::filesystem::path& log_folder,
                D3DVECTOR light_position = {0, 0, -100000})
        : Light(&Form), DX(&Form, platform) {
        Light.Record().dltType = D3DLIGHT_POINT;
        Light.Record().dvPosition = light_position;
        Light.Record().dvAttenuation0 = 1;
        Light.SetDiffuseColor(0xFFFFFF);
        Light.SetAmbientColor(0);
        Light.SetLightOn(true);
        DX.DisableDirect3D = false;
        DX.UseZBuffer = true;
        DX.OutputHidden = true;
        DX.LogFolder = log_folder.string();
        DX.LogType = TdxLogging::dxlogError;
    }
    Test_Device(const Test_Device&) = delete;
    Test_Device& operator=(const Test_Device&) = delete;

    // Whether the device came up.
    bool Start() {
        DX.Loaded();
        DX.StartAll();
        return DX.D3DDevice() != nullptr;
    }

    TComponent Form;
    TWDirect3DLight Light;
    TWDirectX DX;
};

}  // namespace vantorex::test
