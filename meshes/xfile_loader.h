#pragma once
// Building the frame tree of a .x file: frames with their transforms, meshes
// with fan-triangulated faces grouped by material, materials (inline or by
// reference) with their texture names, normals (read or computed) and
// texture coordinates.
//
// A file whose syntax breaks off loads nothing. Inside a readable file, a
// frame or mesh whose own data does not fit its template (too few numbers, a
// face corner outside the vertex array, more than 65535 vertices) is skipped
// with everything below it and reported; the rest of the file still loads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "meshes/xfile_frame.h"

namespace vantorex {

inline constexpr const char* kXFile_Root_Name = "D3DFile_Root";

struct XFile_Load_Hooks {
    // Each step, for the full engine log.
    std::function<void(const std::string& line)> Trace;
    // Objects skipped or faces dropped: always worth a log line.
    std::function<void(const std::string& line)> Problem;
    // Each material's texture file name, in file order.
    std::function<void(const std::string& name)> Texture;
};

// The tree of the file's top-level frames and meshes under a root named
// kXFile_Root_Name; none, with error set, when the file cannot be read.
std::unique_ptr<TCD3DFileObject> Build_XFile_Frames(std::string_view bytes, const XFile_Load_Hooks& hooks,
                                                    std::string& error);

// Totals over a tree (the root included), for tools and tests.
struct XFile_Tree_Totals {
    int Frames = 0;  // objects that are not meshes, the root not counted
    int Meshes = 0;
    long long Vertices = 0;
    long long Triangles = 0;
    int Groups = 0;  // material groups holding indices
};
XFile_Tree_Totals Count_XFile_Tree(const TCD3DFileObject& root);

}  // namespace vantorex
