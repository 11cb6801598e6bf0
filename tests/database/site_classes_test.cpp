/*
 * Loads site definitions from a text data file into a global set, then checks what each record
 * yields and what the error reporter collects. Sites_File wraps the records in the file frame, and
 * each test writes the result into a temporary folder. Each test then calls Load_Site_Classes and
 * reads Site_Classes, Site_Class_Count, Site_Class_File_Name and the reporter's error lists. The
 * global set outlives each test, so TearDown clears it, and the last test gives the loader its own
 * set to show the globals stay empty.
 */
#include "database/site_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/enumerations.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

// Builds the frame the loader reads: a title line, the *BEGIN* marker and two comment lines, then
// the records, then *END*. Each record already ends in CRLF, so joining with one more CRLF leaves
// one blank line between records: {A, B} gives A, an empty line, then B.
std::string Sites_File(const std::vector<std::string>& records) {
    std::string text = "Sites of the sample campaign\r\n*BEGIN*\r\n// ----\r\n// ----\r\n";
    for (std::size_t i = 0; i < records.size(); ++i) text += (i ? "\r\n" : "") + records[i];
    return text + "*END*\r\n";
}

// A site with one section of each of four types, listed in the order whose type codes the first
// test expects to be 1 to 4.
const std::string Haven =
    "Site Name := Port Haven\r\n"
    "Site Music := haven.ogg\r\n"
    "Number of Sections Present := 4\r\n"
    "Section 1 Name := Shipyard\r\nSection 1 Type := Ship Purchase\r\nSection 1 Center ID := haven yard\r\n"
    "Section 2 Name := Dock\r\nSection 2 Type := Spacedock\r\nSection 2 Center ID := haven dock\r\n"
    "Section 3 Name := Jobs\r\nSection 3 Type := Job Center\r\nSection 3 Center ID := haven jobs\r\n"
    "Section 4 Name := Briefing\r\nSection 4 Type := Mission Text\r\nSection 4 Center ID := haven brief\r\n";

class Site_Classes_Test : public ::testing::Test {
protected:
    // Site_Classes and Site_Class_File_Name are globals, so without this a loaded set would carry
    // into the next test.
    void TearDown() override { Clear_Site_Classes(); }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    // Declared after reporter, so it is built once reporter exists and destroyed before it; while
    // it lives, errors from Load_Site_Classes go to reporter.
    TScoped_Error_Reporter scope{reporter};
};

TEST_F(Site_Classes_Test, EverySectionTypeIsKeptInOrder) {
    const std::string outpost =
        "Site Name := Outpost\r\nSite Music := quiet.ogg\r\nNumber of Sections Present := 0\r\n";
    const std::string path = folder.Write("Sites.txt", Sites_File({Haven, outpost}));
    ASSERT_TRUE(Load_Site_Classes(path));
    EXPECT_TRUE(reporter.Error_Lists().empty());
    EXPECT_EQ(Site_Class_File_Name, path);
    ASSERT_EQ(Site_Class_Count(), 2);

    const TSite_Class& haven = Site_Classes.At(1);
    EXPECT_EQ(haven.Site_Name, "Port Haven");
    EXPECT_EQ(haven.Site_Music, "haven.ogg");
    EXPECT_EQ(haven.Number_Of_Sections, 4);
    EXPECT_EQ(haven.Section_Names, (std::vector<std::string>{"Shipyard", "Dock", "Jobs", "Briefing"}));
    EXPECT_EQ(haven.Section_Center_IDs,
              (std::vector<std::string>{"haven yard", "haven dock", "haven jobs", "haven brief"}));
    ASSERT_EQ(haven.Section_Types.Count(), 4);
    // Ship Purchase, Spacedock, Job Center and Mission Text come out as codes 1, 2, 3 and 4, read
    // through the 1-based Get_Item.
    for (int section = 1; section <= 4; ++section) EXPECT_EQ(haven.Section_Types.Get_Item(section), section);

    EXPECT_EQ(Site_Classes.At(2).Site_Name, "Outpost");
    EXPECT_EQ(Site_Classes.At(2).Section_Types.Count(), 0);
}

