#pragma once
// The HUD drawn by the real display on a hidden window: the sample content's
// HUD settings, fresh game options, the device started, the screen 1024 x 768.
// A test hands the display its objects and camera, then reads frames back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/direct_x.h"
#include "foundation/game_options.h"
#include "foundation/hud_settings.h"
#include "platform/png_writer.h"
#include "shell/display_object.h"
#include "shell_fixture.h"
#include "support/display_window.h"
#include "ui/screen_query.h"

namespace vantorex::test {

class HUD_Display_Test : public Shell_Test {
protected:
    void SetUp() override {
        Shell_Test::SetUp();
        if (!Has_Display(sdl_, reason_)) GTEST_SKIP() << reason_;
        ASSERT_TRUE(Load_HUD_Settings((kContent / "Data" / "HUDSettings.txt").string()));
        Game_Options = std::make_unique<TGame_Options>();
        dx_ = std::make_unique<TWDirectX>(&form_, sdl_);
        dx_->DisableDirect3D = false;
        dx_->UseZBuffer = true;
        dx_->OutputHidden = true;
        dx_->LogFolder = folder_.Path().string();
        dx_->Loaded();
        dx_->StartAll();
        ASSERT_EQ(dx_->Stage(), 22);
        display_ = std::make_unique<TDisplay_Object>(*dx_, &form_, nullptr);
        Set_Screen_Query(&screen_);
    }
    void TearDown() override {
        Set_Screen_Query(nullptr);
        Before_Display_Goes();
        display_.reset();
        if (dx_) dx_->StopAll();
        dx_.reset();
        Game_Options.reset();
        Free_HUD_Settings();
        Shell_Test::TearDown();
    }
    // What a test built on the display's views goes before the display does.
    virtual void Before_Display_Goes() {}

    // One frame: the sky (black unless asked), the HUD, shown and read back.
    // With HUD_DUMP set to a folder the frame is kept there as a picture
    // named after the test.
    std::shared_ptr<platform::Pixel_Surface> Frame(bool dialog_open = false, std::uint32_t sky = 0xFF000000) {
        dx_->ClearViewport(sky);
        display_->Draw_HUD(dialog_open);
        EXPECT_TRUE(dx_->Present());
        auto shown = dx_->D3DDevice()->Read_Back();
        if (const char* dump = std::getenv("HUD_DUMP")) {
            std::string error;
            platform::Write_Png(std::string(dump) + "/" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png",
                                *shown, error);
        }
        return shown;
    }
    // The same colour within 2 per channel.
    static bool Near(std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 2) return false;
        return true;
    }

    platform::Sdl_Platform sdl_{true};
    std::string reason_;
    TComponent form_;
    std::unique_ptr<TWDirectX> dx_;
    std::unique_ptr<TDisplay_Object> display_;
    TFixed_Screen_Query screen_{1024, 768};
};

}  // namespace vantorex::test
