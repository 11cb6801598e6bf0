/*
 * Adapts a TCampaign to the TCampaign_View interface that the shell reads, holding it by
 * reference.
 */
#pragma once
// The display's view of the running campaign.

#include "shell/space_object_view.h"

namespace vantorex {

class TCampaign;

class TScene_Campaign_View : public TCampaign_View {
public:
    explicit TScene_Campaign_View(const TCampaign& campaign) : campaign_(campaign) {}
    std::int32_t Map_Width() const override;
    std::int32_t Map_Height() const override;
    std::int32_t Map_Square_Size() const override;
    std::uint16_t Ambient_Light_Level() const override;

private:
    // Not owned: the campaign must outlive this view.
    const TCampaign& campaign_;
};

}  // namespace vantorex
