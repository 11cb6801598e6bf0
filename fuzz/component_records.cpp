// Arbitrary bytes through the saved records of components: the registry
// section (which holds component records with their requirements and
// effects) and a ship's inventory. The first byte picks the record. A damaged
// record must raise Game_Error; whatever is accepted must save and read back
// to the same bytes. Any crash, leak, out-of-bounds access, other exception
// or abort is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "space/inventory_list.h"
#include "space/ship_component_list.h"

namespace {

using namespace vantorex;

std::vector<std::uint8_t> Copy(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

template <class Record>
void Check(const std::uint8_t* data, std::size_t size, bool (Record::*load)(TValue_Reader&),
           bool (Record::*save)(TValue_Writer&) const) {
    Record record;
    try {
        TValue_Reader reader(data, size);
        (record.*load)(reader);
    } catch (const Game_Error&) {
        return;  // refused: the sound outcome for damaged bytes
    }
    TValue_Writer first;
    (record.*save)(first);
    Record again;
    TValue_Reader reader(first.Bytes());
    (again.*load)(reader);
    TValue_Writer second;
    (again.*save)(second);
    if (!reader.At_End() || Copy(first.Bytes()) != Copy(second.Bytes())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0)
        Check<TShip_Component_List>(data + 1, size - 1, &TShip_Component_List::Load_Ship_Component_List,
                                    &TShip_Component_List::Save_Ship_Component_List);
    else
        Check<TInventory_List>(data + 1, size - 1, &TInventory_List::Load_Inventory, &TInventory_List::Save_Inventory);
    return 0;
}
