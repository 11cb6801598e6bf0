#pragma once
// A saved record's layout written out from its table of fields: each field by
// name and type with a value of its own, in the table's order. A writer that
// puts two fields in each other's place, or writes one as another type, no
// longer gives the same bytes, even when its reader makes the same mistake;
// the first field whose bytes differ is named.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/value_stream.h"

namespace vantorex::testing {

class TRecord_Layout {
public:
    // The stream begins with the key header of index 3, as Written_Bytes
    // writes it, or of the index a file chose for itself.
    explicit TRecord_Layout(int key_index = 3) {
        Write_Key_Header(writer_, key_index);
        Mark("key header");
    }

    TRecord_Layout& Bool(const std::string& name, bool value) {
        Write_Bool(writer_, value);
        return Mark(name);
    }
    TRecord_Layout& Byte(const std::string& name, std::uint8_t value) {
        Write_Byte(writer_, value);
        return Mark(name);
    }
    TRecord_Layout& Word(const std::string& name, std::uint16_t value) {
        Write_Word(writer_, value);
        return Mark(name);
    }
    TRecord_Layout& Integer(const std::string& name, std::int32_t value) {
        Write_Integer(writer_, value);
        return Mark(name);
    }
    TRecord_Layout& Float(const std::string& name, double value) {
        Write_Float(writer_, value);
        return Mark(name);
    }
    TRecord_Layout& String(const std::string& name, const std::string& value) {
        Write_String(writer_, value);
        return Mark(name);
    }
    TRecord_Layout& Vector(const std::string& name, const D3DVECTOR& value) {
        Write_Vector(writer_, value);
        return Mark(name);
    }
    TRecord_Layout& Colour(const std::string& name, std::int32_t value) {
        Write_Color(writer_, value);
        return Mark(name);
    }
    // A list of strings: its count as a word, then each.
    TRecord_Layout& Strings(const std::string& name, const std::vector<std::string>& values) {
        Write_Word(writer_, static_cast<std::uint16_t>(values.size()));
        for (const std::string& value : values) Write_String(writer_, value);
        return Mark(name);
    }
    // A list of words: its count as a word, then each.
    TRecord_Layout& Words(const std::string& name, const std::vector<std::uint16_t>& values) {
        Write_Word(writer_, static_cast<std::uint16_t>(values.size()));
        for (const std::uint16_t value : values) Write_Word(writer_, value);
        return Mark(name);
    }
    // A list of bytes: its count as a word, then each.
    TRecord_Layout& Bytes(const std::string& name, const std::vector<std::uint8_t>& values) {
        Write_Word(writer_, static_cast<std::uint16_t>(values.size()));
        for (const std::uint8_t value : values) Write_Byte(writer_, value);
        return Mark(name);
    }
    // A list of integers: its count as a word, then each.
    TRecord_Layout& Integers(const std::string& name, const std::vector<std::int32_t>& values) {
        Write_Word(writer_, static_cast<std::uint16_t>(values.size()));
        for (const std::int32_t value : values) Write_Integer(writer_, value);
        return Mark(name);
    }
    // A part pinned by a layout of its own, written by its own routine.
    TRecord_Layout& Part(const std::string& name, const std::function<void(TValue_Writer&)>& write) {
        write(writer_);
        return Mark(name);
    }

    // Whether the bytes (a stream begun with the same key header) are the
    // layout's; else the first field that differs.
    ::testing::AssertionResult Matches(std::span<const std::uint8_t> actual) const {
        const std::span<const std::uint8_t> expected = writer_.Bytes();
        std::size_t first = 0;
        while (first < expected.size() && first < actual.size() && expected[first] == actual[first]) ++first;
        if (first == expected.size() && first == actual.size()) return ::testing::AssertionSuccess();
        for (std::size_t i = 0; i < ends_.size(); ++i)
            if (ends_[i].second > first)
                return ::testing::AssertionFailure()
                       << "field " << i << " \"" << ends_[i].first << "\" differs (byte " << first << " of "
                       << expected.size() << " expected, " << actual.size() << " written)";
        return ::testing::AssertionFailure() << "the record goes on past its last field \"" << ends_.back().first
                                             << "\" (" << actual.size() << " bytes written, " << expected.size()
                                             << " expected)";
    }
    ::testing::AssertionResult Matches(const std::vector<std::uint8_t>& actual) const {
        return Matches(std::span<const std::uint8_t>(actual.data(), actual.size()));
    }

    // The layout's bytes, key header first, for a reader to be handed.
    std::vector<std::uint8_t> Bytes() const {
        const std::span<const std::uint8_t> bytes = writer_.Bytes();
        return {bytes.begin(), bytes.end()};
    }

private:
    TRecord_Layout& Mark(const std::string& name) {
        ends_.emplace_back(name, writer_.Bytes().size());
        return *this;
    }

    TValue_Writer writer_;
    std::vector<std::pair<std::string, std::size_t>> ends_;
};

// The key index a whole file was written with (its first value).
inline int Key_Index_Of(const std::vector<std::uint8_t>& bytes) {
    TValue_Reader reader(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    return reader.Read_Integer_Record();
}

// The base record every space object's record begins with (pinned field by
// field on its own): an object with ID 612 at (10.5, -20.25, 3.0), radius 2.5.
inline TRecord_Layout& Base_Record_Layout(TRecord_Layout& layout) {
    return layout.Word("ID", 612)
        .String("object name", "name")
        .String("displayed name", "shown")
        .String("description", "described")
        .Bool("remove flag", false)
        .String("landing-site name", "")
        .Float("landing distance", 0.0)
        .String("landscape bitmap", "")
        .Vector("position", D3DVECTOR{10.5f, -20.25f, 3.0f})
        .Integer("age", 0)
        .Float("radius", 2.5);
}

}  // namespace vantorex::testing
