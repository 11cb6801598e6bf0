/*
 * Keeps the machine-wide settings in a plain "name = value" text file in the user's config folder.
 * Loading reads the whole file into a map keyed by lower-cased names. A Value_Reader then takes
 * each setting with its fallback and notes any that is missing or malformed; any such failure
 * resets every value setting to its default. Key bindings are read separately, and unbound ones
 * take their defaults. Saving writes every setting in a fixed order, and Save_Install_Directory
 * rewrites just one line of an existing file.
 */
#include "foundation/machine_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>

#include "foundation/atomic_file.h"
#include "foundation/game_error.h"
#include "foundation/text.h"
#include "foundation/user_folders.h"

namespace vantorex {

namespace fs = std::filesystem;

std::unique_ptr<TMachine_Options> Machine_Options;

namespace {

constexpr std::string_view kSettings_File_Name = "settings.ini";
constexpr std::string_view kInstall_Directory = "Install Directory";

// Windows virtual-key codes of the default bindings, commands 1 to 48.
constexpr std::array<std::int32_t, TMachine_Options::Key_Count> kDefault_Keys = {
    49,   50,   51,   52,                          // 1 ... 4: digits 1 to 4
    221,  219,  220,  8,                           // ] [ \ Backspace
    81,   87,   69,                                // Q W E
    73,   85,   89,   84,   79,                    // I U Y T O
    187,  189,                                     // = -
    82,                                            // R
    90,   88,   67,   86,   66,   78,              // Z X C V B N
    112,  113,  114,  115,  116,  117,  118, 119,  // F1 ... F8
    71,   32,   75,   76,   70,   83,              // G Space K L F S
    37,   39,                                      // Left, Right
    77,                                            // M
    1082, 1084, 1065, 1070, 1066, 1076,            // Ctrl+R Ctrl+T Ctrl+A Ctrl+F Ctrl+B Ctrl+L
};

// Key_Value_Name(1) is "Key 1"; the file holds one such line per command.
std::string Key_Value_Name(int index) { return "Key " + std::to_string(index); }

// The lines of a settings file by value name (letter case ignored, as the
// names were in the registry). Blank lines, lines without "=" and lines
// starting with "#" or ";" are not values.
using Settings_Values = std::map<std::string, std::string>;

std::optional<Settings_Values> Read_Settings_File(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // A file that cannot be opened gives nullopt, which Load_Machine_Options treats like a file
    // without settings.
    if (!stream) return std::nullopt;
    Settings_Values values;
    std::string line;
    while (std::getline(stream, line)) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#' || text.front() == ';') continue;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        // A later line with the same name, in any case, overwrites an earlier one. The value is
        // everything after the first "=", so "a = b=c" stores "b=c" under "a".
        values[Lower_Case(Trim(text.substr(0, equals)))] = std::string(Trim(text.substr(equals + 1)));
    }
    // Reaching the end of the file sets the fail state but not bad, so only a real read error
    // discards what was read.
    if (stream.bad()) return std::nullopt;
    return values;
}

const std::string* Find_Value(const Settings_Values& values, std::string_view name) {
    // The name is lower-cased the same way as the stored names, so lookups ignore case.
    const auto found = values.find(Lower_Case(name));
    return found == values.end() ? nullptr : &found->second;
}

template <typename Number>
std::optional<Number> Parse_Whole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: "12x" and "" both fail, as does a number out of range for Number.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string Format_Double(double value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // so a saved brightness loads unchanged.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Reads the values one by one; the first failure is remembered.
class Value_Reader {
public:
    explicit Value_Reader(const Settings_Values& values) : values_(values) {}

    bool Failed() const { return failed_; }

    // Any text but "false" (in any case) is true.
    bool Flag_Unless_False(std::string_view name, bool fallback) {
        const std::string* text = Get(name);
        // "no" or "0" therefore reads as true.
        return text ? !Same_Text(*text, "false") : fallback;
    }
    // Only "true" (in any case) is true.
    bool Flag_Only_True(std::string_view name, bool fallback) {
        const std::string* text = Get(name);
        // "yes" or "1" therefore reads as false.
        return text ? Same_Text(*text, "true") : fallback;
    }
    std::uint8_t Byte(std::string_view name, std::uint8_t fallback) {
        const auto value = Whole(name);
        if (!value) return fallback;
        // A whole number outside 0 .. 255, such as 300, is a failure and gives the fallback. Text
        // that does not parse has already failed inside Whole.
        if (*value < 0 || *value > 255) return Fail(fallback);
        return static_cast<std::uint8_t>(*value);
    }
    std::int32_t Integer(std::string_view name, std::int32_t fallback) {
        const auto value = Whole(name);
        // Text that is not a whole int32 has been marked as a failure by Whole, and gives the
        // fallback.
        return value ? *value : fallback;
    }
    std::string Text(std::string_view name) {
        const std::string* text = Get(name);
        // A missing name has been marked as a failure by Get, and gives empty text.
        return text ? *text : std::string();
    }
    double Brightness(std::string_view name, double fallback) {
        const std::string* text = Get(name);
        if (!text) return fallback;
        // The whole text must read as a double. NaN is a failure, while an infinity or "1e9" is
        // held to the limit by the clamp below.
        const auto value = Parse_Whole<double>(*text);
        if (!value || std::isnan(*value)) return Fail(fallback);
        // A value beyond the limits is held to them; the other settings stay.
        return std::clamp(*value, -TMachine_Options::Brightness_Limit, TMachine_Options::Brightness_Limit);
    }

private:
    const std::string* Get(std::string_view name) {
        // A missing name counts as a failure, so a file lacking any one setting makes the load
        // fall back to defaults.
        const std::string* text = Find_Value(values_, name);
        if (!text) failed_ = true;
        return text;
    }
    std::optional<std::int32_t> Whole(std::string_view name) {
        const std::string* text = Get(name);
        if (!text) return std::nullopt;
        const auto value = Parse_Whole<std::int32_t>(*text);
        if (!value) failed_ = true;
        return value;
    }
    template <typename T>
    T Fail(T fallback) {
        failed_ = true;
        return fallback;
    }

    const Settings_Values& values_;
    bool failed_ = false;
};

// A value on one line: line breaks inside it would split the entry.
std::string One_Line(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c == '\r' || c == '\n') c = ' ';
    return result;
}

void Add_Line(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    out += " = ";
    out += One_Line(value);
    out += '\n';
}

std::string_view Bool_Text(bool value) { return value ? "true" : "false"; }

}  // namespace

