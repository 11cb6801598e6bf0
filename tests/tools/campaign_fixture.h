#pragma once
// A small, consistent campaign built from strings for the campaign checker's
// tests. Every data file is a list of records of (field, value) pairs, so a
// test seeds one fault by changing one field and asks where its line is.
//
// Each file is written as: a title line, "*BEGIN*", two skipped lines, the
// records one field per line with one blank line between them, "*END*". The
// first record therefore starts on line 5.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vantorex::testing {

using Fixture_Record = std::vector<std::pair<std::string, std::string>>;

class Campaign_Fixture {
public:
    static constexpr const char* Folder_Name = "Fixture";

    // The minimal campaign: two systems joined both ways, one hull set, the
    // components, enemies, sites, stores and jobs that use each other, every
    // name the game asks for, and an empty stand-in for every asset.
    Campaign_Fixture();

    // Files by their name in the campaign folder ("Components.txt").
    std::map<std::string, std::vector<Fixture_Record>> Files;
    // Asset files (relative to the content folder), written empty.
    std::vector<std::string> Assets;

    // Sets the field of record n (1-based), appending it when missing.
    void Set(const std::string& file, int record, const std::string& field, const std::string& value);
    void Erase(const std::string& file, int record, const std::string& field);
    // The file line the field of record n is written on.
    int Line(const std::string& file, int record, const std::string& field) const;
    // The first line of record n.
    int Record_Line(const std::string& file, int record) const;

    // Writes the content folder: <root>/Campaigns/Fixture/... and the assets.
    void Write(const std::filesystem::path& root) const;
    // Path of a campaign file as the checker prints it.
    static std::string Path(const std::filesystem::path& root, const std::string& file);
};

}  // namespace vantorex::testing
