#include "screens/flight_commands.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantorex {

namespace {

constexpr double kTwo_Pi = 6.283185307179586;
constexpr double kTurn_Step = 0.0872664626;  // 5 degrees
constexpr double kNo_Enemy_Distance = 999999.0;
constexpr int kTime_Rate_Levels = 4;
constexpr int kRadar_Modes = 4;
constexpr int kReadout_Modes = 2;
constexpr int kFirst_View_Command = 26;
constexpr int kLast_View_Command = 33;

const std::array<const char*, 4> kTime_Rate_Texts = {"Time Rate set to 1X", "Time Rate set to 2X",
                                                      "Time Rate set to 4X", "Time Rate set to 8X"};
const std::array<const char*, 4> kRadar_Texts = {"Radar set to entire system", "Radar set to 300 ls range",
                                                  "Radar set to 150 ls range", "Radar set to 75 ls range"};

void Change_Speed(TFlight_Command_Port& port, double quarters, const char* text) {
    port.Set_Desired_Speed(port.Desired_Speed() + quarters * 0.25 * port.Maximum_Speed());
    port.Message(text);
}

void Use_Kind(TFlight_Command_Port& port, int kind, const char* text) {
    if (port.Use_First_Comp_Of_Kind(kind)) port.Message(text);
}

void Order_Fighters(TFlight_Command_Port& port, int order, const char* text) {
    port.Order_All_Fighters(order);
    port.Message(text);
}

void Turn(TFlight_Command_Port& port, double step) {
    double heading = port.Desired_Heading() + step;
    while (heading >= kTwo_Pi) heading -= kTwo_Pi;
    while (heading < 0.0) heading += kTwo_Pi;
    port.Set_Desired_Heading(heading);
}

void Set_Time_Rate(TFlight_Command_Port& port, int level) {
    port.Set_Time_Rate(level);
    port.Message(kTime_Rate_Texts[static_cast<std::size_t>(level - 1)]);
}

// Commands that act on the player's ship, its target or its fighters.
bool Needs_Ship(int n) { return (n >= 1 && n <= 16) || (n >= 40 && n <= 48); }

}  // namespace

void Execute_Command(TFlight_Command_Port& port, int n) {
    if (Needs_Ship(n) && !port.Has_Player_Ship()) return;
    if (n >= kFirst_View_Command && n <= kLast_View_Command) {
        port.Set_Camera_Mode(n - kFirst_View_Command + 1);
        return;
    }
    switch (n) {
        case 1: case 2: case 3: case 4: port.Fire_Weapon_Bank(n); break;
        case 5: Change_Speed(port, 1.0, "Speed increased 25%"); break;
        case 6: Change_Speed(port, -1.0, "Speed decreased 25%"); break;
        case 7:
            port.Set_Desired_Speed(port.Maximum_Speed());
            port.Message("Speed set to full");
            break;
        case 8:
            port.Set_Desired_Speed(0.0);
            port.Message("Speed set to zero");
            break;
        case 9: Use_Kind(port, 1, "Shields energized"); break;
        case 10: Use_Kind(port, 2, "Armor repaired"); break;
        case 11: Use_Kind(port, 3, "Hull repaired"); break;
        case 12: case 13: case 14: case 15: case 16: Select_Player_Target(port, n - 11); break;
        case 17:
            if (port.Time_Rate() < kTime_Rate_Levels) Set_Time_Rate(port, std::max(1, port.Time_Rate() + 1));
            break;
        case 18:
            if (port.Time_Rate() >= 2) Set_Time_Rate(port, std::min(kTime_Rate_Levels, port.Time_Rate() - 1));
            break;
        case 19: {
            int mode = port.Radar_Mode() + 1;
            if (mode > kRadar_Modes || mode < 1) mode = 1;
            port.Set_Radar_Mode(mode);
            port.Message(kRadar_Texts[static_cast<std::size_t>(mode - 1)]);
            break;
        }
        case 20: port.Launch_Game_Menu(); break;
        case 21: port.Launch_Galaxy_Map(); break;
        case 22: port.Launch_System_Map(); break;
        case 23: port.Launch_Mission_Status(); break;
        case 24: port.Launch_Inventory(); break;
        case 25: port.Launch_Ship_Status(); break;
        case 34: port.Set_Show_Grid(!port.Show_Grid()); break;
        case 35: port.Set_Paused(!port.Paused()); break;
        case 36: port.Change_Brightness(1); break;
        case 37: port.Change_Brightness(-1); break;
        case 38: {
            int mode = port.Readout_Mode() + 1;
            if (mode > kReadout_Modes || mode < 1) mode = 1;
            port.Set_Readout_Mode(mode);
            port.Message(mode == 1 ? "Ship Readout set to vertical" : "Ship Readout set to horizontal");
            break;
        }
        case 39:
            if (port.Shuttle_Available()) port.Shuttle_Over();
            break;
        case 40: Turn(port, kTurn_Step); break;
        case 41: Turn(port, -kTurn_Step); break;
        case 42: Use_Kind(port, 4, "Mine away!"); break;
        case 43: Order_Fighters(port, 1, "All fighters are returning to our ship"); break;
        case 44:
            if (const auto name = port.Own_Fighter_Target_Name()) {
                port.Set_Target_Fighter_Order(1);
                port.Message(*name + " is returning to its bay");
            }
            break;
        case 45: Order_Fighters(port, 2, "All fighters have received new target"); break;
        case 46: Order_Fighters(port, 3, "All fighters are forming up on us"); break;
        case 47: Order_Fighters(port, 0, "To all fighters - Break and Attack!"); break;
        case 48: Use_Kind(port, 5, "Fighter launched!"); break;
        default: break;
    }
}

