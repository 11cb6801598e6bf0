// The ship's saved record: the mesh object's record, then the ship's own
// fields as TShip_Fields lists them.

#include <string>

#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "space/ship.h"

namespace vantorex {

void TShip_Fields::Check_Slot_Lists(const TShip_Fields& f) {
    const std::size_t slots = f.Slot_Columns.size();
    auto check = [slots](std::size_t size, const char* list) {
        if (size != slots)
            throw Game_Error(std::string("Ship record: the ") + list + " holds " + std::to_string(size) +
                             " entries for " + std::to_string(slots) + " slots");
    };
    check(f.Slot_Rows.size(), "slot rows");
    for (const auto& list : f.Slot_Lists) check(list.size(), "slot texts");
    for (const auto& list : f.Slot_Byte_Lists) check(list.size(), "slot bytes");
    check(f.Slot_Mounts.size(), "slot mounts");
}

void TShip::Write_Fields(TRecord_Writer& io) const { TXFile_Object::Write_Fields(io); io.Record(fields_); }

void TShip::Read_Fields(TRecord_Reader& io) { TXFile_Object::Read_Fields(io); io.Record(fields_); }

// The ship's tables have more room than their counts fill (smoke points,
// slots): a failed read that is put back by reading the ship's own record
// again would restore what the counts reach and leave the rest as the damaged
// read wrote it. The whole record goes back instead.
bool TShip::Load_From_Stream(TValue_Reader& reader) {
    const TShip_Fields before = fields_;
    try {
        return TXFile_Object::Load_From_Stream(reader);
    } catch (...) {
        fields_ = before;
        throw;
    }
}

void TShip::Save_Ship_Record(TValue_Writer& writer) const { Write_Record(writer, fields_); }

}  // namespace vantorex
