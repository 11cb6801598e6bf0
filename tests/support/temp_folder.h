#pragma once
// A fresh folder for one test, removed afterwards. Tests never touch the real
// home or config folders: they hand folders like this one to the game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace vantorex::test {

class Temp_Folder {
public:
    Temp_Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "vantorex_";
        name += info ? std::string(info->test_suite_name()) + "_" + info->name() : "test";
        // The process too: the same test run at once from another build
        // tree would otherwise share the folder.
        name += "_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Temp_Folder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    Temp_Folder(const Temp_Folder&) = delete;
    Temp_Folder& operator=(const Temp_Folder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }
    // The folder as the game writes folders: with a trailing separator.
    std::string Folder() const { return path_.string() + "/"; }

    // Writes the bytes as they are (no line-end translation), making the
    // file's folders; returns the full path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // A file with some contents where only its existence matters.
    std::filesystem::path Make_File(std::string_view relative, std::string_view contents = "x") const {
        return Write(std::string(relative), contents);
    }
    std::filesystem::path Make_Folder(std::string_view relative) const {
        const auto folder = path_ / relative;
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::string Read_Text(const std::string& name) const { return Read_Any(path_ / name); }

    // Any file's bytes as text.
    static std::string Read_Any(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

}  // namespace vantorex::test
