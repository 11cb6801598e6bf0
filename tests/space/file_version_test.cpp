// A field added to a saved record under a later file version, tried the way a
// maintainer would add one: the ship's record grows a word from "1.01". The
// version lives in the stream that writes or reads the file, so the game's own
// writers and readers (which know "1.00" alone) never see the field, files
// written before it still load, and files written with it read it back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/file_versions.h"
#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "foundation/value_stream.h"
#include "space/ship.h"
#include "space/ship_fixtures.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::Reader_Of;
using testing::Written_Bytes;

// The versions of this test alone: the game's, then one more.
const TFile_Versions& Grown_Versions() {
    static const TFile_Versions versions({"1.00", "1.01"});
    return versions;
}

// The ship's record with one field more, read only from "1.01" files.
class TGrown_Ship : public TShip {
public:
    static constexpr std::uint16_t kBefore_The_Field = 7;
    std::uint16_t Added = kBefore_The_Field;

protected:
    void Write_Fields(TRecord_Writer& io) const override {
        TShip::Write_Fields(io);
        if (io.Since("1.01")) io.Word(Added);
    }
    void Read_Fields(TRecord_Reader& io) override {
        TShip::Read_Fields(io);
        if (io.Since("1.01")) io.Word(Added);
    }
};

// A file of one ship: key header, version, the ship's record.
std::vector<std::uint8_t> Ship_File(const TShip& ship, const TFile_Versions& versions) {
    TValue_Writer writer;
    writer.Version().Use(versions);
    Write_Key_Header(writer, 4);
    Write_Version(writer);
    ship.Save_To_Stream(writer);
    return {writer.Bytes().begin(), writer.Bytes().end()};
}

// Reads a ship file into `ship` with a reader that knows `versions`;
// answers the version read.
std::string Read_Ship_File(const std::vector<std::uint8_t>& bytes, const TFile_Versions& versions, TShip& ship) {
    TValue_Reader reader(bytes);
    reader.Version().Use(versions);
    Read_Key_Header(reader);
    Read_Version(reader);
    ship.Load_From_Stream(reader);
    if (!reader.At_End()) throw std::logic_error("the reader is not at the file's end");
    return reader.Version().Name();
}

// A plain ship's record round trip, with no file head, as the ship's own
// tests make it: it must read to its end and give back every field.
void Expect_A_Plain_Ship_Round_Trip() {
    TShip ship;
    test::Fill_Every_Ship_Field(ship);
    const std::vector<std::uint8_t> bytes = Written_Bytes([&](TValue_Writer& w) { ship.Save_To_Stream(w); });
    TShip read;
    TValue_Reader reader = Reader_Of(bytes);
    EXPECT_EQ(reader.Version().Name(), "1.00");
    read.Load_From_Stream(reader);
    EXPECT_TRUE(reader.At_End());
    EXPECT_EQ(read.Fields(), ship.Fields());
}

TEST(Ship_File_Version, A_field_added_under_a_new_version_reads_old_files_and_new_ones_and_stays_in_its_files) {
    Expect_A_Plain_Ship_Round_Trip();

    TGrown_Ship grown;
    test::Fill_Every_Ship_Field(grown);
    grown.Added = 4321;
    TShip plain;
    test::Fill_Every_Ship_Field(plain);

    // Written by the game's own writer the field is not there: the file is
    // byte for byte the plain ship's.
    const std::vector<std::uint8_t> old_file = Ship_File(grown, Game_File_Versions());
    EXPECT_EQ(old_file, Ship_File(plain, Game_File_Versions()));

    // An old file loads with the grown reader; the field keeps its default.
    {
        TGrown_Ship read;
        EXPECT_EQ(Read_Ship_File(old_file, Grown_Versions(), read), "1.00");
        EXPECT_EQ(read.Fields(), plain.Fields());
        EXPECT_EQ(read.Added, TGrown_Ship::kBefore_The_Field);
    }

    // A new file carries "1.01" and the field, and reads both back.
    const std::vector<std::uint8_t> new_file = Ship_File(grown, Grown_Versions());
    EXPECT_NE(new_file, old_file);
    {
        TGrown_Ship read;
        EXPECT_EQ(Read_Ship_File(new_file, Grown_Versions(), read), "1.01");
        EXPECT_EQ(read.Fields(), plain.Fields());
        EXPECT_EQ(read.Added, 4321);
    }

    // The game's own reader does not know "1.01": it refuses the new file
    // before reading any of the ship.
    {
        TShip read;
        try {
            Read_Ship_File(new_file, Game_File_Versions(), read);
            ADD_FAILURE() << "a 1.01 file was read by a reader of 1.00 alone";
        } catch (const Game_Error& error) {
            EXPECT_STREQ(error.what(), "Unknown file version");
        }
        EXPECT_EQ(read.Fields(), TShip().Fields());
    }

    // Nothing of the new version is left behind for the next record read.
    Expect_A_Plain_Ship_Round_Trip();
}

}  // namespace
}  // namespace vantorex
