/*
 * Forwards the campaign's map width, height and square size unchanged, and caps the ambient
 * percentage.
 */
#include "scene/scene_campaign_view.h"

#include <algorithm>

#include "campaign/campaign.h"

namespace vantorex {

std::int32_t TScene_Campaign_View::Map_Width() const { return campaign_.Map_Width; }
std::int32_t TScene_Campaign_View::Map_Height() const { return campaign_.Map_Height; }
std::int32_t TScene_Campaign_View::Map_Square_Size() const { return campaign_.Square_Size; }
std::uint16_t TScene_Campaign_View::Ambient_Light_Level() const {
    // A stored 140 is reported as 100; values up to 100 pass through.
    return std::min<std::uint16_t>(campaign_.Base_Ambient_Lighting_Percent, 100);
}

}  // namespace vantorex
