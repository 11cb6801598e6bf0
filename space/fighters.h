#pragma once
// A carrier and its fighters: the carrier keeps the IDs of the fighters it
// has out (in launch order, which is also their formation order) and of those
// waiting to land (in landing order); each fighter knows its carrier, the
// fighter-unit component it was launched from and its current order.

#include <cstdint>

#include "foundation/d3d_types.h"

namespace vantorex {

class TShip;

// Formation points lie this far from the carrier, and returning fighters
// queue this far apart behind it.
inline constexpr double kFormation_Distance = 50.0;
inline constexpr double kRecovery_Spacing = 30.0;
// A fighter may pass through everything for this long after launch.
inline constexpr std::int32_t kLaunch_No_Collision_Ms = 3000;
inline constexpr std::uint16_t kFighter_Guard_Distance = 80;

// The bearing, in degrees off the carrier's heading, of the i-th (1-based) of
// n fighters out. Every fighter of a group gets its own angle, so no two of
// them hold the same point and ram each other once their launch grace ends.
double Formation_Angle(int n, int i);
// The point of the i-th of n fighters around the carrier.
D3DVECTOR Formation_Point(const TShip& carrier, int n, int i);
// The point where the k-th fighter of the recovery queue waits: the first
// flies to the carrier itself, the others line up behind it.
D3DVECTOR Recovery_Point(const TShip& carrier, int k);

// 1-based positions in the carrier's launched list / recovery queue, -1 when
// absent.
int Get_Formation_Index(const TShip& carrier, std::uint16_t fighter_id);
int Get_Recovery_Position(const TShip& carrier, std::uint16_t fighter_id);
// The fighter's position in the recovery queue, appending it when absent.
int Queue_For_Recovery(TShip& carrier, std::uint16_t fighter_id);
// Removes the ID from both lists.
void Forget_Fighter(TShip& carrier, std::uint16_t fighter_id);
void Clear_Fighter_Lists(TShip& carrier);
int Get_Launched_Fighter_Count(const TShip& carrier);
// Every launched fighter still in the system gets the order; an attack order
// also hands over the carrier's current target.
void Order_All_Fighters(TShip& carrier, std::uint16_t order);

// On the new fighter: linked to the carrier, launched from the component,
// no order yet, passing through everything for a while, guarding the carrier.
void Link_To_Carrier(TShip& fighter, std::uint16_t carrier_id, std::uint16_t component_id);
// On a fighter lost in space: its carrier forgets it, and the fighter unit it
// was made from leaves the component registry (nothing else holds it).
void Detach_From_Carrier(TShip& fighter);

}  // namespace vantorex
