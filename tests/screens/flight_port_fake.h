/*
 * Stands in for the flight-command port so a test can drive the commands without a game. Each
 * query returns one of the public fields at the bottom, which a test sets beforehand, and each
 * call that changes something stores the new value and appends a line to log. A test then compares
 * log to the lines it expects. Numbers are written with four decimals so that doubles compare as
 * text, and the target cycle index and the range passed to Objects_Near are recorded without a log
 * line.
 */
#pragma once
// A fake ship and session behind the flight-command port: every call that
// changes something is written to a log, so a test states what a command
// did as a few lines.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "screens/flight_commands.h"

namespace vantorex::test {

class Fake_Flight_Port : public TFlight_Command_Port {
public:
    std::uint16_t Player_Ship_ID() const override { return ship_id; }
    // A ship counts only when its ID is non-zero and ship_exists is set, so a test can clear
    // either one to act as having no ship.
    bool Has_Player_Ship() const override { return ship_id != 0 && ship_exists; }
    double Desired_Speed() const override { return desired_speed; }
    double Maximum_Speed() const override { return max_speed; }
    // Kept between stop and full, as a ship keeps it.
    void Set_Desired_Speed(double speed) override {
        // The value is clamped to 0 and max_speed before it is logged: with max_speed 1.0, asking
        // for 1.5 logs "speed 1.0000" and asking for -1 logs "speed 0.0000".
        desired_speed = std::clamp(speed, 0.0, max_speed);
        Log("speed " + Number(desired_speed));
    }
    double Desired_Heading() const override { return heading; }
    void Set_Desired_Heading(double value) override {
        heading = value;
        Log("heading " + Number(value));
    }
    double Heading() const override { return facing; }
    void Fire_Weapon_Bank(int bank) override { Log("fire " + std::to_string(bank)); }
    // The kind is logged and item_available is returned whatever the kind.
    bool Use_First_Comp_Of_Kind(int kind) override {
        Log("use kind " + std::to_string(kind));
        return item_available;
    }
    void Use_Comp_For_Use(int n) override { Log("use item " + std::to_string(n)); }
    std::uint16_t Target_ID() const override { return target; }
    void Set_Target_ID(std::uint16_t id) override {
        target = id;
        Log("target " + std::to_string(id));
    }
    // Any ID not in gone counts as present, 0 included.
    bool Object_Exists(std::uint16_t id) const override { return gone.count(id) == 0; }
    // The near list is returned unfiltered whatever the range; last_range keeps the range that was
    // asked for, and it is mutable because this query is const.
    std::vector<TTarget_Candidate> Objects_Near(double range) const override {
        last_range = range;
        return near;
    }
    void Order_All_Fighters(int order) override { Log("order all " + std::to_string(order)); }
    std::optional<std::string> Own_Fighter_Target_Name() const override { return own_fighter; }
    void Set_Target_Fighter_Order(int order) override { Log("order target " + std::to_string(order)); }

    int Time_Rate() const override { return time_rate; }
    void Set_Time_Rate(int level) override {
        time_rate = level;
        Log("time rate " + std::to_string(level));
    }
    int Radar_Mode() const override { return radar; }
    void Set_Radar_Mode(int mode) override {
        radar = mode;
        Log("radar " + std::to_string(mode));
    }
    int Readout_Mode() const override { return readout; }
    void Set_Readout_Mode(int mode) override {
        readout = mode;
        Log("readout " + std::to_string(mode));
    }
    bool Show_Grid() const override { return grid; }
    void Set_Show_Grid(bool value) override {
        grid = value;
        Log(value ? "grid on" : "grid off");
    }
    bool Paused() const override { return paused; }
    void Set_Paused(bool value) override {
        paused = value;
        Log(value ? "paused" : "running");
    }
    int Target_Cycle_Index() const override { return cycle_index; }
    // The cycle index is stored but not logged, so a test checks it through the field.
    void Set_Target_Cycle_Index(int index) override { cycle_index = index; }
    void Change_Brightness(int step) override { Log("brightness " + std::to_string(step)); }

    int Camera_Mode() const override { return camera_mode; }
    void Set_Camera_Mode(int mode) override {
        camera_mode = mode;
        Log("camera " + std::to_string(mode));
    }
    void Move_Camera_Offset(double distance, double height) override {
        Log("camera offset " + Number(distance) + " " + Number(height));
    }

    void Launch_Game_Menu() override { Log("game menu"); }
    void Launch_Galaxy_Map() override { Log("galaxy map"); }
    void Launch_System_Map() override { Log("system map"); }
    void Launch_Mission_Status() override { Log("mission status"); }
    void Launch_Inventory() override { Log("inventory"); }
    void Launch_Ship_Status() override { Log("ship status"); }
    bool Shuttle_Available() const override { return shuttle; }
    void Shuttle_Over() override { Log("shuttle"); }
    void Message(const std::string& text) override { Log("\"" + text + "\""); }

    std::optional<TPicked_Object> Object_Under_Mouse() const override { return picked; }
    // Only a held component is dropped: the first call clears holding, logs once and returns true,
    // and any later call returns false and logs nothing.
    bool Drop_Held_Component() override {
        if (!holding) return false;
        holding = false;
        Log("drop held");
        return true;
    }
    std::optional<double> Heading_To_Mouse() const override { return mouse_heading; }
    void Play_Click() override { Log("click"); }

    // Formats with "%.4f", so 1.0 becomes "1.0000", the form the tests' expected lines use.
    static std::string Number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", value);
        return text;
    }
    void Log(const std::string& line) { log.push_back(line); }

    std::uint16_t ship_id = 1;
    bool ship_exists = true;
    // The desired speed starts at half of max_speed, and the wanted heading starts equal to
    // facing.
    double desired_speed = 0.5, max_speed = 1.0, heading = 1.0;
    // Where the ship points; the wanted heading above starts there.
    double facing = 1.0;
    bool item_available = true;
    std::uint16_t target = 0;
    std::vector<TTarget_Candidate> near;
    // IDs no longer in the system; every other ID is.
    std::set<std::uint16_t> gone;
    mutable double last_range = 0.0;
    std::optional<std::string> own_fighter;
    // camera_mode starts at 7, so a test that wants another camera mode sets it first.
    int time_rate = 2, radar = 1, readout = 1, camera_mode = 7, cycle_index = 0;
    bool grid = false, paused = false, shuttle = false, holding = false;
    std::optional<TPicked_Object> picked;
    std::optional<double> mouse_heading;
    std::vector<std::string> log;
};

}  // namespace vantorex::test
