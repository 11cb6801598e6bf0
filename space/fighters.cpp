/*
 * Keeps the bookkeeping between carriers and fighters in ship fields. On the carrier these are an
 * ID list of launched fighters and a recovery queue; on the fighter they are the carrier link, the
 * component it came from and its order. Positions in both lists are 1-based and -1 when absent.
 * Those positions pick the formation and recovery points, which are worked out from the carrier's
 * position and heading. Link_To_Carrier is applied at launch and Detach_From_Carrier when a
 * fighter is lost, which also releases its component.
 */
#include "space/fighters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_list.h"

namespace vantorex {

namespace {

// Up to ten fighters fly in a fan ahead of the carrier. Ten of them spread
// evenly round it, as do larger groups.
constexpr std::array<std::array<double, 10>, 9> kFormation_Angles{{
    {0},
    {335, 25},
    {335, 0, 25},
    {320, 340, 20, 40},
    {320, 340, 0, 20, 40},
    {300, 320, 340, 20, 40, 60},
    {300, 320, 340, 0, 20, 40, 60},
    {240, 270, 300, 330, 30, 60, 90, 120},
    {240, 270, 300, 330, 0, 30, 60, 90, 120},
}};

// For ids {7, 9}, id 9 gives 2 and id 4 gives -1.
int Position_In(const std::vector<std::uint16_t>& ids, std::uint16_t id) {
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin()) + 1;
}

// ID 0, a missing context or object list, or an object that is not a ship all yield null.
TShip* Find_Ship(const TShip& near, std::uint16_t id) {
    const TSimulation_Context* context = near.Context();
    if (!context || !context->Objects || id == 0) return nullptr;
    return dynamic_cast<TShip*>(context->Objects->Find_By_ID(id));
}

D3DVECTOR Point_At_Bearing(const TShip& carrier, double radians, double distance) {
    // Bearing 0 with heading 0 gives a = 2π and the point (c.x, c.y + d); bearing 90° gives a =
    // 1.5π and the point (c.x + d, c.y). Height is kept.
    const double a = 2.0 * std::numbers::pi - radians + carrier.Get_Heading();
    const D3DVECTOR& c = carrier.Position();
    return D3DVECTOR{static_cast<float>(c.x - std::sin(a) * distance), static_cast<float>(c.y + std::cos(a) * distance),
                     c.z};
}

}  // namespace

double Formation_Angle(int n, int i) {
    // The table covers n from 1 to 9; for n = 3, i = 2 it gives 0.
    if (n >= 1 && n <= 9 && i >= 1 && i <= n)
        return kFormation_Angles[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(i - 1)];
    if (n < 1) return 0.0;
    // Larger groups spread evenly: n = 12, i = 4 gives 360 × 3 / 12 = 90.
    return 360.0 * static_cast<double>(i - 1) / static_cast<double>(n);
}

D3DVECTOR Formation_Point(const TShip& carrier, int n, int i) {
    return Point_At_Bearing(carrier, Formation_Angle(n, i) * std::numbers::pi / 180.0, kFormation_Distance);
}

D3DVECTOR Recovery_Point(const TShip& carrier, int k) {
    // k of 1 or less, including -1 for a fighter not queued, is the carrier's own position; k = 3
    // lies 60 units out at bearing π.
    if (k <= 1) return carrier.Position();
    return Point_At_Bearing(carrier, std::numbers::pi, (k - 1) * kRecovery_Spacing);
}

int Get_Formation_Index(const TShip& carrier, std::uint16_t fighter_id) {
    return Position_In(carrier.Fields().Launched_Fighters, fighter_id);
}

int Get_Recovery_Position(const TShip& carrier, std::uint16_t fighter_id) {
    return Position_In(carrier.Fields().Recovery_Queue, fighter_id);
}

int Queue_For_Recovery(TShip& carrier, std::uint16_t fighter_id) {
    std::vector<std::uint16_t>& queue = carrier.Fields().Recovery_Queue;
    const int at = Position_In(queue, fighter_id);
    // A fighter already queued keeps its place, so repeated calls never add it twice.
    if (at > 0) return at;
    queue.push_back(fighter_id);
    return static_cast<int>(queue.size());
}

void Forget_Fighter(TShip& carrier, std::uint16_t fighter_id) {
    TShip_Fields& f = carrier.Fields();
    // std::erase drops every copy of the ID from each list.
    std::erase(f.Launched_Fighters, fighter_id);
    std::erase(f.Recovery_Queue, fighter_id);
}

void Clear_Fighter_Lists(TShip& carrier) {
    carrier.Fields().Launched_Fighters.clear();
    carrier.Fields().Recovery_Queue.clear();
}

int Get_Launched_Fighter_Count(const TShip& carrier) {
    return static_cast<int>(carrier.Fields().Launched_Fighters.size());
}

void Order_All_Fighters(TShip& carrier, std::uint16_t order) {
    // IDs that no longer resolve to a ship are skipped but stay in the list.
    for (const std::uint16_t id : carrier.Fields().Launched_Fighters) {
        TShip* fighter = Find_Ship(carrier, id);
        if (!fighter) continue;
        fighter->Fields().Order = order;
        // Other orders leave the fighter's ordered target as it was.
        if (order == Fighter_Order_Attack) fighter->Fields().Ordered_Target_ID = carrier.Get_Target_ID();
    }
}

void Link_To_Carrier(TShip& fighter, std::uint16_t carrier_id, std::uint16_t component_id) {
    TShip_Fields& f = fighter.Fields();
    f.Linked = true;
    f.Carrier_ID = carrier_id;
    f.Link_Word = component_id;
    f.No_Collision_Time = kLaunch_No_Collision_Ms;
    f.Order = 0;
    f.Ordered_Target_ID = 0;
    f.Guard_Object_ID = carrier_id;
    f.Guard_Distance = kFighter_Guard_Distance;
}

void Detach_From_Carrier(TShip& fighter) {
    TShip_Fields& f = fighter.Fields();
    // Only Link_Word is reset below, so a second call forgets the fighter again but releases no
    // component.
    if (!f.Linked) return;
    if (TShip* carrier = Find_Ship(fighter, f.Carrier_ID)) Forget_Fighter(*carrier, fighter.Get_ID());
    if (TShip_Component_List* registry = fighter.Components(); registry && f.Link_Word != 0)
        registry->Release_Component(f.Link_Word);
    f.Link_Word = 0;
}

}  // namespace vantorex
