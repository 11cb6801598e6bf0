/*
 * Writes and reads a camera record as a fixed sequence: each Camera value as a float, then the
 * followed object id and the mode as words, then the following flag. No count is written, so
 * reading must use the same order and the same Camera array length.
 */
#include "campaign/camera_record.h"

#include "foundation/value_stream.h"

namespace vantorex {

void Write_Camera_Record(TValue_Writer& writer, const TCamera_Record& record) {
    for (const double value : record.Camera) Write_Float(writer, value);
    Write_Word(writer, record.Followed_Object_ID);
    Write_Word(writer, record.Camera_Mode);
    Write_Bool(writer, record.Following);
}

TCamera_Record Read_Camera_Record(TValue_Reader& reader) {
    TCamera_Record record;
    for (double& value : record.Camera) value = Read_Float(reader);
    record.Followed_Object_ID = Read_Word(reader);
    record.Camera_Mode = Read_Word(reader);
    record.Following = Read_Bool(reader);
    return record;
}

}  // namespace vantorex
