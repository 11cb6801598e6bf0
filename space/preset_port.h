#pragma once
// The campaign's model presets seen from the simulation: the meshes that no
// map object names but mines and cargo pods show. The campaign owns them and
// hands them over through this port.

#include <string_view>

namespace vantorex {

class TCD3DFileObject;

class TPreset_Port {
public:
    virtual ~TPreset_Port() = default;
    // The index of the last preset of that mesh-class name (any letter case);
    // 0 when none.
    virtual int Find_Preset(std::string_view name) const = 0;
    // The preset's frame tree; nullptr outside 1..count or when its model did
    // not load.
    virtual const TCD3DFileObject* Get_Preset_Mesh(int index) const = 0;
    // The bounding radius of the preset's model; 0 without one.
    virtual double Get_Preset_Radius(int index) const = 0;
};

}  // namespace vantorex
