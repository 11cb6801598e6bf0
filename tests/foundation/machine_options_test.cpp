/*
 * Tests TMachine_Options, the per-machine settings stored as "name = value" lines: the defaults on
 * a first run, the 48 key bindings and their defaults, saving then loading, and the rules for bad
 * or missing lines. Full_Settings writes every value a save would write and can drop or replace
 * one line, so each case changes a single thing against a known base. The cases show that a bad
 * value line returns all values to their defaults but keeps the keys. A bad key returns that key
 * and every later key to its default, and an out-of-range brightness is only clamped.
 */
#include "foundation/machine_options.h"

#include <gtest/gtest.h>

#include "foundation/game_error.h"
#include "foundation/user_folders.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

using test::Temp_Folder;

// A settings file with every value stored, as a save writes it, with keys
// 1 ... 48 bound to 500 + the number.
std::string Full_Settings(std::string_view replace_name = "", std::string_view replace_line = "") {
    std::string text;
    const auto add = [&](std::string_view name, std::string_view value) {
        // With no replacement the line is left out, so the name is missing from the file;
        // otherwise the replacement takes the line's place, keeping the order.
        if (name == replace_name) {
            if (!replace_line.empty()) text += std::string(replace_line) + "\n";
            return;
        }
        text += std::string(name) + " = " + std::string(value) + "\n";
    };
    add("Play Sounds", "false");
    add("Play Music", "false");
    add("Generate Debug Output", "true");
    add("Sound Volume Level", "3");
    add("Music Volume Level", "4");
    add("Install Directory", "/Opt/Vantorex/");
    add("Display Driver Text", "Primary Display Driver");
    add("Display Driver Index", "0");
    add("Video Mode Text", "1024 x 768 x 32");
    add("Video Mode Index", "7");
    add("3D Device Text", "Software Renderer");
    add("3D Device Index", "2");
    add("Back Clipping Plane", "2500");
    add("Video Memory Usage", "true");
    add("Stellar Detail Level High", "false");
    add("Background Detail Level High", "false");
    add("Last Saved Game Slot", "9");
    add("Brightness Increase", "-12.5");
    // Each key's stored value is 500 plus its number, so Key 12 reads 512; tests compare against
    // that to tell a stored key from its default.
    for (int i = 1; i <= 48; ++i) add("Key " + std::to_string(i), std::to_string(500 + i));
    return text;
}

void Expect_Value_Defaults(const TMachine_Options& options) {
    EXPECT_TRUE(options.Play_Sounds);
    EXPECT_TRUE(options.Play_Music);
    EXPECT_FALSE(options.Generate_Debug_Output);
    EXPECT_EQ(options.Sound_Volume_Level, 10);
    EXPECT_EQ(options.Music_Volume_Level, 6);
    // The install directory defaults to the program's current folder, not to an empty text.
    EXPECT_EQ(options.Install_Directory, TMachine_Options::Current_Install_Directory());
    EXPECT_EQ(options.Display_Driver_Text, "");
    EXPECT_EQ(options.Display_Driver_Index, -1);
    EXPECT_EQ(options.Video_Mode_Index, -1);
    EXPECT_EQ(options.D3D_Device_Index, -1);
    EXPECT_EQ(options.Back_Clipping_Plane, 1000);
    EXPECT_FALSE(options.Video_Memory_Usage);
    EXPECT_TRUE(options.Stellar_Detail_Level_High);
    EXPECT_TRUE(options.Background_Detail_Level_High);
    EXPECT_EQ(options.Last_Saved_Game_Slot, 0);
    EXPECT_EQ(options.Brightness_Increase, 0.0);
}

// Checks that keys first through 48 hold their default bindings.
void Expect_Default_Keys_From(const TMachine_Options& options, int first) {
    for (int i = first; i <= 48; ++i) EXPECT_EQ(options.Key(i), TMachine_Options::Default_Key(i)) << "key " << i;
}

class Machine_Options_File : public ::testing::Test {
protected:
    // Writes to the same config/settings.ini path that file names.
    std::filesystem::path Write(std::string_view text) { return scratch.Make_File("config/settings.ini", text); }
    Temp_Folder scratch;
    std::filesystem::path file = scratch / "config/settings.ini";
};

