// vantorex-data mesh FILE: loads a .x file with the game's own reader and
// prints what the game will draw of it: totals after triangulation and
// grouping, the bounding radius, and the texture files it names.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/texture_list.h"
#include "engine/xfile_component.h"
#include "meshes/xfile_loader.h"
#include "tools/data_command.h"

namespace {

// Formats with std::to_chars in fixed notation with three decimals, which does not depend on the C
// locale, so 12.3456f prints as 12.346; 64 bytes hold any float formatted so.
std::string Three_Decimals(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}

int Run_Mesh(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vantorex-data mesh FILE\n");
        return 2;
    }
    const std::string& path = args[0];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the file\n", path.c_str());
        return 1;
    }
    // The whole file is read into memory, because the frame tree is built from a byte string.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::vector<std::string> textures;
    std::set<std::string> seen;
    vantorex::XFile_Load_Hooks hooks;
    // Reader problems are printed as warnings and do not stop the load; only a null root below
    // fails the command.
    hooks.Problem = [&path](const std::string& line) {
        std::fprintf(stderr, "%s: warning: %s\n", path.c_str(), line.c_str());
    };
    // Names are kept in first-seen order and with their first spelling; seen holds the normalised
    // forms, so a later name that normalises to the same form is dropped.
    hooks.Texture = [&](const std::string& name) {
        // One texture per file, whatever the letter case.
        if (seen.insert(vantorex::Normalise_Media_Name(name)).second) textures.push_back(name);
    };
    std::string error;
    const auto root = vantorex::Build_XFile_Frames(bytes, hooks, error);
    if (!root) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    const vantorex::XFile_Tree_Totals totals = vantorex::Count_XFile_Tree(*root);
    std::printf("frames %d meshes %d vertices %lld triangles %lld groups %d radius %s\n", totals.Frames,
                totals.Meshes, totals.Vertices, totals.Triangles, totals.Groups,
                Three_Decimals(vantorex::TWDirect3DxFile::GetBoundingRadius(root.get())).c_str());
    // Texture lines follow the totals line, one for each name kept above, quoted without escaping.
    for (const std::string& name : textures) std::printf("texture \"%s\"\n", name.c_str());
    return 0;
}

const vantorex::tools::Data_Command_Registration registration({
    "mesh",
    "FILE",
    "load a .x mesh and print its totals, bounding radius and texture names",
    Run_Mesh,
});

}  // namespace
