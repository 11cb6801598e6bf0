// One list of a record's fields writes the record and reads it back: strings,
// fixed tables, counted lists, records inside records, a count that says how
// many follow, and the checks and mends a read makes. A read that fails at
// any point, or that a check refuses, leaves the record as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "foundation/text.h"
#include "foundation/value_stream.h"

namespace vantorex {
namespace {

template <class Write>
std::vector<std::uint8_t> Written_Bytes(Write&& write) {
    TValue_Writer writer;
    Write_Key_Header(writer, 3);
    write(writer);
    return {writer.Bytes().begin(), writer.Bytes().end()};
}

TValue_Reader Reader_Of(const std::vector<std::uint8_t>& bytes) {
    TValue_Reader reader(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    Read_Key_Header(reader);
    return reader;
}

struct TPart {
    std::string Name;
    std::uint8_t Kind = 0;  // stored as a word
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.String(self.Name);
        io.Word(self.Kind);
    }
    friend bool operator==(const TPart&, const TPart&) = default;
};

struct TSample {
    std::string Title;
    std::array<std::int32_t, 2> Values{};
    std::vector<std::uint16_t> Words;
    std::array<std::vector<std::string>, 2> Texts;
    TPart Main;
    std::vector<TPart> Parts;
    std::uint16_t Point_Count = 0;
    std::array<D3DVECTOR, 3> Points{};
    std::string Patrol;
    double Size = 0.0;

    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.String(self.Title);
        io.Integer(self.Values);
        io.Word(self.Words);
        io.String(self.Texts);
        io.Record(self.Main, self.Parts);
        const std::size_t points = io.Count(self.Point_Count, self.Points.size());
        for (std::size_t i = 0; i < points; ++i) io.Vector(self.Points[i]);
        io.Check([&] {
            if (self.Main.Kind == 99) throw Game_Error("kind 99 is refused");
        });
        io.Spare_String();
        io.String(self.Patrol);
        io.On_Read(self, [](auto& s) { s.Patrol = Lower_Case(s.Patrol); });
        io.Float(self.Size);
    }
    friend bool operator==(const TSample&, const TSample&) = default;
};

TSample Written_Sample() {
    TSample s;
    s.Title = "Sample";
    s.Values = {-70000, 5};
    s.Words = {1, 65535};
    s.Texts = {std::vector<std::string>{"a", "bc"}, std::vector<std::string>{}};
    s.Main = {"main", 200};
    s.Parts = {{"left", 1}, {"right", 2}};
    s.Point_Count = 2;
    s.Points = {D3DVECTOR{1, 2, 3}, D3DVECTOR{4, 5, 6}, D3DVECTOR{}};
    s.Patrol = "circuit";
    s.Size = 2.5;
    return s;
}

TSample Held_Sample() {
    TSample s;
    s.Title = "held";
    s.Values = {7, 8};
    s.Words = {3};
    s.Texts[1] = {"kept"};
    s.Main = {"old", 4};
    s.Parts = {{"old part", 9}};
    s.Point_Count = 1;
    s.Points[0] = D3DVECTOR{9, 9, 9};
    s.Patrol = "Held";
    s.Size = -1.0;
    return s;
}

// The sample's layout written value by value, with patrol as given.
std::vector<std::uint8_t> Hand_Written(std::uint8_t main_kind, std::uint16_t point_count, const char* patrol) {
    return Written_Bytes([&](TValue_Writer& w) {
        Write_String(w, "Sample");
        Write_Integer(w, -70000);
        Write_Integer(w, 5);
        Write_Word(w, 2), Write_Word(w, 1), Write_Word(w, 65535);
        Write_Word(w, 2), Write_String(w, "a"), Write_String(w, "bc");
        Write_Word(w, 0);
        Write_String(w, "main"), Write_Word(w, main_kind);
        Write_Word(w, 2);
        Write_String(w, "left"), Write_Word(w, 1);
        Write_String(w, "right"), Write_Word(w, 2);
        Write_Word(w, point_count);
        for (std::uint16_t i = 0; i < point_count; ++i) Write_Vector(w, D3DVECTOR{1.0f + 3 * i, 2.0f + 3 * i, 3.0f + 3 * i});
        Write_String(w, "");
        Write_String(w, patrol);
        Write_Float(w, 2.5);
    });
}

TEST(Record_Fields, OneListWritesTheLayoutAndReadsItBack) {
    const std::vector<std::uint8_t> bytes = Written_Bytes([](TValue_Writer& w) { Write_Record(w, Written_Sample()); });
    EXPECT_EQ(bytes, Hand_Written(200, 2, "circuit"));

    TSample read = Held_Sample();
    TValue_Reader reader = Reader_Of(Hand_Written(200, 2, "CirCuit"));
    Read_Record(reader, read);
    EXPECT_TRUE(reader.At_End());
    // The patrol is mended on reading. The record is what was read and
    // nothing of what it held: the third point, not in the record, is a new one.
    TSample expected = Written_Sample();
    expected.Points[2] = D3DVECTOR{};
    EXPECT_EQ(read, expected);
}

TEST(Record_Fields, ARecordCutShortAnywhereLeavesEveryFieldAsItWas) {
    const std::vector<std::uint8_t> bytes = Hand_Written(200, 2, "circuit");
    const std::size_t header = Written_Bytes([](TValue_Writer&) {}).size();
    for (std::size_t length = header; length < bytes.size(); ++length) {
        SCOPED_TRACE("cut at byte " + std::to_string(length));
        TSample read = Held_Sample();
        TValue_Reader reader = Reader_Of({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)});
        EXPECT_THROW(Read_Record(reader, read), Game_Error);
        EXPECT_EQ(read, Held_Sample());
    }
}