TEST_F(Machine_Options_File, FirstRunGivesDefaultsAndWritesNothing) {
    TMachine_Options options;
    // Before any load every key is -1, meaning unbound; loading fills in the defaults.
    for (int i = 1; i <= 48; ++i) EXPECT_EQ(options.Key(i), -1);
    options.Load_Machine_Options(file);
    Expect_Value_Defaults(options);
    Expect_Default_Keys_From(options, 1);
    // Loading a missing file creates no config folder, so a first run leaves the disk untouched.
    EXPECT_FALSE(std::filesystem::exists(scratch / "config"));
}

TEST_F(Machine_Options_File, DefaultKeysAreTheGamesBindings) {
    const struct {
        int command;
        std::int32_t key;
    } bindings[] = {{1, 49},  {4, 52},  {5, 221}, {6, 219}, {7, 220}, {8, 8},     {9, 81},     {17, 187},
                    {18, 189}, {26, 112}, {33, 119}, {35, 32}, {40, 37}, {41, 39},  {42, 77},    {43, 1082},
                    {45, 1065}, {48, 1076}};
    for (const auto& b : bindings) EXPECT_EQ(TMachine_Options::Default_Key(b.command), b.key) << b.command;
    TMachine_Options options;
    // Key numbers run from 1 to 48; 0 and 49 throw EListError.
    EXPECT_THROW(options.Key(0), EListError);
    EXPECT_THROW(options.Set_Key(49, 1), EListError);
    options.Set_Key(3, 90);
    // Called with false, it binds only unbound keys and keeps key 3 at 90; called with true, it
    // resets every key, and key 3 becomes 51.
    options.Set_Default_Keys(false);
    EXPECT_EQ(options.Key(3), 90);
    EXPECT_EQ(options.Key(4), 52);
    options.Set_Default_Keys(true);
    EXPECT_EQ(options.Key(3), 51);
}

TEST_F(Machine_Options_File, SaveAndLoadKeepEveryValue) {
    TMachine_Options saved;
    saved.Play_Sounds = false;
    saved.Generate_Debug_Output = true;
    saved.Sound_Volume_Level = 255;
    // A text holding '=', a comma and spaces must load back whole, not cut at the inner '='.
    saved.Display_Driver_Text = "Driver = with equals, and spaces";
    saved.Video_Mode_Index = 12;
    saved.D3D_Device_Text = "Hardware";
    // A negative clipping plane and a fractional negative brightness check that signs and
    // fractions survive the text form.
    saved.Back_Clipping_Plane = -7;
    saved.Video_Memory_Usage = true;
    saved.Background_Detail_Level_High = false;
    saved.Last_Saved_Game_Slot = 10;
    saved.Brightness_Increase = -12.5;
    saved.Set_Default_Keys(true);
    saved.Set_Key(36, 1000 + 75);
    ASSERT_TRUE(saved.Save_Machine_Options(file));  // the config folder is made

    const std::string text = Temp_Folder::Read_Any(file);
    EXPECT_NE(text.find("\nPlay Sounds = false\n"), std::string::npos);
    EXPECT_NE(text.find("\nBrightness Increase = -12.5\n"), std::string::npos);
    EXPECT_NE(text.find("\n3D Device Text = Hardware\n"), std::string::npos);
    EXPECT_NE(text.find("\nKey 36 = 1075\n"), std::string::npos);
    // The program's own folder, spelt as on the disk (never lower-cased).
    EXPECT_NE(text.find("\nInstall Directory = " + TMachine_Options::Current_Install_Directory() + "\n"),
              std::string::npos);

    TMachine_Options loaded;
    loaded.Load_Machine_Options(file);
    EXPECT_FALSE(loaded.Play_Sounds);
    // Play_Music was never changed, so it reloads as its default, true.
    EXPECT_TRUE(loaded.Play_Music);
    EXPECT_TRUE(loaded.Generate_Debug_Output);
    EXPECT_EQ(loaded.Sound_Volume_Level, 255);
    EXPECT_EQ(loaded.Display_Driver_Text, saved.Display_Driver_Text);
    EXPECT_EQ(loaded.Video_Mode_Index, 12);
    EXPECT_EQ(loaded.D3D_Device_Text, "Hardware");
    EXPECT_EQ(loaded.Back_Clipping_Plane, -7);
    EXPECT_TRUE(loaded.Video_Memory_Usage);
    EXPECT_FALSE(loaded.Background_Detail_Level_High);
    EXPECT_EQ(loaded.Last_Saved_Game_Slot, 10);
    EXPECT_EQ(loaded.Brightness_Increase, -12.5);
    EXPECT_EQ(loaded.Key(36), 1075);
    // Key 37 was filled by Set_Default_Keys(true), so it reloads as its default, 76.
    EXPECT_EQ(loaded.Key(37), 76);
}

