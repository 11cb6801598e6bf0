#pragma once
// A temporary folder tree for one test, removed afterwards. Tests never touch
// the real home or config folders: they hand these folders to the game.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace vantorex::test_support {

class Scratch_Folder {
public:
    Scratch_Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantorex-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data())) root_ = name.data();
    }
    ~Scratch_Folder() {
        std::error_code error;
        if (!root_.empty()) std::filesystem::remove_all(root_, error);
    }
    Scratch_Folder(const Scratch_Folder&) = delete;
    Scratch_Folder& operator=(const Scratch_Folder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path operator/(std::string_view relative) const { return root_ / relative; }

    // Writes a file (making its folders) and returns its path.
    std::filesystem::path Make_File(std::string_view relative, std::string_view contents = "x") const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    std::filesystem::path Make_Folder(std::string_view relative) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path);
        return path;
    }
    static std::string Read_File(const std::filesystem::path& path) {
        std::ifstream stream(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path root_;
};

}  // namespace vantorex::test_support
