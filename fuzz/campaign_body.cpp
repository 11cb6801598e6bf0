// The campaign file's body on arbitrary bytes: never crash, never read out of
// bounds, a refused body leaves the campaign in play whole, and whatever
// loads writes back to bytes that load and write again unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "campaign/campaign.h"
#include "foundation/game_error.h"

namespace {

std::vector<std::uint8_t> Body_Of(const vantorex::TCampaign& campaign) {
    vantorex::TValue_Writer writer;
    vantorex::Write_Key_Header(writer, 1);
    campaign.Save_To_Stream(writer);
    return {writer.Bytes().begin(), writer.Bytes().end()};
}

bool Load(vantorex::TCampaign& campaign, const std::vector<std::uint8_t>& bytes) {
    vantorex::TValue_Reader reader(bytes);
    try {
        vantorex::Read_Key_Header(reader);
        return campaign.Load_From_Stream(reader, "campaign.dat");
    } catch (const vantorex::Game_Error&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantorex::TCampaign campaign;
    campaign.Name = "Running";
    campaign.Races.Add_Race("Zorn", "", "", "", 0);
    const auto before = Body_Of(campaign);
    if (!Load(campaign, std::vector<std::uint8_t>(data, data + size))) {
        if (Body_Of(campaign) != before) std::abort();
        return 0;
    }
    const auto first = Body_Of(campaign);
    vantorex::TCampaign again;
    if (!Load(again, first) || Body_Of(again) != first) std::abort();
    return 0;
}
