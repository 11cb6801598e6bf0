#pragma once
// A saved file of the campaign, or a section of one, that holds more than a
// record of fields: the key header that starts a file, the parts another
// family writes and reads by routines of its own (a system's objects, the
// game options, a model's class), the sections a damaged file is reported
// by, and its end. One declaration lists the parts in file order,
//
//     template <class Id, class Parts> void Game_Id_Parts(Id& id, Parts& parts) {
//         parts.Key_Header();
//         parts.Fields([&](auto& io) {          // a run of fields (record_fields.h)
//             io.String(id.Description);
//             io.Version();
//         });
//         parts.Part(id.Objects, Save_Objects, Load_Objects);  // another family's
//         parts.Record(id.Character);           // a record with its own Fields
//         parts.Nothing_Follows("header");
//     }
//
// and a TParts_Writer runs it over a const object to save it, a TParts_Reader
// to load it, so the two cannot drift apart. A reader always reads into a
// fresh object that the caller takes over only once it is whole.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "campaign/save_file_limits.h"
#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "foundation/value_stream.h"

namespace vantorex {

class TParts_Writer {
public:
    static constexpr bool Reading = false;

    explicit TParts_Writer(TValue_Writer& writer) : writer_(writer) {}

    void Key_Header() { Write_Key_Header(writer_); }
    // The fields `list(io)` names, in its order.
    template <class List> void Fields(List&& list) {
        TRecord_Writer io(writer_);
        list(io);
    }
    template <class T> void Record(const T& record) { Write_Record(writer_, record); }
    // A part kept by another family: `write(writer, value)` writes it,
    // `read(reader, value)` reads it.
    template <class T, class Write, class Read> void Part(const T& value, Write&& write, Read&&) {
        write(writer_, value);
    }
    // The parts `parts()` names, which a damaged file is reported by.
    template <class Section_Parts> void Section(const char*, Section_Parts&& parts) { parts(); }
    void Nothing_Follows(const char*) {}

private:
    TValue_Writer& writer_;
};

class TParts_Reader {
public:
    static constexpr bool Reading = true;

    // A failure inside a section is reported as `damaged` followed by the
    // section's name, " section: " and what failed.
    explicit TParts_Reader(TValue_Reader& reader, std::string damaged = {})
        : reader_(reader), damaged_(std::move(damaged)) {}

    void Key_Header() { Read_Key_Header(reader_); }
    template <class List> void Fields(List&& list) {
        TRecord_Reader io(reader_);
        list(io);
    }
    template <class T> void Record(T& record) {
        Fields([&](auto& io) { io.Record(record); });
    }
    template <class T, class Write, class Read> void Part(T& value, Write&&, Read&& read) { read(reader_, value); }
    template <class Section_Parts> void Section(const char* name, Section_Parts&& parts) {
        try {
            parts();
        } catch (const Game_Error& error) {
            throw Game_Error(damaged_ + name + " section: " + error.what());
        }
    }
    // Refuses bytes after the last value (Game_Error naming `what`).
    void Nothing_Follows(const char* what) { Check_Nothing_Follows(reader_.Bytes_Left(), what); }

private:
    TValue_Reader& reader_;
    std::string damaged_;
};

// The record written whole, or read whole (a read that fails leaves it as
// it was); true, as the records' own save and load answer.
template <class T>
bool Saved(TValue_Writer& writer, const T& record) {
    Write_Record(writer, record);
    return true;
}
template <class T>
bool Loaded(TValue_Reader& reader, T& record) {
    Read_Record(reader, record);
    return true;
}

// The item fields of a list of records held by pointer (io.List): `Record`'s
// fields, and reading makes each item a new `Made`.
template <class Made, class Record>
auto Owned_Item_Fields() {
    return [](auto& item, auto& io) {
        if constexpr (std::decay_t<decltype(io)>::Reading) item = std::make_unique<Made>();
        Record::Fields(*item, io);
    };
}

// The head of a file that keeps where it was written: its key, that path
// (read back only to tell which file it is), the version.
template <class Parts, class Path>
void Written_Path_Head(Parts& parts, Path& path) {
    parts.Key_Header();
    parts.Fields([&](auto& io) {
        io.String(path);
        io.Version();
    });
}

}  // namespace vantorex
