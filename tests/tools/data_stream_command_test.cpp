/*
 * Tests the `stream` command of vantorex-data by writing value files, either with TValue_Writer or
 * as raw bytes, into a temporary folder and running the tool on them through the shell. Each test
 * gets its own folder from SetUp, and TearDown removes it. Run sends the tool's stdout and stderr
 * to separate files and reads both back for comparison. A well-formed file must be listed one
 * record per line on stdout; a corrupt one must fail with exit code 1 and a single stderr line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/value_stream.h"

namespace vantorex {
namespace {

struct Tool_Result {
    int exit_code = -1;
    std::string out, err;
};

class Data_Stream_Command : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep the folders of separate test processes
        // and separate tests apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vantorex_stream_command_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Tool_Result Run(const std::filesystem::path& file) {
        const auto out = folder_ / "out.txt", err = folder_ / "err.txt";
        const std::string command = std::string("'") + VANTOREX_DATA_TOOL + "' stream '" + file.string() + "' >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        Tool_Result result;
        // exit_code keeps its -1 default when the tool is killed by a signal.
        if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
        result.out = Slurp(out);
        result.err = Slurp(err);
        return result;
    }

    std::filesystem::path folder_;
};

TEST_F(Data_Stream_Command, ListsEveryRecordInClear) {
    TValue_Writer writer;
    Write_Key_Header(writer, 7);
    Write_Version(writer);
    Write_Integer(writer, -40000);
    Write_Bool(writer, true);
    Write_Bool(writer, false);
    Write_Float(writer, 0.1);
    Write_Float(writer, -2.0);
    // The NUL is added with + '\0' because a string literal would end at it. It appears as \x00 in
    // the listing, so the tool lists the whole stored length. Newline and tab get named escapes;
    // other bytes get upper-case \xNN.
    Write_String(writer, std::string("say \"hi\"\\\n\t\x01\xff") + '\0');
    Write_Integer(writer, 5);
    const auto path = folder_ / "sample.sav";
    writer.Save_To_File(path);

    const Tool_Result result = Run(path);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // The header shows as "key 7", and the version record is listed as the string "1.00". Floats
    // print in short form: 0.1, -2.
    EXPECT_EQ(result.out,
              "key 7\n"
              "string \"1.00\"\n"
              "int -40000\n"
              "bool true\n"
              "bool false\n"
              "float 0.1\n"
              "float -2\n"
              "string \"say \\\"hi\\\"\\\\\\n\\t\\x01\\xFF\\x00\"\n"
              "int 5\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(Data_Stream_Command, CorruptFileFailsWithOneLine) {
    TValue_Writer writer;
    Write_Key_Header(writer, 2);
    Write_Integer(writer, 1);
    const std::vector<std::uint8_t> bytes(writer.Bytes().begin(), writer.Bytes().end());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Only the tag and 1 of the 4 bytes an Int32 needs are there.
    auto truncated = bytes;
    truncated.push_back(Tag_Int32);
    truncated.push_back(0x01);
    auto unknown_tag = bytes;
    unknown_tag.push_back(0x07);
    const Case cases[] = {
        {"truncated record", truncated},
        {"unknown tag", unknown_tag},
        {"key index out of range", {Tag_Int8, 11}},
        {"empty file", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = folder_ / "bad.sav";
        // Each case overwrites the same bad.sav, because an ofstream truncates by default.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                    static_cast<std::streamsize>(c.bytes.size()));
        const Tool_Result result = Run(path);
        EXPECT_EQ(result.exit_code, 1);
        ASSERT_FALSE(result.err.empty());
        // The first newline must be the last character: exactly one line, ending in a line end.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

}  // namespace
}  // namespace vantorex
