#include "campaign/galaxy_map_state.h"

#include "foundation/game_error.h"

namespace vantorex {

bool TQuadrant_Map_System_List::Save_To_Stream(TValue_Writer& writer) const {
    Write_Word(writer, 0);
    Write_Word(writer, 0);
    return true;
}

bool TQuadrant_Map_System_List::Load_From_Stream(TValue_Reader& reader) {
    if (Read_Word(reader) != 0) throw Game_Error("the saved galaxy map cannot be read by this version");
    if (Read_Word(reader) != 0) throw Game_Error("the saved galaxy map legend cannot be read by this version");
    return true;
}

}  // namespace vantorex
