#include "screens/flight_commands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/enumerations.h"

namespace vantorex {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwo_Pi = 6.283185307179586;
constexpr double kTurn_Step = 0.0872664626;  // 5 degrees
constexpr double kNo_Enemy_Distance = 999999.0;
constexpr int kTime_Rate_Levels = 4;
constexpr int kRadar_Modes = 4;
constexpr int kReadout_Modes = 2;

const std::array<const char*, 4> kTime_Rate_Texts = {"Time Rate set to 1X", "Time Rate set to 2X",
                                                      "Time Rate set to 4X", "Time Rate set to 8X"};
const std::array<const char*, 4> kRadar_Texts = {"Radar set to entire system", "Radar set to 300 ls range",
                                                  "Radar set to 150 ls range", "Radar set to 75 ls range"};

// The ship keeps its wanted speed between stop and full: a press that runs
// into either end changes nothing, and then says nothing, as the time rate
// says nothing at its ends.
void Change_Speed(TFlight_Command_Port& port, double quarters, const char* text) {
    const double before = port.Desired_Speed();
    port.Set_Desired_Speed(before + quarters * 0.25 * port.Maximum_Speed());
    if (std::abs(port.Desired_Speed() - before) < 1e-9) return;
    port.Message(text);
}

void Use_Kind(TFlight_Command_Port& port, Quick_Use_Kind kind, const char* text) {
    if (port.Use_First_Comp_Of_Kind(static_cast<int>(kind))) port.Message(text);
}

void Order_Fighters(TFlight_Command_Port& port, Fighter_Order order, const char* text) {
    port.Order_All_Fighters(static_cast<int>(order));
    port.Message(text);
}

// How far `to` lies from `from` the short way round, in [-pi, pi).
double Lead(double to, double from) {
    const double d = std::fmod(to - from, kTwo_Pi);
    if (d >= kPi) return d - kTwo_Pi;
    if (d < -kPi) return d + kTwo_Pi;
    return d;
}

// A held turn key repeats faster than a heavy hull swings, so the wanted
// heading runs ahead of the ship. The ship steers the short way round: a
// lead of half a turn or more would swing it back the other way. A press
// that would lead the ship that far leaves the wanted heading where it is,
// so a held key keeps the ship turning the way the key says.
void Turn(TFlight_Command_Port& port, double step) {
    if (std::abs(Lead(port.Desired_Heading(), port.Heading()) + step) >= kPi) return;
    double heading = port.Desired_Heading() + step;
    while (heading >= kTwo_Pi) heading -= kTwo_Pi;
    while (heading < 0.0) heading += kTwo_Pi;
    port.Set_Desired_Heading(heading);
}

void Set_Time_Rate(TFlight_Command_Port& port, int level) {
    port.Set_Time_Rate(level);
    port.Message(kTime_Rate_Texts[static_cast<std::size_t>(level - 1)]);
}

constexpr int Code(Key_Command command) { return static_cast<int>(command); }

// Commands that act on the player's ship, its target or its fighters.
bool Needs_Ship(int n) {
    return (n >= Code(Key_Command::Fire_Weapon_Bank_1) && n <= Code(Key_Command::Clear_Targeting)) ||
           (n >= Code(Key_Command::Turn_Left) && n <= Code(Key_Command::Launch_Fighter));
}

// The eight views, in the order of their commands, are camera modes 1 to 8.
constexpr int kFirst_View = Code(Key_Command::Change_View_Set_Offset);
constexpr int kLast_View = Code(Key_Command::Change_View_Ship_And_Target);

}  // namespace

