/*
 * Computes the ambient grey for lit objects, and writes resource-problem lines at most once per
 * normalised key.
 */
#include "scene/scene_context.h"

#include "campaign/campaign.h"
#include "engine/texture_list.h"
#include "foundation/d3d_math.h"
#include "foundation/debug_log.h"
#include "scene/scene_device.h"

namespace vantorex {

D3DCOLOR TScene_Context::Object_Ambient() const {
    // An open system map takes precedence over the campaign. A campaign level of 60 percent gives
    // a grey of 0.6 before brightness is applied.
    float level = 0.35f;
    if (Device && Device->System_Map_Open())
        level = 0.5f;
    else if (Campaign)
        level = static_cast<float>(Campaign->Base_Ambient_Lighting_Percent) / 100.0f;
    const D3DCOLOR colour = D3DRGB(level, level, level);
    return Device ? Device->Apply_Brightness(colour) : colour;
}

void TScene_Context::Report_Once(const std::string& key, const std::string& line) {
    // Keys are normalised before the set lookup. Two names that normalise alike share one report,
    // which goes to Log when set and to the debug log otherwise.
    if (!reported_.insert(Normalise_Media_Name(key)).second) return;
    if (Log)
        Log(line);
    else
        Write_Debug_Log(line);
}

}  // namespace vantorex