TMachine_Options::TMachine_Options() {
    // The keys are left unbound: defaults are filled in only by a load or by Set_Default_Keys.
    Set_Value_Defaults();
    keys_.fill(Unbound_Key);
}

void TMachine_Options::Set_Value_Defaults() {
    Play_Sounds = true;
    Play_Music = true;
    Generate_Debug_Output = false;
    Sound_Volume_Level = 10;
    Music_Volume_Level = 6;
    Install_Directory = Current_Install_Directory();
    Display_Driver_Text.clear();
    Display_Driver_Index = -1;
    Video_Mode_Text.clear();
    Video_Mode_Index = -1;
    D3D_Device_Text.clear();
    D3D_Device_Index = -1;
    Back_Clipping_Plane = 1000;
    Video_Memory_Usage = false;
    Stellar_Detail_Level_High = true;
    Background_Detail_Level_High = true;
    Last_Saved_Game_Slot = 0;
    Brightness_Increase = 0.0;
}

std::int32_t TMachine_Options::Key(int index) const {
    // Command numbers run from 1 to Key_Count, so 0 or Key_Count + 1 throws EListError.
    if (index < 1 || index > Key_Count) throw EListError();
    return keys_[static_cast<std::size_t>(index - 1)];
}

void TMachine_Options::Set_Key(int index, std::int32_t value) {
    if (index < 1 || index > Key_Count) throw EListError();
    keys_[static_cast<std::size_t>(index - 1)] = value;
}

std::int32_t TMachine_Options::Default_Key(int index) {
    if (index < 1 || index > Key_Count) throw EListError();
    return kDefault_Keys[static_cast<std::size_t>(index - 1)];
}

void TMachine_Options::Set_Default_Keys(bool all) {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (all || keys_[i] == Unbound_Key) keys_[i] = kDefault_Keys[i];
}