void Execute_Command(TFlight_Command_Port& port, int n) {
    if (Needs_Ship(n) && !port.Has_Player_Ship()) return;
    if (n >= kFirst_View && n <= kLast_View) {
        port.Set_Camera_Mode(n - kFirst_View + 1);
        return;
    }
    using enum Key_Command;
    switch (static_cast<Key_Command>(n)) {
        case Fire_Weapon_Bank_1:
        case Fire_Weapon_Bank_2:
        case Fire_Weapon_Bank_3:
        case Fire_Weapon_Bank_4: port.Fire_Weapon_Bank(n - Code(Fire_Weapon_Bank_1) + 1); break;
        case Increase_Speed_Quarter: Change_Speed(port, 1.0, "Speed increased 25%"); break;
        case Decrease_Speed_Quarter: Change_Speed(port, -1.0, "Speed decreased 25%"); break;
        case Full_Speed:
            port.Set_Desired_Speed(port.Maximum_Speed());
            port.Message("Speed set to full");
            break;
        case Zero_Speed:
            port.Set_Desired_Speed(0.0);
            port.Message("Speed set to zero");
            break;
        case Use_Shield_Repair: Use_Kind(port, Quick_Use_Kind::Shield_Repair, "Shields energized"); break;
        case Use_Armor_Repair: Use_Kind(port, Quick_Use_Kind::Armor_Repair, "Armor repaired"); break;
        case Use_Hull_Repair: Use_Kind(port, Quick_Use_Kind::Hull_Repair, "Hull repaired"); break;
        // Targeting modes 1 to 5, in the order of their commands.
        case Next_Target_Any:
        case Next_Target_Ally:
        case Next_Target_Enemy:
        case Target_Nearest_Enemy:
        case Clear_Targeting: Select_Player_Target(port, n - Code(Next_Target_Any) + 1); break;
        case Increase_Time_Rate:
            if (port.Time_Rate() < kTime_Rate_Levels) Set_Time_Rate(port, std::max(1, port.Time_Rate() + 1));
            break;
        case Decrease_Time_Rate:
            if (port.Time_Rate() >= 2) Set_Time_Rate(port, std::min(kTime_Rate_Levels, port.Time_Rate() - 1));
            break;
        case Next_Radar_Mode: {
            int mode = port.Radar_Mode() + 1;
            if (mode > kRadar_Modes || mode < 1) mode = 1;
            port.Set_Radar_Mode(mode);
            port.Message(kRadar_Texts[static_cast<std::size_t>(mode - 1)]);
            break;
        }
        case Display_Game_Menu: port.Launch_Game_Menu(); break;
        case Display_Quadrant_Map: port.Launch_Galaxy_Map(); break;
        case Display_System_Map: port.Launch_System_Map(); break;
        case Display_Missions: port.Launch_Mission_Status(); break;
        case Display_Inventory: port.Launch_Inventory(); break;
        case Display_Ship_Status: port.Launch_Ship_Status(); break;
        case Show_System_Grid: port.Set_Show_Grid(!port.Show_Grid()); break;
        case Pause_Game: port.Set_Paused(!port.Paused()); break;
        case Increase_Brightness: port.Change_Brightness(1); break;
        case Decrease_Brightness: port.Change_Brightness(-1); break;
        case Next_Target_Ship_Readout_Mode: {
            int mode = port.Readout_Mode() + 1;
            if (mode > kReadout_Modes || mode < 1) mode = 1;
            port.Set_Readout_Mode(mode);
            port.Message(mode == 1 ? "Ship Readout set to vertical" : "Ship Readout set to horizontal");
            break;
        }
        case Shuttle_Over:
            if (port.Shuttle_Available()) port.Shuttle_Over();
            break;
        case Turn_Left: Turn(port, kTurn_Step); break;
        case Turn_Right: Turn(port, -kTurn_Step); break;
        case Lay_Mine: Use_Kind(port, Quick_Use_Kind::Mine, "Mine away!"); break;
        case Recover_All_Fighters:
            Order_Fighters(port, Fighter_Order::Return, "All fighters are returning to our ship");
            break;
        case Recover_This_Fighter:
            if (const auto name = port.Own_Fighter_Target_Name()) {
                port.Set_Target_Fighter_Order(static_cast<int>(Fighter_Order::Return));
                port.Message(*name + " is returning to its bay");
            }
            break;
        case Attack_My_Target:
            Order_Fighters(port, Fighter_Order::Attack_Carrier_Target, "All fighters have received new target");
            break;
        case Form_Up_On_Me: Order_Fighters(port, Fighter_Order::Form_Up, "All fighters are forming up on us"); break;
        case Break_And_Attack:
            Order_Fighters(port, Fighter_Order::Break_And_Attack, "To all fighters - Break and Attack!");
            break;
        case Launch_Fighter: Use_Kind(port, Quick_Use_Kind::Fighter, "Fighter launched!"); break;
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
    // The rows of the fighter panel, top to bottom.
    static constexpr std::array<Key_Command, 5> kRow_Commands = {
        Key_Command::Recover_All_Fighters, Key_Command::Recover_This_Fighter, Key_Command::Attack_My_Target,
        Key_Command::Form_Up_On_Me, Key_Command::Break_And_Attack};
    if (row < 0 || row >= static_cast<int>(kRow_Commands.size())) return;
    Execute_Command(port, Code(kRow_Commands[static_cast<std::size_t>(row)]));
}

}  // namespace vantorex
