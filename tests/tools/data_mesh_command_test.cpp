// vantorex-data mesh: run the tool on small .x files and on the shipped
// sample meshes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include "support/temp_folder.h"
#include "support/run_command.h"

namespace vantorex {
namespace {

struct Run_Result {
    int exit_code;
    std::string out;
    std::string error;
};

// The command runs through the shell, with stdout and stderr sent to files in the folder; the exit
// code is -1 if the tool did not exit normally.
Run_Result Run_Mesh(const test::Temp_Folder& folder, const std::string& input) {
    const std::string command = std::string("'") + VANTOREX_DATA_TOOL + "' mesh '" + input + "' >'" +
                                folder.Folder() + "stdout.txt' 2>'" + folder.Folder() + "stderr.txt'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read_Text("stdout.txt"),
            folder.Read_Text("stderr.txt")};
}

// Turns the text into bytes for folder.Write, which takes a byte vector.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Data_Mesh_Command, PrintsTotalsRadiusAndTextures) {
    test::Temp_Folder folder;
    // Frame Ship moves its children by z = 2. The counts come out as follows. There are 2 frames
    // (Ship and Turret) and 2 meshes. Vertices are 5 + 3 = 8. The body's quad splits into 2
    // triangles and adds 1 more, and the turret adds 1, giving 4 triangles. There are 3 groups: 2
    // body materials plus 1 turret material. The body's first material is the top-level Hull, used
    // by name.
    const std::string file = folder.Write(
        "ship.x",
        Bytes("xof 0303txt 0032\n"
              "Material Hull { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"Hull.bmp\"; } }\n"
              "Frame Ship {\n"
              "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,2,1;; }\n"
              "  Mesh Body { 5; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;, 0;0;1;; 2; 4;0,1,2,3;, 3;0,1,4;;\n"
              "    MeshMaterialList { 2; 2; 0, 1;; { Hull }\n"
              "      Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"hull.BMP\"; } } }\n"
              "  }\n"
              "  Frame Turret { Mesh { 3; 0;0;0;, 0;0;3;, 0;1;0;; 1; 3;0,1,2;;\n"
              "    MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;;\n"
              "      TextureFilename { \"Turret.bmp\"; } } } } }\n"
              "}\n"));
    const Run_Result result = Run_Mesh(folder, file);
    EXPECT_EQ(result.exit_code, 0) << result.error;
    // The turret's vertex (0, 0, 3) ends at z = 3 - 2 = 1; the body's
    // (1, 1, 0) at (1, 1, -2): the radius is sqrt(6).
    EXPECT_EQ(result.out,
              "frames 2 meshes 2 vertices 8 triangles 4 groups 3 radius 2.449\n"
              "texture \"Hull.bmp\"\n"
              "texture \"Turret.bmp\"\n");
    EXPECT_EQ(result.error, "");
}

TEST(Data_Mesh_Command, RefusesFilesItCannotRead) {
    test::Temp_Folder folder;
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"broken.x", "xof 0303txt 0032\nFrame A {\n", "broken.x: line 2: file ends inside Frame\n"},
        {"binary.x", "xof 0303bin 0032\x01\x02", "binary.x: binary .x files are not read (save the mesh as text)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.Write(c.name, Bytes(c.text));
        const Run_Result result = Run_Mesh(folder, file);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, "");
        // The expected text is the file's folder, taken by cutting the name off the path, followed
        // by the message, so the full path must lead the error.
        EXPECT_EQ(result.error, file.substr(0, file.size() - std::strlen(c.name)) + c.error);
    }
    const Run_Result missing = Run_Mesh(folder, folder.Folder() + "none.x");
    EXPECT_EQ(missing.exit_code, 1);
    // Only the tail of the message is checked, so the prefix before the file name may vary.
    EXPECT_NE(missing.error.find("none.x: cannot read the file"), std::string::npos);
}

TEST(Data_Mesh_Command, EverySampleMeshLoads) {
    test::Temp_Folder folder;
    const std::filesystem::path campaign =
        std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach";
    const std::filesystem::path meshes = campaign / "xfiles";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(meshes)) {
        if (entry.path().extension() != ".x") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        const Run_Result result = Run_Mesh(folder, entry.path().string());
        EXPECT_EQ(result.exit_code, 0) << result.error;
        EXPECT_EQ(result.error, "");
        // rfind with position 0 checks only whether the output starts with "frames ".
        EXPECT_EQ(result.out.rfind("frames ", 0), 0u);
        // Every texture a sample names ships in the campaign's pictures.
        for (std::size_t at = result.out.find("texture \""); at != std::string::npos;
             at = result.out.find("texture \"", at + 1)) {
            // 9 is the length of `texture "`, so start points at the first character of the name,
            // which runs up to the next quote.
            const std::size_t start = at + 9;
            const std::string name = result.out.substr(start, result.out.find('"', start) - start);
            // exists() takes the printed name as given, so on a case-sensitive file system the
            // spelling must match the shipped file.
            EXPECT_TRUE(std::filesystem::exists(campaign / "images" / name)) << name;
        }
    }
    // At least 8 meshes must be found, so an empty or wrongly located folder cannot pass silently.
    EXPECT_GE(count, 8);
}

TEST(Sample_Mesh_Generator, ReproducesTheShippedFilesByteForByte) {
    // Without Python the test returns early and passes without checking anything.
    if (!test::Require_Python()) return;
    test::Temp_Folder folder;
    const std::filesystem::path source(VANTOREX_SOURCE_DIR);
    const std::string command = "python3 '" + (source / "tools" / "make_sample_meshes.py").string() + "' --out '" +
                                folder.Folder() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path shipped = source / "content" / "Campaigns" / "VeyraReach";
    // A file that cannot be opened reads as an empty string, so a generated file with no shipped
    // twin fails the comparison.
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const char* sub : {"xfiles", "images"}) {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / sub)) {
            SCOPED_TRACE(entry.path().filename().string());
            ++files;
            EXPECT_EQ(read(entry.path()), read(shipped / sub / entry.path().filename()));
        }
        // Nothing shipped there that the generator does not make.
        EXPECT_EQ(files, std::distance(std::filesystem::directory_iterator(shipped / sub),
                                       std::filesystem::directory_iterator()))
            << sub;
    }
}

}  // namespace
}  // namespace vantorex
