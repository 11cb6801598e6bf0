// The backgrounds of the launcher and its forms are written by
// tools/make_ui_images.py: the files in the content are what it writes, byte
// for byte, and they have the geometry the forms rely on.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp_reader.h"
#include "support/run_command.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

const fs::path UI_Folder = fs::path(VANTOREX_SOURCE_DIR) / "content" / "Images" / "UI";

platform::Bitmap_Image Read(const std::string& name) {
    std::ifstream in(UI_Folder / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Read_Bmp(bytes);
}

TEST(Form_Backgrounds, GeneratorReproducesTheContentFiles) {
    if (!test::Require_Python()) return;
    const auto run = test::Run_Generator_Check("make_ui_images.py");
    EXPECT_EQ(run.exit_code, 0) << run.output;
}

TEST(Form_Backgrounds, PicturesHaveTheFormsGeometry) {
    const struct {
        const char* name;
        int min_width, min_height;
        int exact_width, exact_height;  // 0: any size from the minimum up
    } cases[] = {
        {"Dlg_Startup.bmp", 295, 498, 295, 498},
        {"Dlg_DisplaySettings.bmp", 661, 539, 0, 0},
        {"Dlg_Base.bmp", 463, 367, 0, 0},
    };
    for (const auto& c : cases) {
        const platform::Bitmap_Image image = Read(c.name);
        EXPECT_GE(image.Width, c.min_width) << c.name;
        EXPECT_GE(image.Height, c.min_height) << c.name;
        if (c.exact_width) {
            EXPECT_EQ(image.Width, c.exact_width) << c.name;
            EXPECT_EQ(image.Height, c.exact_height) << c.name;
        }
    }
}

}  // namespace
}  // namespace vantorex
