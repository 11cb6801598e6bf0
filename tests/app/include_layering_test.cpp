// The layers of the source tree, as the files' own includes show them: each
// folder includes only the folders below it. The libraries' link order
// catches a call that runs upward, but not a header that does (a constant,
// an inline function), so the includes are read here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vantorex {
namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;
    std::set<std::string> may_include;
};

// Every `#include "folder/..."` of the folder's files that names a folder
// outside the allowed ones, as "file: include".
std::vector<std::string> Upward_Includes(const Layer& layer) {
    static const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/)");
    std::vector<std::string> found;
    const fs::path root = fs::path(VANTOREX_SOURCE_DIR) / layer.folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, include) && !layer.may_include.count(match[1].str()))
                found.push_back(fs::relative(entry.path(), VANTOREX_SOURCE_DIR).string() + ": " + line);
    }
    return found;
}

TEST(Include_Layering, EachFolderIncludesOnlyTheLayersBelowIt) {
    const std::vector<Layer> layers = {
        {"foundation", {"foundation"}},
        {"database", {"database", "foundation"}},
        // The simulation and the campaign are headless: no window, device,
        // sound or screen; they reach those through their ports.
        {"space", {"space", "database", "foundation", "meshes"}},
        {"campaign", {"campaign", "space", "database", "foundation", "meshes"}},
        // The screens reach the platform only through the engine: the key
        // codes and the quit request they need live in foundation/.
        {"screens",
         {"screens", "scene", "shell", "ui", "engine", "campaign", "space", "database", "meshes", "foundation"}},
    };
    for (const Layer& layer : layers) EXPECT_EQ(Upward_Includes(layer), std::vector<std::string>{}) << layer.folder;
}

}  // namespace
}  // namespace vantorex