void Forget_Vanished_Target(TFlight_Command_Port& port) {
    if (!port.Has_Player_Ship()) return;
    const std::uint16_t target = port.Target_ID();
    if (target != 0 && !port.Object_Exists(target)) port.Set_Target_ID(0);
}

void Select_Player_Target(TFlight_Command_Port& port, int mode) {
    if (!port.Has_Player_Ship() || mode < 1 || mode > 5) return;
    Forget_Vanished_Target(port);
    if (mode == 5) {
        port.Set_Target_ID(0);
        return;
    }
    const std::vector<TTarget_Candidate> objects = port.Objects_Near(kTarget_Cycle_Range);
    if (objects.empty()) return;
    const std::uint16_t own = port.Player_Ship_ID();
    const auto is_ship_of = [own](const TTarget_Candidate& c, bool hostile) {
        return c.Is_Ship && c.ID != own && c.Hostile == hostile;
    };
    if (mode == 4) {
        double best = kNo_Enemy_Distance;
        std::uint16_t found = 0;
        for (const TTarget_Candidate& c : objects) {
            if (is_ship_of(c, true) && c.Distance < best) {
                best = c.Distance;
                found = c.ID;
            }
        }
        if (found != 0) port.Set_Target_ID(found);
        return;
    }
    // The index is kept from the last walk, when the list may have been
    // longer; reduced to this list, the walk always starts inside it.
    const int count = static_cast<int>(objects.size());
    int position = ((port.Target_Cycle_Index() % count) + count) % count;
    for (int step = 0; step <= count; ++step) {
        position = position % count + 1;
        const TTarget_Candidate& c = objects[static_cast<std::size_t>(position - 1)];
        const bool qualifies = mode == 1 ? c.ID != own : is_ship_of(c, mode == 3);
        if (qualifies) {
            port.Set_Target_ID(c.ID);
            break;
        }
    }
    port.Set_Target_Cycle_Index(position);
}

void Fighter_Control_Click(TFlight_Command_Port& port, int row) {
    static constexpr std::array<int, 5> kRow_Commands = {43, 44, 45, 46, 47};
    if (row < 0 || row >= static_cast<int>(kRow_Commands.size())) return;
    Execute_Command(port, kRow_Commands[static_cast<std::size_t>(row)]);
}

}  // namespace vantorex
