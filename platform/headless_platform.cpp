/*
 * Provides a screenless platform with one built-in driver whose modes, devices and formats tests
 * can edit through the public Drivers list. Open_Display copies the chosen driver into a
 * Headless_Display that answers every query from that copy and refuses surfaces above the pixel
 * limit. Windows and input devices all get references to the one Display state, so the platform
 * must outlive them. Message boxes are only appended to a list.
 */
#include "platform/headless_platform.h"

namespace vantorex::platform {

namespace {

class Headless_Display : public Display_Backend {
public:
    // The driver is held by value, so edits to Drivers after Open_Display do not reach an open
    // display.
    Headless_Display(const Headless_Driver& driver, long long pixel_limit) : driver_(driver), limit_(pixel_limit) {}

    bool Can_Render_Windowed() const override { return driver_.Can_Render_Windowed; }
    Display_Mode Desktop_Mode() const override { return driver_.Desktop; }
    std::vector<Display_Mode> Display_Modes() const override { return driver_.Modes; }
    std::vector<Device_3D> Devices_3D() const override { return driver_.Devices; }
    std::vector<Z_Buffer_Format> Z_Buffer_Formats(int device) const override {
        // An index outside Devices yields an empty list; every valid index gets the same depth
        // formats.
        if (device < 0 || device >= static_cast<int>(driver_.Devices.size())) return {};
        return driver_.Z_Formats;
    }
    std::vector<Pixel_Format> Texture_Formats(int device) const override {
        if (device < 0 || device >= static_cast<int>(driver_.Devices.size())) return {};
        return driver_.Texture_Formats;
    }
    Surface_Result Create_Surface(int width, int height, const Pixel_Format& format) override {
        // Computed in long long to avoid int overflow: with the default limit 1<<28, 16384x16384
        // equals the limit and succeeds, while 16385x16384 fails.
        if (static_cast<long long>(width) * height > limit_) return {nullptr, "Out of video memory"};
        return Make_Surface(width, height, format);
    }

private:
    Headless_Driver driver_;
    long long limit_;
};

}  // namespace

std::vector<Display_Mode> Headless_Mode_List() {
    return {{640, 480, 8},   {640, 480, 16},  {640, 480, 32},   {800, 600, 16},   {800, 600, 32},
            {1024, 768, 8},  {1024, 768, 16}, {1024, 768, 32},  {1280, 1024, 16}, {1280, 1024, 32},
            {1600, 1200, 32}};
}

Headless_Platform::Headless_Platform() {
    Headless_Driver driver;
    driver.Driver = {"display 0", "Headless display", true};
    driver.Modes = Headless_Mode_List();
    driver.Devices = {{"OpenGL", "Headless renderer", true, false, false, false, true}};
    driver.Z_Formats = {{24, 8}, {24, 0}, {16, 0}};
    driver.Texture_Formats = {Format_X8R8G8B8(), Format_A8R8G8B8()};
    // Tests may replace or append drivers after construction.
    Drivers.push_back(driver);
}

std::vector<Display_Driver> Headless_Platform::Display_Drivers() {
    std::vector<Display_Driver> result;
    for (const auto& d : Drivers) result.push_back(d.Driver);
    return result;
}

std::unique_ptr<Display_Backend> Headless_Platform::Open_Display(int driver) {
    // Counted before validation, so refused opens are counted too.
    ++Open_Display_Calls;
    // An out-of-range index or a driver with Opens false yields nullptr.
    if (driver < 0 || driver >= static_cast<int>(Drivers.size()) || !Drivers[driver].Opens) return nullptr;
    return std::make_unique<Headless_Display>(Drivers[driver], Surface_Pixel_Limit);
}

// The driver index is ignored; only the injected "window" failure can refuse.
std::unique_ptr<Game_Window> Headless_Platform::Open_Window(int, const Window_Request& request, std::string& error) {
    if (Display.Failing.count("window")) {
        error = "Injected failure: window";
        return nullptr;
    }
    return std::make_unique<Headless_Window>(Display, request);
}

std::unique_ptr<Input_Device> Headless_Platform::Open_Input_Device(Input_Device_Kind kind, std::string& error) {
    return Make_Headless_Input_Device(Display, kind, error);
}

void Headless_Platform::Show_Message_Box(const std::string& caption, const std::string& text) {
    Message_Boxes.push_back({caption, text});
}

}  // namespace vantorex::platform
