/*
 * Tests XFile class records: loading a list from a data file, lookup by index and by name, saving
 * to and loading from a value stream, deep assignment and clearing, and the global
 * XFile_Class_List. Load_XFile_Class_List fills the list it is given, while Load_XFile_Classes
 * fills the global list, creating it on first use and skipping a reload of the file it last loaded
 * cleanly. Firing, engine and light points are indexed from 1, so each point array holds count + 1
 * entries. Arcs are stored as 16-bit tenths of a degree, and an arc outside that range stops the
 * whole file.
 */
#include "database/xfile_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"

namespace vantorex {
namespace {

// Frames the records with the header line, *BEGIN* marker, two blank lines and *END* marker;
// records are separated by blank lines.
std::string Data_File(const std::string& records) { return "Meshes\n*BEGIN*\n\n\n" + records + "*END*\n"; }

// Every field of a class without points; Transparent Texture Filename left out.
std::string Mesh(const std::string& name, const std::string& points = "Number Of Firing Points := 0\n"
                                                                      "Number Of Engine Points := 0\n"
                                                                      "Number Of Lights := 0\n") {
    // Colours are written as R,G,B triples and read as 0xRRGGBB values; 255,128,0 becomes
    // 0xFF8000.
    return "Name := " + name +
           "\nXFile := hull.x\nOverride Texture Filename := hull.bmp\nBase Model Radius := 4.5\n"
           "Starting Rotate X := 90\nStarting Rotate Y := 0\nStarting Rotate Z := -90\n"
           "Starting Scale X := 1\nStarting Scale Y := 1.5\nStarting Scale Z := 2\n"
           "Starting Position Offset X := 0.25\nStarting Position Offset Y := 0\nStarting Position Offset Z := -1\n"
           "Continual Rotation Vector X := 0\nContinual Rotation Vector Y := 1\nContinual Rotation Vector Z := 0\n"
           "Continual Rotation Speed := 0.01\nStar Glow Color := 255,128,0\nFiring Flash Color := 0,0,255\n"
           "Explosion Effect := Ship Explosion\nExplosion Center Color := 255,255,255\nExplosion Radius := 12\n" +
           points;
}

// Arc values test truncation: 359.99 becomes 3599 tenths, 45.27 becomes 452 and 360 becomes 3600.
const char* const Points =
    "Number Of Firing Points := 2\n"
    "Firing Point 1 X := 1\nFiring Point 1 Y := 2\nFiring Point 1 Z := 3\n"
    "Firing Point 1 Arc Start := 359.99\nFiring Point 1 Arc End := 45.27\n"
    "Firing Point 2 X := -1\nFiring Point 2 Y := 0\nFiring Point 2 Z := 0.5\n"
    "Firing Point 2 Arc Start := 0\nFiring Point 2 Arc End := 360\n"
    "Number Of Engine Points := 1\n"
    "Engine Point 1 X := 0\nEngine Point 1 Y := -0.5\nEngine Point 1 Z := -4\n"
    "Engine Point 1 Glow Offset X := 0.1\nEngine Point 1 Glow Offset Y := 0.2\nEngine Point 1 Glow Offset Z := -0.3\n"
    "Engine Point 1 Glow Color := 10,20,30\nEngine Point 1 Glow Radius := 0.75\n"
    "Number Of Lights := 1\nLight Point 1 X := 0\nLight Point 1 Y := 1\nLight Point 1 Z := 2\n";

class XFile_Class_Test : public ::testing::Test {
protected:
    // Load_XFile_Classes creates the global list, so it is freed after each test.
    void TearDown() override { Free_XFile_Class_List(); }

