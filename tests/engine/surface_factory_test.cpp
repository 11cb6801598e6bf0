// The DirectX component's surface factory and list, and the surface
// components that use it.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/direct_x.h"
#include "engine/surface_components.h"
#include "foundation/game_error.h"
#include "platform/headless_platform.h"
#include "support/image_builders.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

// Key colour as 24-bit RGB; pixel checks mask off the top byte before comparing with it.
constexpr std::uint32_t kMagenta = 0xFF00FF;

// Images in a temporary folder, a headless platform and a form that owns the components; dx is
// rebuilt by each Start.
struct Surface_Fixture : testing::Test {
    test::Temp_Folder folder;
    platform::Headless_Platform platform;
    TComponent form;
    std::unique_ptr<TWDirectX> dx;

    void SetUp() override {
        // A 4 x 2 picture: magenta on the left half, then red and white.
        folder.Write("images/Ship.bmp", test::Make_Bmp_24(4, 2, [](int x, int y) {
                         // Columns 0 and 1 are magenta; columns 2 and 3 are red in row 0 and white
                         // in row 1.
                         return x < 2 ? kMagenta : (y == 0 ? 0xFF0000u : 0xFFFFFFu);
                     }));
        // Dark.bmp: one exact black texel, then 0x102030.
        folder.Write("images/Dark.bmp", test::Make_Bmp_24(2, 1, [](int x, int) { return x == 0 ? 0u : 0x102030u; }));
        test::Tga_Recipe tga;
        tga.Width = 2;
        tga.Height = 2;
        tga.Bits = 32;
        // Only the top-left texel is partly transparent, alpha 0x40; the other three are opaque.
        tga.Argb = [](int x, int y) { return x == 0 && y == 0 ? 0x40112233u : 0xFF445566u; };
        folder.Write("images/Glow.tga", test::Make_Tga(tga));
    }

    void Start(bool disable_3d = false) {
        // The old instance is destroyed before the new one is built, so tests that call Start
        // twice never have two on the form at once.
        dx.reset();
        dx = std::make_unique<TWDirectX>(&form, platform);
        // Paths and logging are set before Loaded and StartAll; LogType all writes every line that
        // Log_Texts reads back from Log.log.
        dx->LogFolder = folder.Path().string();
        dx->LogType = TdxLogging::dxlogAll;
        dx->PathImages = dx->AltImagePath = folder.Folder() + "images\\";
        dx->DisableDirect3D = disable_3d;
        dx->Loaded();
        dx->StartAll();
    }

    int Image(const std::string& name, bool ignore_duplicates = false) {
        // An image surface sized from its file, keyed on magenta (255, 0, 255); returns the list
        // index.
        return dx->CreateNewSurface(name, 0, ignore_duplicates, 0, nullptr, TdxSurfaceType::dxstImage,
                                    TddSurfaceDimension::sdFromFile, TdxMemoryType::dxmtAuto, 0,
                                    Make_TColor(255, 0, 255), 0, 0, 0);
    }
    int Texture(const std::string& name, Td3dTextr flags) {
        // A texture from file with the given flags and no colour key.
        return dx->CreateNewSurface(name, flags, false, 0, nullptr, TdxSurfaceType::dxstTexture,
                                    TddSurfaceDimension::sdFromFile, TdxMemoryType::dxmtAuto, 0, 0, 0, 0, 0);
    }
    std::vector<std::string> Log_Texts() const {
        std::vector<std::string> texts;
        std::istringstream in(folder.Read_Text("Log.log"));
        // Each log line loses a fixed 20-character prefix, so tests compare only the message.
        for (std::string line; std::getline(in, line);) texts.push_back(line.substr(20));
        return texts;
    }
};

