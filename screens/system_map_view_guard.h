#pragma once
// While the system map is open the display looks down through its map
// camera (camera mode 9) with a far plane wide enough for the whole system.
// This guard sets both and puts them back when it goes, however the map
// closes: the far plane to the machine options' back clipping plane, the
// camera to the mode it had.

#include <cstdint>
#include <functional>

namespace vantorex {

struct TSystem_Map_View_Port {
    std::function<std::uint16_t()> Camera_Mode;
    std::function<void(std::uint16_t mode)> Set_Camera_Mode;
    // Field of view pi/3 and near plane 1.0 always; the far plane varies.
    std::function<void(float far_plane)> Set_Far_Plane;
    std::function<float()> Normal_Far_Plane;
};

// The port over the display object and the DirectX component (either may
// be missing: that part is then left alone).
class TWDirectX;
TSystem_Map_View_Port Game_System_Map_View_Port(TWDirectX* direct_x);

class TSystem_Map_View_Guard {
public:
    static constexpr std::uint16_t kMap_Camera_Mode = 9;

    TSystem_Map_View_Guard(TSystem_Map_View_Port port, double map_width);
    ~TSystem_Map_View_Guard();
    TSystem_Map_View_Guard(const TSystem_Map_View_Guard&) = delete;
    TSystem_Map_View_Guard& operator=(const TSystem_Map_View_Guard&) = delete;

private:
    TSystem_Map_View_Port port_;
    std::uint16_t previous_mode_ = 0;
};

}  // namespace vantorex