TEST_F(Machine_Options_File, StoredValuesAreReadVerbatim) {
    TMachine_Options options;
    options.Load_Machine_Options(Write(Full_Settings()));
    EXPECT_FALSE(options.Play_Sounds);
    EXPECT_EQ(options.Install_Directory, "/Opt/Vantorex/");  // letter case kept
    EXPECT_EQ(options.Video_Mode_Text, "1024 x 768 x 32");
    EXPECT_EQ(options.D3D_Device_Index, 2);
    EXPECT_EQ(options.Brightness_Increase, -12.5);
    // Every stored key is read as written; none falls back to its default.
    for (int i = 1; i <= 48; ++i) EXPECT_EQ(options.Key(i), 500 + i);
}

TEST_F(Machine_Options_File, LoadRules) {
    const struct {
        const char* why;
        std::string text;
        bool value_defaults;
        int first_default_key;  // keys before it keep their stored 500 + n
    } cases[] = {
        {"no Play Sounds: nothing is read", Full_Settings("Play Sounds"), true, 1},
        {"a missing value: value defaults, keys kept", Full_Settings("Music Volume Level"), true, 49},
        {"a byte above 255", Full_Settings("Sound Volume Level", "Sound Volume Level = 256"), true, 49},
        {"a negative byte", Full_Settings("Last Saved Game Slot", "Last Saved Game Slot = -1"), true, 49},
        {"an integer that is no number", Full_Settings("Video Mode Index", "Video Mode Index = 7x"), true, 49},
        {"an integer past 32 bits", Full_Settings("Back Clipping Plane", "Back Clipping Plane = 4294967296"), true,
         49},
        {"a brightness that is no number", Full_Settings("Brightness Increase", "Brightness Increase = 1,5"), true,
         49},
        {"a brightness of nan", Full_Settings("Brightness Increase", "Brightness Increase = nan"), true, 49},
        {"a bad key stops the keys", Full_Settings("Key 5", "Key 5 = five"), false, 5},
        {"a missing key stops the keys", Full_Settings("Key 30"), false, 30},
        {"an empty text is a value", Full_Settings("Video Mode Text", "Video Mode Text ="), false, 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TMachine_Options options;
        options.Load_Machine_Options(Write(c.text));
        if (c.value_defaults) {
            Expect_Value_Defaults(options);
        } else {
            EXPECT_FALSE(options.Play_Sounds);
            EXPECT_EQ(options.Back_Clipping_Plane, 2500);
        }
        // The keys before the first failing key keep their stored 500 + n, and the keys from it
        // onward take their defaults.
        for (int i = 1; i < c.first_default_key; ++i) EXPECT_EQ(options.Key(i), 500 + i) << "key " << i;
        Expect_Default_Keys_From(options, c.first_default_key);
    }
}

TEST_F(Machine_Options_File, BrightnessBeyondItsLimitsIsHeldAloneAndTheRestIsKept) {
    const struct {
        const char* stored;
        double read;
    } cases[] = {{"300", 255.0}, {"-1e9", -255.0}, {"inf", 255.0}, {"-255", -255.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TMachine_Options options;
        options.Load_Machine_Options(
            Write(Full_Settings("Brightness Increase", std::string("Brightness Increase = ") + c.stored)));
        EXPECT_EQ(options.Brightness_Increase, c.read);
        EXPECT_EQ(options.Display_Driver_Text, "Primary Display Driver");
        EXPECT_EQ(options.Video_Mode_Index, 7);
        EXPECT_EQ(options.Sound_Volume_Level, 3);
        EXPECT_EQ(options.Music_Volume_Level, 4);
        EXPECT_FALSE(options.Stellar_Detail_Level_High);
        EXPECT_EQ(options.Last_Saved_Game_Slot, 9);
    }
}

TEST_F(Machine_Options_File, FlagTexts) {
    const struct {
        const char* play_sounds;
        const char* video_memory;
        bool sounds;
        bool memory;
    } cases[] = {
        {"FALSE", "TRUE", false, true},
        {"no", "yes", true, false},
        {"False", "", false, false},
    };
    for (const auto& c : cases) {
        std::string text = Full_Settings("Play Sounds", std::string("Play Sounds = ") + c.play_sounds);
        text += std::string("Video Memory Usage = ") + c.video_memory + "\n";  // the later line wins
        TMachine_Options options;
        options.Load_Machine_Options(Write(text));
        EXPECT_EQ(options.Play_Sounds, c.sounds) << c.play_sounds;
        EXPECT_EQ(options.Video_Memory_Usage, c.memory) << c.video_memory;
    }
}

TEST_F(Machine_Options_File, AStoredUnboundKeyGetsItsDefault) {
    TMachine_Options options;
    // A stored -1 means unbound. Only that key gets its default, 73, and the keys on either side
    // keep their stored values, unlike a bad key, which resets every later key.
    options.Load_Machine_Options(Write(Full_Settings("Key 12", "Key 12 = -1")));
    EXPECT_EQ(options.Key(11), 511);
    EXPECT_EQ(options.Key(12), 73);
    EXPECT_EQ(options.Key(13), 513);
}

TEST_F(Machine_Options_File, SavingTheInstallDirectoryKeepsTheOtherLines) {
    TMachine_Options options;
    // With no file present, saving the install directory writes only that one line.
    ASSERT_TRUE(options.Save_Install_Directory(file));
    EXPECT_EQ(Temp_Folder::Read_Any(file),
              "Install Directory = " + TMachine_Options::Current_Install_Directory() + "\n");
    // Alone it is no settings file: the next load gives the defaults.
    options.Load_Machine_Options(file);
    Expect_Value_Defaults(options);

    Write(Full_Settings());
    ASSERT_TRUE(options.Save_Install_Directory(file));
    // Over a full file the save replaces only the directory line, so Play Sounds and Key 48 still
    // load as stored.
    options.Load_Machine_Options(file);
    EXPECT_FALSE(options.Play_Sounds);
    EXPECT_EQ(options.Install_Directory, TMachine_Options::Current_Install_Directory());
    EXPECT_EQ(options.Key(48), 548);
}

TEST_F(Machine_Options_File, TheGameSettingsLiveInTheConfigFolder) {
    // The argument-free Settings_File_Path, Save and Load then use the config folder set here.
    Set_User_Folders(TUser_Folders(scratch / "content", scratch / "data", scratch / "config"));
    EXPECT_EQ(TMachine_Options::Settings_File_Path(), scratch / "config/settings.ini");
    Machine_Options = std::make_unique<TMachine_Options>();
    Machine_Options->Music_Volume_Level = 2;
    ASSERT_TRUE(Machine_Options->Save_Machine_Options());
    TMachine_Options again;
    again.Load_Machine_Options();
    EXPECT_EQ(again.Music_Volume_Level, 2);
    // The global Machine_Options is released so later tests do not see it.
    Machine_Options.reset();
}

TEST(Machine_Options, Brightness) {
    TMachine_Options options;
    const struct {
        double start;
        bool increase;
        double result;
    } steps[] = {{250, true, 255}, {255, true, 255}, {-253, false, -255}, {0, true, 5}, {3, false, -2}};
    for (const auto& s : steps) {
        options.Brightness_Increase = s.start;
        s.increase ? options.Increase_Brightness() : options.Decrease_Brightness();
        EXPECT_EQ(options.Brightness_Increase, s.result) << s.start;
    }

    const struct {
        double brightness;
        D3DCOLOR in;
        D3DCOLOR out;
    } colours[] = {
        {10, 0xFFFA0000u, 0x00FF0A0Au},    // red 250 + 10 holds at 255; alpha goes
        {0.9, 0x00646464u, 0x00646464u},   // the fraction is cut off
        {-20, 0x80103040u, 0x00001C2Cu},   // red held at 0
        {-0.5, 0x00000001u, 0x00000000u},  // 0.5 cut to 0
    };
    // Brightness is added to each colour channel, the sum is cut to a whole number and held within
    // 0 to 255, and alpha becomes 0. At -20, channels 0x10, 0x30 and 0x40 give 0, 0x1C and 0x2C.
    for (const auto& c : colours) {
        options.Brightness_Increase = c.brightness;
        EXPECT_EQ(options.Apply_Brightness(c.in), c.out) << c.brightness;
    }
}

}  // namespace
}  // namespace vantorex