TEST_F(Surface_Fixture, ImageSurfaceHoldsThePictureWithTheKey) {
    Start();
    // The first surface made goes to index 0.
    const int index = Image("Ship.bmp");
    EXPECT_EQ(index, 0);
    TSurfaceContainer* entry = dx->GetSurfaceContainer(index);
    ASSERT_TRUE(entry);
    const TWDirectDrawBasicSurface& s = *entry->Surface;
    // Size text reads width x height x bits; the 24-bit file is held at 32 bits.
    EXPECT_EQ(s.GetSizeText(), "4 x 2 x 32");
    EXPECT_EQ(s.Surface()->Pixel(0, 0) & 0xFFFFFF, kMagenta);
    EXPECT_EQ(s.Surface()->Pixel(2, 0) & 0xFFFFFF, 0xFF0000u);
    // The key given as (255, 0, 255) is stored as 0xFF00FF.
    EXPECT_EQ(s.Surface()->Color_Key(), kMagenta);
    EXPECT_EQ(Log_Texts().back(), "TDirectX.CreateNewSurface: Ship.bmp, Result:0");

    // A keyed draw of the picture onto another surface leaves the magenta half out.
    const int back = dx->CreateNewSurface("Back", 0, false, 0, nullptr, TdxSurfaceType::dxstEmptyImage,
                                          TddSurfaceDimension::sdExact, TdxMemoryType::dxmtAuto, 0, 0, 0, 4, 8);
    // "Back" is an empty image whose exact size comes from the last two arguments.
    TWDirectDrawBasicSurface& target = *dx->GetSurfaceContainer(back)->Surface;
    // RGB (0, 0, 80) fills with 0x000050.
    target.FillSurface(target.RGBToPixel(0, 0, 80));
    // Drawn at (6, 1), the target points (6, 1), (7, 1) and (7, 2) fall on the picture's magenta
    // columns 0 and 1, so the fill shows through there.
    target.DrawSurface(6, 1, s);  // clipped at the right edge
    EXPECT_EQ(target.Surface()->Pixel(6, 1), 0x000050u);
    EXPECT_EQ(target.Surface()->Pixel(7, 1) & 0xFFFFFF, 0x000050u);
    EXPECT_EQ(target.Surface()->Pixel(7, 2) & 0xFFFFFF, 0x000050u);
    // The source rectangle holds columns 2 and 3 only; target (1, 1) comes from source (3, 1),
    // which is white.
    target.DrawSurfaceRect(0, 0, {2, 0, 4, 2}, s);
    EXPECT_EQ(target.Surface()->Pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Surface_Fixture, SameNameIsSharedIgnoringCase) {
    Start();
    const int first = Image("Ship.bmp");
    const auto lines = Log_Texts().size();
    // A request under another case gets the first index and adds a single log line.
    EXPECT_EQ(Image("SHIP.BMP"), first);
    EXPECT_EQ(Log_Texts().size(), lines + 1);  // only the first log line
    EXPECT_EQ(dx->SurfaceCount(), 1);
    EXPECT_EQ(dx->IndexOfSurface("ship.bmp"), first);
    // With duplicates allowed the same name gets a new entry, index 1, and name lookup then
    // returns the last match.
    EXPECT_EQ(Image("Ship.bmp", true), 1);  // duplicates allowed: a new entry
    EXPECT_EQ(dx->IndexOfSurface("Ship.bmp"), 1);  // the last one
    EXPECT_EQ(dx->FindSurfaceContainer("nothing"), nullptr);
    // An index past the end gives null rather than failing.
    EXPECT_EQ(dx->GetSurfaceInterface(7), nullptr);
}

TEST_F(Surface_Fixture, DestroyedSlotsStayEmpty) {
    Start();
    // Four empty images take indices 0 to 3.
    for (int i = 0; i < 4; ++i)
        dx->CreateNewSurface("Empty-" + std::to_string(i), 0, false, 0, nullptr, TdxSurfaceType::dxstEmptyImage,
                             TddSurfaceDimension::sdExact, TdxMemoryType::dxmtAuto, 0, 0, 0, 2, 2);
    dx->DestroySurface(3);
    EXPECT_EQ(dx->GetSurfaceContainer(3), nullptr);
    dx->DestroySurface(3);   // an empty slot: nothing
    dx->DestroySurface(42);  // outside: nothing
    // The destroyed slot 3 is not reused: the next surface goes to 4.
    EXPECT_EQ(Image("Ship.bmp"), 4);
    const auto texts = Log_Texts();
    // Destroying a live slot logs a STOPPED line with its index.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "TDirectX.DestroySurface STOPPED: 3"), texts.end());
}

TEST_F(Surface_Fixture, SharedSurfaceLivesUntilItsLastUserStops) {
    // Two components naming the same file with the same key.
    TWDirectDrawSurface a(&form), b(&form);
    for (auto* s : {&a, &b}) {
        s->UseFile = true;
        s->Image = "Ship.bmp";
        s->SurfaceDimension = TddSurfaceDimension::sdFromFile;
        s->SetColorKey(Make_TColor(255, 0, 255));
    }
    Start();
    ASSERT_TRUE(a.Active() && b.Active());
    // Both get the same slot, so one surface serves them.
    EXPECT_EQ(a.Slot(), b.Slot());
    EXPECT_EQ(a.Width, 4);
    a.Stopped();
    ASSERT_NE(b.DDBS(), nullptr);
    // After the first user stops, the second still reads the picture: (3, 1) is white.
    EXPECT_EQ(b.DDBS()->Surface()->Pixel(3, 1) & 0xFFFFFF, 0xFFFFFFu);
    b.Stopped();
    // The entry goes only when the last user stops.
    EXPECT_EQ(dx->GetSurfaceContainer(a.Slot()), nullptr);
}

TEST_F(Surface_Fixture, EmptySurfacesAreNamedInTurnAndFilledWithTheKey) {
    TWDirectDrawSurface a(&form), b(&form);
    // a sets only a key; b asks for an exact 10 x 5.
    a.SetColorKey(Make_TColor(0, 255, 0));
    b.SurfaceDimension = TddSurfaceDimension::sdExact;
    b.Width = 10;
    b.Height = 5;
    Start();
    ASSERT_TRUE(a.Active() && b.Active());
    // Unnamed empty surfaces are named Empty-N in the order they are made.
    EXPECT_EQ(dx->GetSurfaceContainer(a.Slot())->Name, "Empty-0");
    EXPECT_EQ(dx->GetSurfaceContainer(b.Slot())->Name, "Empty-1");
    EXPECT_EQ(a.Width, 1280);  // from the screen (the desktop in windowed mode)
    // The empty surface is filled with its key colour, green.
    EXPECT_EQ(a.DDBS()->Surface()->Pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(b.Width, 10);
    EXPECT_EQ(b.Height, 5);
}

TEST_F(Surface_Fixture, MissingImageLeavesOnlyItsComponentInactive) {
    TWDirectDrawSurface missing(&form), present(&form);
    missing.UseFile = true;
    missing.Image = "Missing.bmp";
    present.UseFile = true;
    present.Image = "Ship.bmp";
    present.SurfaceDimension = TddSurfaceDimension::sdFromFile;
    Start();
    // A missing file leaves the display and the other component running.
    EXPECT_TRUE(dx->Active());
    EXPECT_FALSE(missing.Active());
    EXPECT_EQ(missing.DDBS(), nullptr);
    EXPECT_TRUE(present.Active());
    // The error text starts with the name, a 0x0x0 size and the reason, ended by a carriage
    // return.
    EXPECT_EQ(dx->LastError().rfind("TDirectX.CreateNewSurface Missing.bmp (0x0x0) File not found\r", 0), 0u)
        << dx->LastError();
    const auto texts = Log_Texts();
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.find("Missing.bmp (0x0x0) File not found") != std::string::npos; }),
              texts.end());

    // Asked directly, the factory raises; the display stays up.
    EXPECT_THROW(Image("Broken.bmp"), Game_Error);
    // A four-byte file with a bitmap signature exists but cannot be read; the message still holds
    // "File not found" followed by the bmp reader's reason.
    folder.Write("images/Broken.bmp", {'B', 'M', 0, 0});
    try {
        Image("Broken.bmp");
        FAIL();
    } catch (const Game_Error& error) {
        EXPECT_NE(std::string(error.what()).find("File not found\rbmp:"), std::string::npos) << error.what();
    }
    // The throws leave the display active.
    EXPECT_TRUE(dx->Active());
}

