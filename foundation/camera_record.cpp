/*
 * Writes and reads a TCamera_Record through Write_Record and Read_Record, following its Fields
 * list.
 */
#include "foundation/camera_record.h"

#include "foundation/value_stream.h"

namespace vantorex {

void Write_Camera_Record(TValue_Writer& writer, const TCamera_Record& record) { Write_Record(writer, record); }

TCamera_Record Read_Camera_Record(TValue_Reader& reader) {
    TCamera_Record record;
    Read_Record(reader, record);
    return record;
}

}  // namespace vantorex
