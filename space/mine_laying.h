#pragma once
// A ship putting one of its carried mines out into space.

namespace vantorex {

class TShip;
class TShip_Component;

// Makes a mine of the component at the ship's position, with the lights of
// the component's mesh class, laid by the ship, and adds it to the ship's
// object list. True when the mine is out; the component then belongs to it.
bool Lay_Mine(TShip& ship, const TShip_Component& component);

}  // namespace vantorex
