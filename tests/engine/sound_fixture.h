#pragma once
// A sound world for one test: content and user folders of its own, default
// machine options, a recording sound device as the program's device and an
// error reporter that keeps what it is shown.

#include <gtest/gtest.h>

#include <string>

#include "engine/sound.h"
#include "engine/sound_list.h"
#include "foundation/debug_log.h"
#include "foundation/error_reports.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/user_folders.h"
#include "platform/audio_recording_device.h"
#include "support/temp_folder.h"
#include "support/wave_builders.h"

namespace vantorex::test {

class Sound_World : public ::testing::Test {
protected:
    void SetUp() override {
        Set_User_Folders(TUser_Folders(folder.Path() / "content", folder.Path() / "user", folder.Path() / "config"));
        Path_Settings = std::make_unique<TPath_Settings>(User_Folders());
        Machine_Options = std::make_unique<TMachine_Options>();
        // The sound code's problem lines are read back from the log.
        Set_Debug_Log_Switch([] { return true; });
        Set_Sound_Device_Opener([this](std::string& error) -> std::unique_ptr<platform::Sound_Device> {
            if (!device_available) {
                error = "switched off";
                return nullptr;
            }
            auto made = std::make_unique<platform::Recording_Sound_Device>();
            device = made.get();
            return made;
        });
        Start_Sound_System();
    }
    void TearDown() override {
        Stop_Sound_System();
        Set_Sound_Device_Opener(nullptr);
        Set_Debug_Log_Switch(nullptr);
        Machine_Options.reset();
        Path_Settings.reset();
    }

    // A wave in the sounds folder.
    void Write_Sound(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        folder.Write("content/Sounds/" + name, bytes);
    }
    // A sound-list file; its full path.
    std::string Write_List(const std::string& name, const std::string& records) {
        const std::string text = "Sound effects\n*BEGIN*\n\n\n" + records + "*END*\n";
        return folder.Write("content/" + name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    static std::string Record(const std::string& name, const std::string& file, int instances, int minimum = 20,
                              int maximum = 200, bool is_3d = true) {
        return "Sound Effect Name := " + name + "\nSound Effect Filename := " + file +
               "\nSound Min Distance := " + std::to_string(minimum) + "\nSound Max Distance := " +
               std::to_string(maximum) + "\nEffect Instances := " + std::to_string(instances) +
               "\nIs 3D Sound Effect := " + (is_3d ? "Yes" : "No") + "\n\n";
    }
    std::string Log_Text() const { return folder.Read_Text("user/Log.txt"); }

    Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scoped_reporter{reporter};
    bool device_available = true;
    platform::Recording_Sound_Device* device = nullptr;
};

inline platform::Recording_Sound_Buffer& Recorded(TSound_Effect& effect, int instance) {
    return dynamic_cast<platform::Recording_Sound_Buffer&>(*effect.Buffers[static_cast<std::size_t>(instance)]);
}

}  // namespace vantorex::test