void TMachine_Options::Load_Machine_Options(const fs::path& file) {
    // Clearing first means keys absent from this file end up unbound and then take their defaults,
    // rather than keeping the codes of an earlier load.
    keys_.fill(Unbound_Key);
    const auto values = Read_Settings_File(file);
    bool use_defaults = true;
    // "Play Sounds" marks a usable file. Without it nothing is read and every setting takes its
    // default.
    if (values && Find_Value(*values, "Play Sounds")) {
        Value_Reader read(*values);
        Play_Sounds = read.Flag_Unless_False("Play Sounds", true);
        Play_Music = read.Flag_Unless_False("Play Music", true);
        Generate_Debug_Output = read.Flag_Unless_False("Generate Debug Output", false);
        Sound_Volume_Level = read.Byte("Sound Volume Level", 10);
        Music_Volume_Level = read.Byte("Music Volume Level", 6);
        Install_Directory = read.Text(kInstall_Directory);
        Display_Driver_Text = read.Text("Display Driver Text");
        Display_Driver_Index = read.Integer("Display Driver Index", -1);
        Video_Mode_Text = read.Text("Video Mode Text");
        Video_Mode_Index = read.Integer("Video Mode Index", -1);
        D3D_Device_Text = read.Text("3D Device Text");
        D3D_Device_Index = read.Integer("3D Device Index", -1);
        Back_Clipping_Plane = read.Integer("Back Clipping Plane", 1000);
        Video_Memory_Usage = read.Flag_Only_True("Video Memory Usage", false);
        Stellar_Detail_Level_High = read.Flag_Unless_False("Stellar Detail Level High", true);
        Background_Detail_Level_High = read.Flag_Unless_False("Background Detail Level High", true);
        Last_Saved_Game_Slot = read.Byte("Last Saved Game Slot", 0);
        Brightness_Increase = read.Brightness("Brightness Increase", 0.0);
        // One missing or bad value discards all the values just read, not only that one.
        // Install_Directory then comes from Current_Install_Directory.
        use_defaults = read.Failed();

        // The keys are read on their own: the first that fails ends the
        // reading, and it and those after it stay unbound.
        for (int index = 1; index <= Key_Count; ++index) {
            const std::string* text = Find_Value(*values, Key_Value_Name(index));
            const auto value = text ? Parse_Whole<std::int32_t>(*text) : std::nullopt;
            // If "Key 5" is missing, keys 1 to 4 keep the file's codes and keys 5 onward stay
            // unbound until Set_Default_Keys fills them.
            if (!value) break;
            keys_[static_cast<std::size_t>(index - 1)] = *value;
        }
    }
    // Only the value settings are reset here; the keys read above are kept.
    if (use_defaults) Set_Value_Defaults();
    Set_Default_Keys(false);
}

void TMachine_Options::Load_Machine_Options() { Load_Machine_Options(Settings_File_Path()); }

bool TMachine_Options::Save_Machine_Options(const fs::path& file, std::string* error) const {
    // The first line starts with "#", so Read_Settings_File skips it on the next load.
    std::string out = "# Vantorex machine settings\n";
    Add_Line(out, "Play Sounds", Bool_Text(Play_Sounds));
    Add_Line(out, "Play Music", Bool_Text(Play_Music));
    Add_Line(out, "Generate Debug Output", Bool_Text(Generate_Debug_Output));
    Add_Line(out, "Sound Volume Level", std::to_string(Sound_Volume_Level));
    Add_Line(out, "Music Volume Level", std::to_string(Music_Volume_Level));
    // The folder the game runs from now, not the one read.
    Add_Line(out, kInstall_Directory, Current_Install_Directory());
    Add_Line(out, "Display Driver Text", Display_Driver_Text);
    Add_Line(out, "Display Driver Index", std::to_string(Display_Driver_Index));
    Add_Line(out, "Video Mode Text", Video_Mode_Text);
    Add_Line(out, "Video Mode Index", std::to_string(Video_Mode_Index));
    Add_Line(out, "3D Device Text", D3D_Device_Text);
    Add_Line(out, "3D Device Index", std::to_string(D3D_Device_Index));
    Add_Line(out, "Back Clipping Plane", std::to_string(Back_Clipping_Plane));
    Add_Line(out, "Video Memory Usage", Bool_Text(Video_Memory_Usage));
    Add_Line(out, "Stellar Detail Level High", Bool_Text(Stellar_Detail_Level_High));
    Add_Line(out, "Background Detail Level High", Bool_Text(Background_Detail_Level_High));
    Add_Line(out, "Last Saved Game Slot", std::to_string(Last_Saved_Game_Slot));
    // Written with to_chars, so the value reads back exactly through Parse_Whole<double>.
    Add_Line(out, "Brightness Increase", Format_Double(Brightness_Increase));
    for (int index = 1; index <= Key_Count; ++index)
        Add_Line(out, Key_Value_Name(index), std::to_string(keys_[static_cast<std::size_t>(index - 1)]));
    return Write_File_Atomically(file, out, error);
}

