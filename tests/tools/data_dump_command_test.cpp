// Runs "vantorex-data dump" on files written to a temporary folder.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// exit_code stays -1 unless the tool exits normally, so a crash fails every exit-code check; out
// and err hold the captured stdout and stderr.
struct Run_Result {
    int exit_code = -1;
    std::string out;
    std::string err;
};

class Data_Dump_Command : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("vantorex_dump_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A folder left behind by an aborted earlier run of the same test is cleared first, so old
        // stdout.txt or stderr.txt files cannot be read as this run's output.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Reads in binary mode so the bytes are compared exactly as written; a file that cannot be
    // opened gives an empty string.
    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    Run_Result Dump(const std::string& file) {
        const auto out = folder_ / "stdout.txt";
        const auto err = folder_ / "stderr.txt";
        // Each path is wrapped in single quotes so the shell keeps spaces in it; stdout and stderr
        // go to separate files so each can be checked on its own.
        const std::string command = std::string("'") + VANTOREX_DATA_TOOL + "' dump '" + file + "' >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        Run_Result result;
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = Slurp(out);
        result.err = Slurp(err);
        return result;
    }

    std::filesystem::path folder_;
};

TEST_F(Data_Dump_Command, PrintsRecordsWithLineNumbersAndEscapes) {
    const std::string file = Write("Components.txt",
                                   "Sample components\r\n*BEGIN*\r\n// one\r\n// two\r\n"
                                   "Class Name := Pulse Emitter\r\n"
                                   "// a comment line does not split the record\r\n"
                                   "Name := Say \"hi\" \\ \x01\xe9\r\n"
                                   "Empty :=\r\n"
                                   "\r\n"
                                   "Class Name := Beam\r\n"
                                   "class name := Beam Two");  // the last line, not read
    const Run_Result result = Dump(file);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    // The comment line shows up as a field named "//" with an empty value. "class name := Beam
    // Two" is missing because it is the unread last line.
    EXPECT_EQ(result.out,
              "record 1 line 5\n"
              "  \"Class Name\" \"Pulse Emitter\"\n"
              "  \"//\" \"\"\n"
              "  \"Name\" \"Say \\\"hi\\\" \\\\ \\x01\\xE9\"\n"
              "  \"Empty\" \"\"\n"
              "record 2 line 10\n"
              "  \"Class Name\" \"Beam\"\n");
}

TEST_F(Data_Dump_Command, NoBeginIsAnError) {
    const Run_Result result = Dump(Write("Plain.txt", "Name := x\n"));
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    // The message goes only to stderr; stdout stays empty.
    EXPECT_EQ(result.err, "Cannot find *BEGIN*\n");
}

TEST_F(Data_Dump_Command, UnreadableFileIsAnError) {
    // The file is never written, so opening it fails; the error quotes the path and ends with a
    // period.
    const std::string missing = (folder_ / "Missing.txt").string();
    const Run_Result result = Dump(missing);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Unable to load data file: \"" + missing + "\".\n");
}

TEST_F(Data_Dump_Command, EmptyDataIsNoError) {
    // A file with *BEGIN* but no records counts as success with empty output, not as an error.
    const Run_Result result = Dump(Write("Empty.txt", "*BEGIN*\n\n\n\nName := never read\n"));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, "");
}

}  // namespace