    std::string Write(const std::string& records, const std::string& name = "Meshes.txt") {
        return folder.Write(name, Data_File(records));
    }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    // Declared after reporter because it is built from it, so it is destroyed first.
    TScoped_Error_Reporter scope{reporter};
};

TEST_F(XFile_Class_Test, ReadsEveryFieldAndPoint) {
    TClass_XFile_List list;
    ASSERT_TRUE(Load_XFile_Class_List(list, Write(Mesh("Cargo") + "\n" + Mesh("Raider", Points))));
    EXPECT_EQ(XFile_Class_List, nullptr) << "the list given is filled, not the game's";
    ASSERT_EQ(list.Count(), 2);
    const TClass_XFile& c = *Get_XFile_Class(list, 2);
    EXPECT_EQ(c.ID, 2);
    EXPECT_EQ(c.Name, "Raider");
    EXPECT_EQ(c.XFile, "hull.x");
    EXPECT_EQ(c.Override_Texture_Filename, "hull.bmp");
    EXPECT_EQ(c.Transparent_Texture_Filename, "");
    EXPECT_DOUBLE_EQ(c.Base_Model_Radius, 4.5);
    EXPECT_DOUBLE_EQ(c.Starting_Rotate_X, 90);
    EXPECT_DOUBLE_EQ(c.Starting_Rotate_Z, -90);
    EXPECT_DOUBLE_EQ(c.Starting_Scale_Y, 1.5);
    EXPECT_DOUBLE_EQ(c.Starting_Scale_Z, 2);
    EXPECT_DOUBLE_EQ(c.Starting_Position_Offset_X, 0.25);
    EXPECT_DOUBLE_EQ(c.Starting_Position_Offset_Z, -1);
    EXPECT_DOUBLE_EQ(c.Continual_Rotation_Vector_Y, 1);
    EXPECT_DOUBLE_EQ(c.Continual_Rotation_Speed, 0.01);
    EXPECT_EQ(c.Star_Glow_Color, 0xFF8000u);
    EXPECT_EQ(c.Firing_Flash_Color, 0x0000FFu);
    EXPECT_EQ(c.Explosion_Effect, "Ship Explosion");
    EXPECT_EQ(c.Explosion_Center_Color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(c.Explosion_Radius, 12);

    ASSERT_EQ(c.Number_Of_Firing_Points, 2);
    ASSERT_EQ(c.Firing_Points.size(), 3u);
    // Fields in order are X, Y, Z, Arc_Start and Arc_End, with the arcs in tenths.
    EXPECT_EQ(c.Firing_Points[1], (TXFile_Firing_Point{1, 2, 3, 3599, 452}));
    EXPECT_EQ(c.Firing_Points[2], (TXFile_Firing_Point{-1, 0, 0.5, 0, 3600}));
    ASSERT_EQ(c.Number_Of_Engine_Points, 1);
    const TXFile_Engine_Point& engine = c.Engine_Points[1];
    EXPECT_DOUBLE_EQ(engine.Z, -4);
    // The glow offset is stored as a D3DVECTOR of floats, so float literals are compared.
    EXPECT_EQ(engine.Glow_Offset, (D3DVECTOR{0.1f, 0.2f, -0.3f}));
    // 10,20,30 becomes 0x0A141E.
    EXPECT_EQ(engine.Glow_Color, 0x0A141Eu);
    EXPECT_DOUBLE_EQ(engine.Glow_Radius, 0.75);
    ASSERT_EQ(c.Number_Of_Lights, 1);
    EXPECT_EQ(c.Light_Points[1], (TXFile_Light_Point{0, 1, 2}));

    const TClass_XFile& cargo = *Get_XFile_Class(list, 1);
    EXPECT_EQ(cargo.Number_Of_Firing_Points, 0);
    // Index 0 and any index past the count return nullptr.
    EXPECT_EQ(Get_XFile_Class(list, 0), nullptr);
    EXPECT_EQ(Get_XFile_Class(list, 3), nullptr);
}

TEST_F(XFile_Class_Test, MissingFieldsAreReportedByRecordNumber) {
    TClass_XFile_List list;
    // The second record has a name and one firing point without its arc start, but lacks every
    // other scalar field.
    const std::string path = Write(Mesh("Ok") + "\nName := Sparse\nNumber Of Firing Points := 1\nFiring Point 1 X := 1\n"
                                                "Firing Point 1 Y := 1\nFiring Point 1 Z := 1\nFiring Point 1 Arc End := 10\n"
                                                "Number Of Engine Points := 0\nNumber Of Lights := 0\n");
    EXPECT_FALSE(Load_XFile_Class_List(list, path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "XFile Class Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, path);
    const auto& lines = reporter.Error_Lists()[0].Lines;
    // Twenty-two lines: the 21 fields that Mesh writes after Name, plus the missing arc start;
    // Transparent Texture Filename is optional and is never reported.
    ASSERT_EQ(lines.size(), 22u);
    // The record is reported by number even though it has a name.
    EXPECT_EQ(lines.front(), "Could not find field \"XFile\" in record 2.");
    EXPECT_EQ(lines[3], "Could not find field \"Starting Rotate X\" in record 2.");
    EXPECT_EQ(lines.back(), "Could not find field \"Firing Point 1 Arc Start\" in record 2.");
    ASSERT_EQ(list.Count(), 2);
    // Arc End of 10 degrees is stored as 100 tenths.
    EXPECT_EQ(Get_XFile_Class(list, 2)->Firing_Points[1].Arc_End, 100);
}

TEST_F(XFile_Class_Test, ArcOutOfSixteenBitsStopsTheFile) {
    struct Case {
        const char* degrees;
        bool loads;
    };
    // 6553.5 becomes 65535 and fits, 6553.6 is one tenth too many, and -5 is negative.
    for (const Case c : {Case{"6553.5", true}, Case{"6553.6", false}, Case{"-5", false}, Case{"100000", false}}) {
        SCOPED_TRACE(c.degrees);
        reporter.Clear();
        TClass_XFile_List list;
        const std::string points = std::string("Number Of Firing Points := 1\nFiring Point 1 X := 0\n") +
                                   "Firing Point 1 Y := 0\nFiring Point 1 Z := 0\nFiring Point 1 Arc Start := " +
                                   c.degrees + "\nFiring Point 1 Arc End := 0\nNumber Of Engine Points := 0\n"
                                               "Number Of Lights := 0\n";
        const std::string path = Write(Mesh("Turret", points) + "\n" + Mesh("After"));
        EXPECT_EQ(Load_XFile_Class_List(list, path), c.loads);
        if (c.loads) {
            EXPECT_EQ(Get_XFile_Class(list, 1)->Firing_Points[1].Arc_Start, 65535);
            EXPECT_EQ(list.Count(), 2);
        } else {
            EXPECT_EQ(reporter.Error_Lists().at(0).Lines,
                      (std::vector<std::string>{"Unable to load data file: \"" + path + "\"."}));
            // The record with the bad arc stays in the list; the record after it is never read.
            EXPECT_EQ(list.Count(), 1) << "the rest of the file is not read";
        }
    }
}

TEST_F(XFile_Class_Test, FindTakesTheLastExactMatch) {
    TClass_XFile_List list;
    // Two records share the name "Mine 1".
    ASSERT_TRUE(Load_XFile_Class_List(list, Write(Mesh("Mine 1") + "\n" + Mesh("Cargo") + "\n" + Mesh("Mine 1"))));
    // Name lookup returns the last exact match, record 3 here, and is case-sensitive, as the next
    // two checks show.
    EXPECT_EQ(Find_XFile_Class_By_Name(list, "Mine 1"), Get_XFile_Class(list, 3));
    EXPECT_EQ(Find_XFile_Class_By_Name(list, "Cargo"), Get_XFile_Class(list, 2));
    EXPECT_EQ(Find_XFile_Class_By_Name(list, "mine 1"), nullptr);
    EXPECT_EQ(Find_XFile_Class_By_Name(list, "CARGO"), nullptr);
}

TEST_F(XFile_Class_Test, StreamFormRoundTripsEveryFieldAndPoint) {
    TClass_XFile_List list;
    ASSERT_TRUE(Load_XFile_Class_List(
        list, Write(Mesh("Raider", Points) + "\nTransparent Texture Filename := glass.tga\n" + Mesh("Plain"))));
    // A default-constructed class, with no points, must round-trip too.
    TClass_XFile empty;
    for (const TClass_XFile* original : {Get_XFile_Class(list, 1), Get_XFile_Class(list, 2), &empty}) {
        TValue_Writer writer;
        Save_XFile_Class_To_Stream(*original, writer);
        Write_Integer(writer, 4242);  // whatever follows must stay in step
        TValue_Reader reader(writer.Bytes());
        TClass_XFile copy;
        Load_XFile_Class_From_Stream(copy, reader);
        // Equality compares every field and every point, so any field lost in the stream fails
        // here.
        EXPECT_TRUE(copy == *original) << original->Name;
        EXPECT_EQ(Read_Integer(reader), 4242);
        // Nothing is left after the marker integer, so the save writes no trailing bytes.
        EXPECT_TRUE(reader.At_End());
        // Reading sizes every point array to count + 1.
        EXPECT_EQ(copy.Firing_Points.size(), copy.Number_Of_Firing_Points + 1u);
        EXPECT_EQ(copy.Light_Points.size(), copy.Number_Of_Lights + 1u);
    }
    EXPECT_EQ(Get_XFile_Class(list, 2)->Transparent_Texture_Filename, "glass.tga");
}

TEST_F(XFile_Class_Test, DamagedStreamRaisesAndLeavesTheClassWhole) {
    TClass_XFile_List list;
    ASSERT_TRUE(Load_XFile_Class_List(list, Write(Mesh("Raider", Points))));
    TValue_Writer writer;
    Save_XFile_Class_To_Stream(*Get_XFile_Class(list, 1), writer);
    const auto bytes = writer.Bytes();
    // Dropping the last three bytes makes the read run out partway through.
    TValue_Reader reader(bytes.first(bytes.size() - 3));
    TClass_XFile target;
    target.Name = "Kept";
    EXPECT_THROW(Load_XFile_Class_From_Stream(target, reader), Game_Error);
    // After the throw the target keeps its earlier name and a zero firing point count: nothing
    // partly read is left in it.
    EXPECT_EQ(target.Name, "Kept");
    EXPECT_EQ(target.Number_Of_Firing_Points, 0);
}

TEST_F(XFile_Class_Test, AssignCopiesDeeplyAndClearEmptiesEverything) {
    TClass_XFile_List list;
    ASSERT_TRUE(Load_XFile_Class_List(list, Write(Mesh("Raider", Points))));
    TClass_XFile& source = *Get_XFile_Class(list, 1);
    TClass_XFile copy;
    Assign_XFile_Class(copy, source);
    EXPECT_TRUE(copy == source);
    // Changing the source after assignment leaves the copy as it was, so the point arrays are not
    // shared.
    source.Firing_Points[1].Arc_Start = 7;
    source.Engine_Points[1].Glow_Color = 1;
    EXPECT_EQ(copy.Firing_Points[1].Arc_Start, 3599);
    EXPECT_EQ(copy.Engine_Points[1].Glow_Color, 0x0A141Eu);

    Clear_XFile_Class(copy);
    // A cleared class equals a default one: its point arrays are empty, not one entry long.
    EXPECT_TRUE(copy == TClass_XFile{});
    EXPECT_TRUE(copy.Name.empty());
    EXPECT_TRUE(copy.Firing_Points.empty());
    EXPECT_TRUE(copy.Engine_Points.empty());
    EXPECT_TRUE(copy.Light_Points.empty());
}

TEST_F(XFile_Class_Test, GameListSkipsTheSameFileOnlyAfterACleanLoad) {
    const std::string masters = Write(Mesh("Raider"), "Masters.txt");
    const std::string presets = Write(Mesh("Cargo") + "\n" + Mesh("Mine 1"), "Presets.txt");

    ASSERT_TRUE(Load_XFile_Classes(masters));
    ASSERT_NE(XFile_Class_List, nullptr) << "made by the first load";
    // Masters.txt is rewritten, but loading the same path after a clean load skips the file, so
    // the old "Raider" remains.
    Write(Mesh("Changed"), "Masters.txt");
    EXPECT_TRUE(Load_XFile_Classes(masters));
    EXPECT_EQ(Get_XFile_Class(*XFile_Class_List, 1)->Name, "Raider");

    ASSERT_TRUE(Load_XFile_Classes(presets));
    // A different file is read and replaces the list's contents.
    EXPECT_EQ(XFile_Class_List->Count(), 2);

    const std::string broken = Write("Name := Broken\n", "Broken.txt");
    EXPECT_FALSE(Load_XFile_Classes(broken));
    // A failed load is not recorded as done, so the same file is read and fails again, producing a
    // second error list.
    EXPECT_FALSE(Load_XFile_Classes(broken)) << "a failed load fails again";
    EXPECT_EQ(reporter.Error_Lists().size(), 2u);

    // The presets are read again after another file replaced them.
    ASSERT_TRUE(Load_XFile_Classes(presets));
    EXPECT_EQ(XFile_Class_List->Count(), 2);

    // Emptying the game's list forgets its file, so asking again reads it.
    Clear_XFile_Class_List(*XFile_Class_List);
    ASSERT_TRUE(Load_XFile_Classes(presets));
    EXPECT_EQ(XFile_Class_List->Count(), 2);

    // Freeing deletes the global list and sets it to nullptr; the next load creates a new one.
    Free_XFile_Class_List();
    EXPECT_EQ(XFile_Class_List, nullptr);
    ASSERT_TRUE(Load_XFile_Classes(presets));
    EXPECT_EQ(XFile_Class_List->Count(), 2);
}

}  // namespace
}  // namespace vantorex
