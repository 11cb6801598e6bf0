// Reading a table of the data files a campaign names: each file found in the
// campaign's folder by the name its member holds, a failed file's line, and
// whether the files after a failure are read.

#include "database/campaign_data_files.h"

#include <gtest/gtest.h>

namespace vantorex {
namespace {

// Records the paths it is handed; a name starting "bad" does not read.
struct TRead_Log {
    std::vector<std::string> Paths;
};

bool Read_Unless_Bad(TRead_Log& log, const std::string& path) {
    log.Paths.push_back(path);
    return path.find("/bad") == std::string::npos;
}

using N = TCampaign_File_Names;
using TRow = TCampaign_Data_File<TRead_Log>;

constexpr TRow Table[] = {
    {&N::Sites_Filename, Read_Unless_Bad},
    {&N::Jobs_Filename, Read_Unless_Bad},
    {&N::AI_Script, Read_Unless_Bad, true},
    {&N::Stores_Filename, Read_Unless_Bad},
};

TEST(Campaign_Data_Files, ReadsEachFileOfTheTableByItsName) {
    TPath_Settings paths("/content", "/user");
    paths.Set_Campaign_Folder("Reach");
    const auto path = [&](const char* name) { return paths.Campaign_File_Path(name); };
    struct Case {
        const char* name;
        const char* jobs;
        const char* script;
        TData_File_Failure on_failure;
        bool all_read;
        std::vector<std::string> paths;  // read, in order
    };
    const Case cases[] = {
        {"all named and read", "Jobs.txt", "Ai.txt", TData_File_Failure::Ends_The_Reading, true,
         {path("Sites.txt"), path("Jobs.txt"), path("Ai.txt"), path("Stores.txt")}},
        {"an optional file left unnamed is passed over", "Jobs.txt", "", TData_File_Failure::Ends_The_Reading, true,
         {path("Sites.txt"), path("Jobs.txt"), path("Stores.txt")}},
        {"a failure ends the reading", "bad.txt", "Ai.txt", TData_File_Failure::Ends_The_Reading, false,
         {path("Sites.txt"), path("bad.txt")}},
        {"or the reading goes on", "bad.txt", "Ai.txt", TData_File_Failure::Reads_On, false,
         {path("Sites.txt"), path("bad.txt"), path("Ai.txt"), path("Stores.txt")}},
        {"an optional file named is read and can fail", "Jobs.txt", "bad-ai.txt", TData_File_Failure::Reads_On, false,
         {path("Sites.txt"), path("Jobs.txt"), path("bad-ai.txt"), path("Stores.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCampaign_File_Names names;
        names.Sites_Filename = "Sites.txt";
        names.Jobs_Filename = c.jobs;
        names.AI_Script = c.script;
        names.Stores_Filename = "Stores.txt";
        TRead_Log log;
        std::vector<std::string> errors;
        EXPECT_EQ(Read_Campaign_Data_Files(Table, names, paths, log, c.on_failure, &errors), c.all_read);
        EXPECT_EQ(log.Paths, c.paths);
        std::vector<std::string> expected_errors;
        for (const std::string& read : c.paths)
            if (read.find("/bad") != std::string::npos) expected_errors.push_back("Cannot load " + read);
        EXPECT_EQ(errors, expected_errors);
    }
}

}  // namespace
}  // namespace vantorex