TEST_F(Surface_Fixture, TextureSizesFollowTheDeviceRestrictions) {
    // A 100 x 60 picture, neither square nor a power of two.
    folder.Write("images/Odd.bmp", test::Make_Bmp_24(100, 60, test::Pattern_RGB));
    struct Case {
        bool power_of_two, square;
        int width, height;
    };
    // Without restrictions the size stays 100 x 60; power of two rounds each side up, 100 to 128
    // and 60 to 64; square only also raises the height to 128.
    for (const Case c : {Case{false, false, 100, 60}, Case{true, false, 128, 64}, Case{true, true, 128, 128}}) {
        platform.Drivers[0].Devices[0].Texture_Power_Of_Two = c.power_of_two;
        platform.Drivers[0].Devices[0].Texture_Square_Only = c.square;
        // Start builds a new dx, so each case's device flags are read afresh.
        Start();
        const auto* s = dx->GetSurfaceContainer(Texture("Odd.bmp", 0))->Surface.get();
        EXPECT_EQ(s->Width(), c.width);
        EXPECT_EQ(s->Height(), c.height);
        // The picture is stretched over the whole texture.
        EXPECT_EQ(s->Surface()->Pixel(c.width - 1, c.height - 1) & 0xFFFFFF, test::Pattern_RGB(99, 59));
        dx.reset();
    }
}

