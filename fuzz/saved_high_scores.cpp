// Arbitrary bytes as Highscores.dat: a clean Game_Error that leaves the table
// as it was, or ten entries that write back and read again unchanged.

#include <cstddef>
#include <cstdint>
#include <span>

#include "campaign/high_scores.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantorex;
    THigh_Scores_List list;
    list.Insert_High_Score({"Kept", "Ship", "Campaign", 3, 30, "Rank"});
    const THigh_Scores_List before = list;
    try {
        TValue_Reader reader(std::span<const std::uint8_t>(data, size));
        list.Load_From_Stream(reader);
    } catch (const Game_Error&) {
        if (!(list == before)) __builtin_trap();
        return 0;
    }
    TValue_Writer writer;
    list.Save_To_Stream(writer);
    THigh_Scores_List again;
    TValue_Reader reader(writer.Bytes());
    again.Load_From_Stream(reader);
    if (!(again == list)) __builtin_trap();
    return 0;
}
