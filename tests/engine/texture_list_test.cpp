// The texture cache: slots, groups, the exact-name key and failed loads,
// through a recording uploader and through the surface list.

#include <gtest/gtest.h>

#include <map>

#include "engine/direct_x.h"
#include "engine/texture_list.h"
#include "platform/headless_platform.h"
#include "platform/pixel_surface.h"
#include "support/image_builders.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

// Loads every file named in `present`, found whatever its letter case and
// slashes as on disk; each load gets a new surface index.
class Recording_Uploader : public Texture_Uploader {
public:
    std::vector<std::string> present;
    std::vector<std::string> calls;
    std::map<int, std::unique_ptr<platform::Pixel_Surface>> surfaces;
    int next_index = 0;

    bool Load_Texture(const std::string& file_name, Td3dTextr flags, Texture_Handle& texture,
                      std::string& error) override {
        calls.push_back("load " + file_name + " " + std::to_string(flags));
        if (std::none_of(present.begin(), present.end(), [&](const std::string& name) {
                return Normalise_Media_Name(name) == Normalise_Media_Name(file_name);
            })) {
            error = "no such file";
            return false;
        }
        texture.Surface_Index = next_index++;
        surfaces[texture.Surface_Index] = std::make_unique<platform::Pixel_Surface>(1, 1);
        texture.Surface = surfaces[texture.Surface_Index].get();
        return true;
    }
    void Release_Texture(const Texture_Handle& texture) override {
        calls.push_back("release " + std::to_string(texture.Surface_Index));
        surfaces.erase(texture.Surface_Index);
    }
};

struct Texture_List_Fixture : testing::Test {
    Recording_Uploader uploader;
    TTexture_List list{uploader};
    std::vector<std::string> log;

    void SetUp() override {
        uploader.present = {"A.bmp", "b.bmp", "c.bmp", "Stellar\\Sky.bmp"};
        list.Log = [this](const std::string& line) { log.push_back(line); };
    }
};

TEST_F(Texture_List_Fixture, AFileIsFoundAgainByItsExactNameAlone) {
    const int a = list.Find_Or_Load_Texture("A.bmp", 2, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(list.Find_Or_Load_Texture("A.bmp", 6, 0), a);
    EXPECT_EQ(list.Get_Slot_Group(a), 2);  // a hit keeps the tag
    // The name alone finds it: asked for with black transparent it is still
    // the texture loaded first, not loaded again.
    EXPECT_EQ(list.Find_Or_Load_Texture("A.bmp", 2, 1), a);
    // Another spelling of the same file is a texture of its own.
    const int lower = list.Find_Or_Load_Texture("a.BMP", 2, 0);
    EXPECT_EQ(lower, 2);
    const int sky = list.Find_Or_Load_Texture("Stellar\\Sky.bmp", 6, 0);
    EXPECT_EQ(list.Find_Or_Load_Texture("Stellar/Sky.bmp", 6, 0), sky + 1);
    // Transparency 1 makes black transparent; every other value, none.
    list.Find_Or_Load_Texture("b.bmp", 2, 7);
    list.Find_Or_Load_Texture("c.bmp", 2, 1);
    const std::string keyed = std::to_string(d3dTRANSPARENTBLACK);
    EXPECT_EQ(uploader.calls, (std::vector<std::string>{"load A.bmp 0", "load a.BMP 0", "load Stellar\\Sky.bmp 0",
                                                        "load Stellar/Sky.bmp 0", "load b.bmp 0",
                                                        "load c.bmp " + keyed}));
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Get_Slot_Surface_Index(lower), 1);
    EXPECT_EQ(list.Get_Slot_Texture(lower), uploader.surfaces[1].get());
}

TEST_F(Texture_List_Fixture, FreedSlotsAreReusedFromTheHighest) {
    for (const char* name : {"A.bmp", "b.bmp", "c.bmp"}) list.Find_Or_Load_Texture(name, 1, 0);
    list.Find_Or_Load_Texture("Stellar\\Sky.bmp", 6, 0);
    list.Free_Group(1);
    EXPECT_EQ(uploader.calls.back(), "release 2");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get_Slot_Texture(2), nullptr);
    EXPECT_EQ(list.Get_Slot_Surface_Index(2), -1);
    EXPECT_NE(list.Get_Slot_Texture(4), nullptr);
    EXPECT_EQ(list.Find_Or_Load_Texture("b.bmp", 2, 0), 3);
    EXPECT_EQ(list.Find_Or_Load_Texture("c.bmp", 2, 0), 2);
    EXPECT_EQ(list.Find_Or_Load_Texture("A.bmp", 2, 0), 1);
    EXPECT_EQ(list.Find_Or_Load_Texture("a.bmp", 2, 1), 5);

    list.Free_Slot(4);
    list.Free_Slot(4);  // already free: nothing to release
    list.Free_Slot(0);
    list.Free_Slot(99);
    EXPECT_EQ(std::count(uploader.calls.begin(), uploader.calls.end(), "release 3"), 1);

    list.Clear_All();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(uploader.surfaces.empty());
}