TEST_F(Surface_Fixture, TransparentBlackTexturesKeyExactBlack) {
    Start();
    // Transparent black turns exact black into 0x00000000, fully transparent, while 0x102030 stays
    // opaque with alpha 0xFF.
    const auto* s = dx->GetSurfaceContainer(Texture("Dark.bmp", d3dTRANSPARENTBLACK))->Surface.get();
    EXPECT_TRUE(s->HasAlpha());
    EXPECT_EQ(s->Surface()->Pixel(0, 0), 0x00000000u);
    EXPECT_EQ(s->Surface()->Pixel(1, 0), 0xFF102030u);
    // The surface list entry records the alpha as well.
    EXPECT_TRUE(dx->GetSurfaceContainer(0)->HasAlpha);
    // Without a flag the texture is opaque and has no alpha format.
    dx.reset();
    Start();
    const auto* plain = dx->GetSurfaceContainer(Texture("Dark.bmp", 0))->Surface.get();
    EXPECT_FALSE(plain->HasAlpha());
}

TEST_F(Surface_Fixture, TgaAlphaReachesTheTexture) {
    Start();
    const auto* s = dx->GetSurfaceContainer(Texture("Glow.tga", 0))->Surface.get();
    EXPECT_TRUE(s->HasAlpha());
    // The TGA's 0x40 alpha and its colours come through unchanged.
    EXPECT_EQ(s->Surface()->Pixel(0, 0), 0x40112233u);
    EXPECT_EQ(s->Surface()->Pixel(1, 1), 0xFF445566u);
    // A tga picture on a plain surface shows too.
    const auto* plain = dx->GetSurfaceContainer(Image("Glow.tga"))->Surface.get();
    // As a plain image the same file still shows its colour once the alpha byte is masked off.
    EXPECT_EQ(plain->Surface()->Pixel(1, 0) & 0xFFFFFF, 0x445566u);
}

TEST_F(Surface_Fixture, TextureFormatChoice) {
    using namespace platform;
    const Pixel_Format pal8{kFormat_Palette_Indexed_8 | kFormat_RGB, 0, 8, 0, 0, 0, 0};
    const Pixel_Format argb4444{kFormat_RGB | kFormat_Alpha_Pixels, 0, 16, 0xF00, 0xF0, 0xF, 0xF000};
    const Pixel_Format argb1555{kFormat_RGB | kFormat_Alpha_Pixels, 0, 16, 0x7C00, 0x3E0, 0x1F, 0x8000};
    const Pixel_Format rgb565{kFormat_RGB, 0, 16, 0xF800, 0x7E0, 0x1F, 0};
    const Pixel_Format luminance{kFormat_Luminance, 0, 16, 0xFF, 0, 0, 0};
    const Pixel_Format four_cc{kFormat_Four_CC, 0x31545844, 16, 0, 0, 0, 0};
    // ChooseTextureFormat returns an index into this order: luminance 0, FourCC 1, palette 2,
    // 4-4-4-4 at 3, 5-6-5 at 4, 1-5-5-5 at 5, A8R8G8B8 at 6.
    platform.Drivers[0].Texture_Formats = {luminance, four_cc, pal8, argb4444, rgb565, argb1555, Format_A8R8G8B8()};
    Start();
    // All seven are counted, including the luminance and FourCC formats that none of the choices
    // below picks.
    dx->EnumTextureFormats(0);
    EXPECT_EQ(dx->TextureFormatCount(), 7);
    // A palette at 8 bits picks the 8-bit palette format, index 2.
    EXPECT_EQ(dx->ChooseTextureFormat(true, false, 8), 2);
    // 1-5-5-5 at 5 is taken even though 4-4-4-4 at 3 comes first in the list.
    EXPECT_EQ(dx->ChooseTextureFormat(false, true, 16), 5);  // never 4-4-4-4
    // Without alpha at 16 bits, 5-6-5 at index 4.
    EXPECT_EQ(dx->ChooseTextureFormat(false, false, 16), 4);
    EXPECT_EQ(dx->ChooseTextureFormat(false, true, 32), 6);
    // No 24-bit format is listed, so -1.
    EXPECT_EQ(dx->ChooseTextureFormat(false, false, 24), -1);

    // Nothing of the wanted depth, 16 or 32 bits: "Looking for texture".
    platform.Drivers[0].Texture_Formats = {pal8, argb4444};
    // Start again so the shorter format list is read.
    Start();
    try {
        Texture("Ship.bmp", 0);
        FAIL();
    } catch (const Game_Error& error) {
        EXPECT_EQ(std::string(error.what()), "TDirectX.CreateNewSurface Ship.bmp (4x2x0) Looking for texture\r");
    }
}

