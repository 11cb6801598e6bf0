#pragma once
// A copy of the sample content to damage: the campaign's own files copied,
// everything else (fonts, pictures, music, meshes) linked, so that a test can
// change a data file the way an author's slip would and hand the folder to
// the game or the checker as its content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace vantorex::test {

class Sample_Copy {
public:
    static constexpr const char* kCampaign = "VeyraReach";

    explicit Sample_Copy(const std::filesystem::path& root) : root_(root) {
        namespace fs = std::filesystem;
        const fs::path sample = fs::path(VANTOREX_SOURCE_DIR) / "content";
        fs::create_directories(root_ / "Campaigns");
        for (const auto& entry : fs::directory_iterator(sample))
            if (entry.path().filename() != "Campaigns")
                fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
        const fs::path campaign = Campaign_Folder();
        fs::create_directories(campaign);
        for (const auto& entry : fs::directory_iterator(sample / "Campaigns" / kCampaign)) {
            if (entry.is_directory())
                fs::create_directory_symlink(entry.path(), campaign / entry.path().filename());
            else
                fs::copy_file(entry.path(), campaign / entry.path().filename());
        }
    }

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Campaign_Folder() const { return root_ / "Campaigns" / kCampaign; }
    std::string Path(const std::string& file) const { return (Campaign_Folder() / file).string(); }

    std::string Read(const std::string& file) const {
        std::ifstream in(Path(file), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(Path(file), std::ios::binary | std::ios::trunc) << text;
    }

    // The 1-based number of the nth line of the file that starts with
    // `start`; 0 when there is none.
    int Line_Of(const std::string& file, std::string_view start, int nth = 1) const {
        std::istringstream in(Read(file));
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.starts_with(start) && --nth == 0) return number;
        }
        return 0;
    }
    // Line n (1-based) replaced by `text`, or, with `insert`, `text` put
    // before it.
    void Set_Line(const std::string& file, int n, const std::string& text, bool insert = false) const {
        std::istringstream in(Read(file));
        std::string out;
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (number == n) {
                out += text + "\n";
                if (!insert) continue;
            }
            out += line + "\n";
        }
        Write(file, out);
    }

private:
    std::filesystem::path root_;
};

}  // namespace vantorex::test
