#pragma once
// A temporary folder per test, and data files written into it from strings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace vantorex::testing {

class Data_File_Folder {
public:
    Data_File_Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "vantorex_";
        name += info ? std::string(info->test_suite_name()) + "_" + info->name() : "test";
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Data_File_Folder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    Data_File_Folder(const Data_File_Folder&) = delete;
    Data_File_Folder& operator=(const Data_File_Folder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes the bytes as they are (no line-end translation); returns the full path.
    std::string Write(const std::string& file_name, std::string_view bytes) const {
        const auto file = path_ / file_name;
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

private:
    std::filesystem::path path_;
};

}  // namespace vantorex::testing