TEST_F(Texture_List_Fixture, SlotsOutsideTheListHaveNoTexture) {
    list.Find_Or_Load_Texture("A.bmp", 1, 0);
    // The texture in slot 1 is entry 0 of the surface list: "none" must not
    // be 0.
    ASSERT_EQ(list.Get_Slot_Surface_Index(1), 0);
    for (int slot : {0, -1, 2}) {
        EXPECT_EQ(list.Get_Slot_Texture(slot), nullptr);
        EXPECT_EQ(list.Get_Slot_Surface_Index(slot), -1);
    }
    EXPECT_NE(list.Get_Slot_Texture(1), nullptr);
}

TEST_F(Texture_List_Fixture, AFileThatCannotBeLoadedIsTriedAgainInAnotherSlot) {
    const int missing = list.Find_Or_Load_Texture("Gone.bmp", 2, 0);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(list.Get_Slot_Texture(missing), nullptr);
    EXPECT_EQ(list.Get_Slot_Surface_Index(missing), -1);
    // The failed slot stays taken; the next request loads the file again.
    EXPECT_EQ(list.Find_Or_Load_Texture("Gone.bmp", 2, 0), 2);
    EXPECT_EQ(list.Get_Slot_Group(missing), 2);
    EXPECT_EQ(uploader.calls.size(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"Texture_List: cannot load texture Gone.bmp - no such file"}));

    // Once the file is there, it is loaded and then found.
    uploader.present.push_back("Gone.bmp");
    const int found = list.Find_Or_Load_Texture("Gone.bmp", 2, 0);
    EXPECT_EQ(found, 3);
    EXPECT_NE(list.Get_Slot_Texture(found), nullptr);
    EXPECT_EQ(list.Find_Or_Load_Texture("Gone.bmp", 2, 0), found);
    EXPECT_EQ(uploader.calls.size(), 3u);
    EXPECT_EQ(log.size(), 1u);

    // Freed with their group, the failed slots hold nothing to release.
    list.Free_Group(2);
    EXPECT_EQ(std::count_if(uploader.calls.begin(), uploader.calls.end(),
                            [](const std::string& c) { return c.starts_with("release"); }),
              1);
    EXPECT_EQ(list.Find_Or_Load_Texture("b.bmp", 2, 0), 3);
}

TEST(Texture_List_On_Surfaces, EachSpellingIsAnEntryOfItsOwnWithItsFlags) {
    test::Temp_Folder folder;
    // The game finds a file whatever the case of its name; here the second
    // spelling is a file of its own with the same picture.
    for (const char* name : {"images/Dark.bmp", "images/dark.BMP"})
        folder.Write(name, test::Make_Bmp_24(2, 1, [](int x, int) { return x == 0 ? 0u : 0x102030u; }));
    platform::Headless_Platform platform;
    TComponent form;
    TWDirectX dx(&form, platform);
    dx.LogFolder = folder.Path().string();
    dx.PathImages = dx.AltImagePath = folder.Folder() + "images\\";
    dx.DisableDirect3D = false;
    dx.Loaded();
    dx.StartAll();
    Direct_X_Texture_Uploader uploader(dx);
    TTexture_List list(uploader);
    std::vector<std::string> log;
    list.Log = [&](const std::string& line) { log.push_back(line); };

    const int plain = list.Find_Or_Load_Texture("Dark.bmp", 2, 0);
    // The name alone finds the plain texture; another spelling of the file
    // is a texture of its own.
    EXPECT_EQ(list.Find_Or_Load_Texture("Dark.bmp", 2, 1), plain);
    const int keyed = list.Find_Or_Load_Texture("dark.BMP", 2, 1);
    ASSERT_NE(list.Get_Slot_Texture(plain), nullptr);
    ASSERT_NE(list.Get_Slot_Texture(keyed), nullptr);
    EXPECT_NE(list.Get_Slot_Surface_Index(plain), list.Get_Slot_Surface_Index(keyed));
    // Black is see-through only in the keyed texture.
    EXPECT_EQ(list.Get_Slot_Texture(plain)->Pixel(0, 0) >> 24, 0xFFu);
    EXPECT_EQ(list.Get_Slot_Texture(keyed)->Pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(list.Get_Slot_Texture(keyed)->Pixel(1, 0) >> 24, 0xFFu);

    const int index = list.Get_Slot_Surface_Index(plain);
    list.Free_Slot(plain);
    EXPECT_EQ(dx.GetSurfaceContainer(index), nullptr);
    EXPECT_NE(list.Get_Slot_Texture(keyed), nullptr);

    EXPECT_EQ(list.Get_Slot_Texture(list.Find_Or_Load_Texture("Nowhere.bmp", 2, 0)), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Nowhere.bmp"), std::string::npos);
}

}  // namespace
}  // namespace vantorex
