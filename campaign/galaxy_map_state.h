#pragma once
// The campaign's own copy of the galaxy map. For now it holds only what an
// empty map saves (no systems, no legend); the systems, their links and the
// legend arrive with the event engine, which fills this class in.

#include "foundation/value_stream.h"

namespace vantorex {

class TQuadrant_Map_System_List {
public:
    int Count() const { return 0; }
    void Clear() {}

    // The galaxy map section of the campaign file: a word count and the
    // systems, then a word count and the legend.
    bool Save_To_Stream(TValue_Writer& writer) const;
    // A section that holds systems or a legend cannot be read yet: Game_Error.
    bool Load_From_Stream(TValue_Reader& reader);
};

}  // namespace vantorex