bool TMachine_Options::Save_Machine_Options(std::string* error) const {
    return Save_Machine_Options(Settings_File_Path(), error);
}

bool TMachine_Options::Save_Install_Directory(const fs::path& file, std::string* error) const {
    // Every other line stays as it is; the value replaces its old line or
    // is added at the end.
    std::string out;
    bool replaced = false;
    std::ifstream stream(file, std::ios::binary);
    std::string line;
    // A file that cannot be opened ends the loop at once, leaving only the install line to write.
    while (stream && std::getline(stream, line)) {
        // A trailing '\r' is stripped, so CRLF lines are rewritten with "\n" endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view text = Trim(line);
        const auto equals = text.find('=');
        // An "=" was found, so text is not empty when front() is read.
        const bool is_install = equals != std::string_view::npos && text.front() != '#' && text.front() != ';' &&
                                Same_Text(Trim(text.substr(0, equals)), kInstall_Directory);
        if (is_install) {
            // Only the first matching line is replaced; later duplicates are dropped, so the file
            // ends up with one install line.
            if (!replaced) Add_Line(out, kInstall_Directory, Current_Install_Directory());
            replaced = true;
            continue;
        }
        out += line;
        out += '\n';
    }
    if (!replaced) Add_Line(out, kInstall_Directory, Current_Install_Directory());
    return Write_File_Atomically(file, out, error);
}

bool TMachine_Options::Save_Install_Directory(std::string* error) const {
    return Save_Install_Directory(Settings_File_Path(), error);
}

D3DCOLOR TMachine_Options::Apply_Brightness(D3DCOLOR colour) const {
    const auto channel = [this](D3DCOLOR value) -> D3DCOLOR {
        // Each channel is the low byte plus the offset, truncated. With offset 20.5, a channel of
        // 240 gives 260, which is held at 255. With offset -15.7, a channel of 10 gives -5, which
        // becomes 0.
        const double lit = std::trunc(static_cast<double>(value & 0xFFu) + Brightness_Increase);
        if (!(lit > 0.0)) return 0;
        return lit >= 255.0 ? 255u : static_cast<D3DCOLOR>(lit);
    };
    // Only the three low bytes are rebuilt, so the top byte of the input, alpha in D3DCOLOR, comes
    // out as 0.
    return (channel(colour >> 16) << 16) | (channel(colour >> 8) << 8) | channel(colour);
}

void TMachine_Options::Increase_Brightness() {
    // The step is added first and the result then held at the limit, so repeated presses stop at
    // Brightness_Limit.
    Brightness_Increase += Brightness_Step;
    if (Brightness_Increase > Brightness_Limit) Brightness_Increase = Brightness_Limit;
}

void TMachine_Options::Decrease_Brightness() {
    Brightness_Increase -= Brightness_Step;
    // Mirrors the increase and stops at the negative limit.
    if (Brightness_Increase < -Brightness_Limit) Brightness_Increase = -Brightness_Limit;
}

// The file lives in the config folder given by User_Folders, not beside the executable.
fs::path TMachine_Options::Settings_File_Path() { return User_Folders().Config_Folder() / kSettings_File_Name; }

std::string TMachine_Options::Current_Install_Directory() {
    std::string folder = Executable_Folder().string();
    // A trailing '/' is added when missing, so "/opt/game" becomes "/opt/game/" and an empty
    // result becomes "/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace vantorex
