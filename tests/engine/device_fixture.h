#pragma once
// A DirectX component on the headless platform, with its log read back and
// the window's journal at hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/direct_x.h"
#include "platform/headless_platform.h"
#include "support/temp_folder.h"

namespace vantorex::test {

struct Device_Fixture : testing::Test {
    Temp_Folder folder;
    platform::Headless_Platform platform;
    TComponent form;

    // Windowed, Direct3D on, depth buffer on, logging everything.
    std::unique_ptr<TWDirectX> Make(bool direct3d = true) {
        auto dx = std::make_unique<TWDirectX>(&form, platform);
        dx->LogFolder = folder.Path().string();
        dx->LogType = TdxLogging::dxlogAll;
        dx->DisableDirect3D = !direct3d;
        dx->UseZBuffer = true;
        dx->OnAcceptVideoMode = Game_Accept_Video_Mode;
        dx->Loaded();
        return dx;
    }
    std::vector<std::string>& Journal() { return platform.Display.Journal; }
    // Log lines without their time stamps.
    std::vector<std::string> Log_Texts() const {
        std::vector<std::string> texts;
        std::istringstream in(folder.Read_Text("Log.log"));
        for (std::string line; std::getline(in, line);) texts.push_back(line.size() > 20 ? line.substr(20) : line);
        return texts;
    }
    // The log from the last line equal to first on.
    std::vector<std::string> Log_From(const std::string& first) const {
        const auto texts = Log_Texts();
        const auto at = std::find(texts.rbegin(), texts.rend(), first);
        if (at == texts.rend()) return {};
        return {at.base() - 1, texts.end()};
    }
    bool Journal_Has(const std::string& entry) {
        return std::find(Journal().begin(), Journal().end(), entry) != Journal().end();
    }
    // The journal's entries that are in the set, in order.
    std::vector<std::string> Journal_Only(const std::vector<std::string>& kinds) {
        std::vector<std::string> picked;
        for (const auto& entry : Journal())
            if (std::find(kinds.begin(), kinds.end(), entry) != kinds.end()) picked.push_back(entry);
        return picked;
    }
};

}  // namespace vantorex::test