TEST_F(Site_Classes_Test, SectionOfUnknownTypeIsDroppedFromEveryList) {
    std::string site = Haven;
    // Only the case of one letter changes, and that alone makes the type unknown, so type names
    // are matched case for case.
    site.replace(site.find("Spacedock"), 9, "spacedock");
    const std::string path = folder.Write("Sites.txt", Sites_File({site}));
    EXPECT_FALSE(Load_Site_Classes(path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Site Class Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, path);
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              std::vector<std::string>{"Unknown value \"spacedock\" for Section 2 Type in record \"Port Haven\"."});

    const TSite_Class& haven = Site_Classes.At(1);
    EXPECT_EQ(haven.Number_Of_Sections, 4);  // the count still says 4
    // The section is removed from names, center IDs and types together, so the three lists keep
    // the same length and the later sections move up one place.
    EXPECT_EQ(haven.Section_Names, (std::vector<std::string>{"Shipyard", "Jobs", "Briefing"}));
    EXPECT_EQ(haven.Section_Center_IDs, (std::vector<std::string>{"haven yard", "haven jobs", "haven brief"}));
    ASSERT_EQ(haven.Section_Types.Count(), 3);
    // Jobs, third in the file, now sits at position 2 in the types.
    EXPECT_EQ(haven.Section_Types.Get_Item(2), static_cast<int>(Site_Type::Job_Center));
}

TEST_F(Site_Classes_Test, MissingFieldsAreReportedAndTheSiteStays) {
    const std::string site =
        "Site Name := Dust Town\r\nNumber of Sections Present := 1\r\n"
        "Section 1 Name := Dock\r\nSection 1 Center ID := dust dock\r\n";
    const std::string unnamed = "Site Music := x.ogg\r\nNumber of Sections Present := 0\r\n";
    const std::string path = folder.Write("Sites.txt", Sites_File({site, unnamed}));
    EXPECT_FALSE(Load_Site_Classes(path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              (std::vector<std::string>{
                  "Could not find field \"Site Music\" in record \"Dust Town\".",
                  "Could not find field \"Section 1 Type\" in record \"Dust Town\".",
                  "Unknown value \"\" for Section 1 Type in record \"Dust Town\".",
                  // The name is missing: the line still names the record before.
                  "Could not find field \"Site Name\" in record \"Dust Town\".",
              }));
    // Both records are kept although the load reported errors, including the record with no Site
    // Name.
    ASSERT_EQ(Site_Class_Count(), 2);
    // Dust Town's only section had no type, so it dropped out as in the previous test, leaving no
    // types.
    EXPECT_EQ(Site_Classes.At(1).Section_Types.Count(), 0);
    EXPECT_EQ(Site_Classes.At(2).Site_Music, "x.ogg");
    EXPECT_EQ(Site_Class_File_Name, path);  // noted whether or not the load succeeds
}

TEST_F(Site_Classes_Test, EveryLoadStartsFromAnEmptySet) {
    const std::string outpost = "Site Name := Outpost\r\nSite Music := q\r\nNumber of Sections Present := 0\r\n";
    ASSERT_TRUE(Load_Site_Classes(folder.Write("Two.txt", Sites_File({Haven, outpost}))));
    // The second file has one site, and after loading it only that site remains, so a load
    // replaces the set rather than adding to it.
    ASSERT_TRUE(Load_Site_Classes(folder.Write("One.txt", Sites_File({outpost}))));
    ASSERT_EQ(Site_Class_Count(), 1);
    EXPECT_EQ(Site_Classes.At(1).Site_Name, "Outpost");
    Clear_Site_Classes();
    EXPECT_EQ(Site_Class_Count(), 0);
}

TEST_F(Site_Classes_Test, LoaderFillsTheSetItIsGiven) {
    TDefinition_Set<TSite_Class> own;
    // The loader writes into the set passed to it; only Load_Site_Classes fills the global set,
    // which the last check shows is still empty.
    TSite_Class_Data_File_Loader loader(folder.Write("Sites.txt", Sites_File({Haven})), own);
    loader.Load_File();
    EXPECT_TRUE(loader.Get_Error_List().empty());
    EXPECT_EQ(own.Count(), 1);
    EXPECT_EQ(Site_Class_Count(), 0);
}

}  // namespace
}  // namespace vantorex