TEST(Record_Fields, ARecordItsChecksRefuseLeavesEveryFieldAsItWas) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"a check refuses a value", Hand_Written(99, 2, "circuit")},
        {"a count above the table's size", Hand_Written(200, 4, "circuit")},
        {"a word too big for its byte member", Written_Bytes([](TValue_Writer& w) {
             Write_String(w, "Sample"), Write_Integer(w, 1), Write_Integer(w, 2);
             Write_Word(w, 0), Write_Word(w, 0), Write_Word(w, 0);
             Write_String(w, "main"), Write_Word(w, 256);
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSample read = Held_Sample();
        TValue_Reader reader = Reader_Of(c.bytes);
        EXPECT_THROW(Read_Record(reader, read), Game_Error);
        EXPECT_EQ(read, Held_Sample());
    }
}

// A legend kept as two lists, saved as one counted list of pairs: its Fields
// reads each pair into locals of its own, and the count into a local too.
struct TLegend {
    std::vector<std::uint8_t> Types;
    std::vector<std::string> Descriptions;

    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        std::size_t count = std::min(self.Types.size(), self.Descriptions.size());
        count = io.Count(count, kMost_Record_List_Items);
        for (std::size_t k = 0; k < count; ++k) {
            std::uint8_t type = Io::Reading ? 0 : self.Types[k];
            std::string description = Io::Reading ? std::string() : self.Descriptions[k];
            io.Byte(type);
            io.String(description);
            if constexpr (Io::Reading) {
                self.Types.push_back(type);
                self.Descriptions.push_back(std::move(description));
            }
        }
        io.Check([&] {
            if (std::find(self.Types.begin(), self.Types.end(), 0) != self.Types.end())
                throw Game_Error("type 0 is refused");
        });
    }
    friend bool operator==(const TLegend&, const TLegend&) = default;
};

// Run under AddressSanitizer this shows that nothing is written into a
// local after its Fields has returned: a failed read leaves the legend as it
// was, and touches no stack that has gone.
TEST(Record_Fields, AFailedReadOfARecordReadThroughLocalsLeavesItAsItWas) {
    const TLegend held{{7}, {"held"}};
    const TLegend written{{1, 2, 3}, {"dwarf", "giant", "a pair of suns that circle each other"}};
    const std::vector<std::uint8_t> bytes = Written_Bytes([&](TValue_Writer& w) { Write_Record(w, written); });
    {
        TLegend read = held;
        TValue_Reader reader = Reader_Of(bytes);
        Read_Record(reader, read);
        EXPECT_EQ(read, written);
    }
    std::vector<std::vector<std::uint8_t>> damaged;
    const std::size_t header = Written_Bytes([](TValue_Writer&) {}).size();
    for (std::size_t length = header; length < bytes.size(); ++length)
        damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    damaged.push_back(Written_Bytes([&](TValue_Writer& w) { Write_Record(w, TLegend{{4, 0}, {"a", "b"}}); }));
    for (const auto& input : damaged) {
        SCOPED_TRACE("input of " + std::to_string(input.size()) + " bytes");
        TLegend read = held;
        TValue_Reader reader = Reader_Of(input);
        EXPECT_THROW(Read_Record(reader, read), Game_Error);
        EXPECT_EQ(read, held);
    }
}

// A count above what its record keeps is refused when written, as a list
// longer than a word counts is: nothing is cut short in silence.
TEST(Record_Fields, ACountAboveItsMostIsRefusedWhenWritten) {
    struct Case {
        const char* what;
        std::size_t count;
        std::size_t most;
        bool written;
    };
    const Case cases[] = {
        {"at the most", 3, 3, true},
        {"one above the most", 4, 3, false},
        {"the most a word counts", kMost_Record_List_Items, kMost_Record_List_Items, true},
        {"one more than a word counts", kMost_Record_List_Items + 1, kMost_Record_List_Items, false},
        {"more than a word counts, the most set higher", kMost_Record_List_Items + 1, kMost_Record_List_Items + 9,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TValue_Writer writer;
        TRecord_Writer io(writer);
        if (c.written) {
            EXPECT_EQ(io.Count(c.count, c.most), c.count);
        } else {
            EXPECT_THROW(io.Count(c.count, c.most), ERange_Error);
            EXPECT_TRUE(writer.Bytes().empty());
        }
    }
    // Through a record: four points where the table holds three.
    TSample sample = Written_Sample();
    sample.Point_Count = 4;
    TValue_Writer writer;
    EXPECT_THROW(Write_Record(writer, sample), ERange_Error);
}

TEST(Record_Fields, AListLongerThanAWordCountsIsNotWritten) {
    TSample sample;
    sample.Words.resize(kMost_Record_List_Items + 1);
    TValue_Writer writer;
    EXPECT_THROW(Write_Record(writer, sample), ERange_Error);
    sample.Words.pop_back();
    EXPECT_NO_THROW(Write_Record(writer, sample));
}

}  // namespace
}  // namespace vantorex