TEST_F(Surface_Fixture, FailedSurfaceCreationNamesSizeAndReason) {
    // 1 << 22 is 4,194,304 pixels; 4000 x 4000 is 16,000,000, so this surface fails while the
    // primary fits.
    platform.Surface_Pixel_Limit = 1LL << 22;  // allows the primary, not a huge picture
    Start();
    try {
        dx->CreateNewSurface("Huge", 0, false, 0, nullptr, TdxSurfaceType::dxstEmptyImage,
                             TddSurfaceDimension::sdExact, TdxMemoryType::dxmtAuto, 0, 0, 16, 4000, 4000);
        FAIL();
    } catch (const Game_Error& error) {
        // The message names the surface, width x height x bits and the reason, then repeats the
        // reason after a carriage return.
        EXPECT_EQ(std::string(error.what()),
                  "TDirectX.CreateNewSurface Huge (4000x4000x16) Out of video memory\rOut of video memory");
    }
}

TEST_F(Surface_Fixture, FlexibleSurfaceMakesOneSurfacePerLineOrTheChosenOne) {
    TWDirectDrawFlexibleSurface list(&form), single(&form), mipmaps(&form), broken(&form);
    // An image list makes one entry per line.
    list.SurfaceType = TdxSurfaceType::dxstImageList;
    list.Images = {"Ship.bmp", "Dark.bmp"};
    single.SurfaceType = TdxSurfaceType::dxstTexture;
    single.Images = {"Ship.bmp", "Glow.tga"};
    // A texture takes only the chosen line, here 1, Glow.tga.
    single.SetImageIndex(1);
    mipmaps.SurfaceType = TdxSurfaceType::dxstMipMaps;
    folder.Write("images/Mip0.bmp", test::Make_Bmp_24(8, 4, test::Pattern_RGB));
    folder.Write("images/Mip1.bmp", test::Make_Bmp_24(4, 2, test::Pattern_RGB));
    // Mip maps take one line per level: 8 x 4, then 4 x 2.
    mipmaps.Images = {"Mip0.bmp", "Mip1.bmp"};
    broken.SurfaceType = TdxSurfaceType::dxstImageList;
    broken.Images = {"Dark.bmp", "Missing.bmp"};
    Start();
    ASSERT_TRUE(list.Active());
    EXPECT_EQ(list.EntryCount(), 2);
    EXPECT_EQ(list.GetBasicSurface(1)->Width(), 2);
    // Entry 2 is past the two lines, so null.
    EXPECT_EQ(list.GetBasicSurface(2), nullptr);
    ASSERT_TRUE(single.Active());
    EXPECT_EQ(single.GetSurfaceEntry(0)->Name, "Glow.tga");
    single.SetImageIndex(0);  // made again from the other line
    EXPECT_EQ(single.GetSurfaceEntry(0)->Name, "Ship.bmp");
    ASSERT_TRUE(mipmaps.Active());
    EXPECT_EQ(mipmaps.GetBasicSurface(1)->Width(), 4);  // half the first level
    // The second level does not own its surface.
    EXPECT_FALSE(mipmaps.GetSurfaceEntry(1)->OwnsSurface);
    // A failing line leaves the component inactive and takes back the
    // shared entries it had made.
    EXPECT_FALSE(broken.Active());
    EXPECT_EQ(broken.EntryCount(), 0);
    list.Stop();
    // Dark.bmp was used by both list and broken; broken gave its entry back when it failed, so
    // once list stops no entry of that name is left.
    EXPECT_EQ(dx->IndexOfSurface("Dark.bmp"), -1);
}

TEST_F(Surface_Fixture, TextureComponentFindsItsSurfaceByName) {
    TWDirect3DTexture texture(&form), missing(&form);
    // Texture components find their surface by the image name alone.
    texture.Image = "Glow.tga";
    missing.Image = "Missing.tga";
    Start();
    EXPECT_TRUE(texture.Active());
    ASSERT_NE(texture.GetTextureSurface(), nullptr);
    EXPECT_EQ(texture.GetTextureSurface()->Pixel(0, 0), 0x40112233u);
    EXPECT_FALSE(missing.Active());
    missing.Stopped();  // an inactive texture lets go of nothing
    // The other texture's surface is still there.
    EXPECT_TRUE(dx->GetSurfaceContainer(texture.SurfaceIndex()));
    // StopAll stops every component, leaving the texture inactive.
    dx->StopAll();
    EXPECT_FALSE(texture.Active());
}

}  // namespace
}  // namespace vantorex
