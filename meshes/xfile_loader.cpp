/*
 * Builds a tree of TCD3DFileObject nodes from the text of a .x file. Build_XFile_Frames has
 * XFile_Document read the file, then hands each top-level Frame or Mesh to Frame_Builder, which
 * recurses through frames and reads each mesh's flat number list with Number_Cursor. Mesh faces
 * are kept in their file layout, a corner count followed by that many vertex numbers, until a
 * material list regroups them by material or they all go to group 0. Every log line goes through
 * the caller's hooks. Count_XFile_Tree then walks the finished tree by its child and sibling
 * links.
 */
#include "meshes/xfile_loader.h"

#include <algorithm>
#include <array>
#include <span>
#include <limits>
#include <vector>

#include "meshes/xfile_reader.h"
#include "foundation/d3d_math.h"

namespace vantorex {

namespace {

// Room for an object's name, its end mark included.
constexpr std::size_t kXFile_Name_Room = 80;

// The start of a mesh's problem lines, made only when there is a problem.
struct Mesh_What {
    // Held by reference, so a Mesh_What must not outlive the object whose name it points at.
    const std::string& Name;
    // The prefix string is built only here, so a mesh that loads without trouble never makes one.
    friend std::string operator+(const Mesh_What& what, std::string_view text) {
        std::string line = "TDirect3DxFile.ParseMesh: " + what.Name + " - ";
        line += text;
        return line;
    }
};

// Reads the numbers of one object's data in order.
class Number_Cursor {
public:
    // Keeps a reference, not a copy: the vector must outlive the cursor.
    explicit Number_Cursor(const std::vector<double>& numbers) : numbers_(numbers) {}

    std::size_t Remaining() const { return numbers_.size() - next_; }

    // Takes the next number only if it is a whole value from 0 to the uint32 maximum; on failure
    // the cursor does not move. For example 3.0 gives 3, 2.5 fails the round trip and -1 fails the
    // sign test, and NaN fails too because !(v >= 0) holds for it.
    bool Count(std::uint32_t& value) {
        if (next_ >= numbers_.size()) return false;
        const double v = numbers_[next_];
        // In range, a whole number converts to itself and back.
        if (!(v >= 0) || v > std::numeric_limits<std::uint32_t>::max()) return false;
        const auto whole = static_cast<std::uint32_t>(v);
        if (static_cast<double>(whole) != v) return false;
        value = whole;
        ++next_;
        return true;
    }

    // No range check: the double is narrowed to float as it is.
    bool Single(float& value) {
        if (next_ >= numbers_.size()) return false;
        value = static_cast<float>(numbers_[next_++]);
        return true;
    }

    // Dividing the remainder avoids overflowing count * 3. With 7 numbers left and count 3, 7 / 3
    // = 2 < 3 fails, leaving out and the cursor untouched.
    bool Vectors(std::uint32_t count, std::vector<D3DVECTOR>& out) {
        if (Remaining() / 3 < count) return false;
        out.resize(count);
        for (auto& v : out) {
            v.x = static_cast<float>(numbers_[next_++]);
            v.y = static_cast<float>(numbers_[next_++]);
            v.z = static_cast<float>(numbers_[next_++]);
        }
        return true;
    }

private:
    const std::vector<double>& numbers_;
    std::size_t next_ = 0;
};

class Frame_Builder {
public:
    Frame_Builder(const XFile_Document& document, const XFile_Load_Hooks& hooks)
        : document_(document), hooks_(hooks) {}

    // The frame joins parent only at the end, so any early return drops it together with every
    // child already parsed into it.
    void Parse_Frame(const XFile_Object& object, TCD3DFileObject& parent) {
        if (!Name_Fits(object, "ParseFrame", "frame")) return;
        Trace([&] { return "TDirect3DxFile.ParseFrame: " + object.Name; });
        auto frame = std::make_unique<TCD3DFileObject>(object.Name);
        for (const XFile_Child& child : object.Children) {
            if (!child.Object) continue;
            const XFile_Object& data = *child.Object;
            if (data.Type == "Frame") {
                Parse_Frame(data, *frame);
            } else if (data.Type == "Mesh") {
                Parse_Mesh(data, *frame);
            } else if (data.Type == "FrameTransformMatrix") {
                // Exactly 16 numbers are needed; both fewer and more skip the frame.
                if (data.Numbers.size() != 16) {
                    Problem("TDirect3DxFile.ParseFrame: " + object.Name +
                            " - the transform matrix cannot be read, frame skipped");
                    return;
                }
                D3DMATRIX m;
                // The numbers fill the matrix row by row: i = 6 lands in m[1][2].
                for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = static_cast<float>(data.Numbers[static_cast<std::size_t>(i)]);
                // The files are right-handed along z; the game is left-handed.
                m.m[0][2] = -m.m[0][2];
                m.m[1][2] = -m.m[1][2];
                m.m[2][0] = -m.m[2][0];
                m.m[2][1] = -m.m[2][1];
                m.m[3][2] = -m.m[3][2];
                frame->SetFrameMatrix(m);
            }
        }
        parent.AddChild(std::move(frame));
    }

    // Mesh data is a vertex count, three numbers per vertex, a face count, then for each face its
    // corner count and corners. The mesh reaches parent only if every step succeeds.
    void Parse_Mesh(const XFile_Object& object, TCD3DFileObject& parent) {
        if (!Name_Fits(object, "ParseMesh", "mesh")) return;
        Trace([&] { return "TDirect3DxFile.ParseMesh: " + object.Name; });
        const Mesh_What what{object.Name};
        Number_Cursor cursor(object.Numbers);
        std::uint32_t vertex_count = 0;
        // Skip_Mesh returns void, so the return both reports the problem and drops the mesh.
        if (!cursor.Count(vertex_count)) return Skip_Mesh(what, "no vertex count");
        if (vertex_count > kMesh_Max_Vertices)
            return Skip_Mesh(what, std::to_string(vertex_count) + " vertices, more than " +
                                       std::to_string(kMesh_Max_Vertices) + " cannot be drawn");
        std::vector<D3DVECTOR> positions;
        if (!cursor.Vectors(vertex_count, positions)) return Skip_Mesh(what, "the vertices end early");
        std::uint32_t face_count = 0;
        if (!cursor.Count(face_count)) return Skip_Mesh(what, "no face count");
        std::vector<std::uint32_t> faces;
        // Each face takes at least its corner count; no more room than the numbers left.
        faces.reserve(cursor.Remaining());
        std::size_t index_count = 0;
        for (std::uint32_t f = 0; f < face_count; ++f) {
            std::uint32_t corners = 0;
            // Checking the room before the corner loop keeps the push_backs within the reserved
            // size.
            if (!cursor.Count(corners) || cursor.Remaining() < corners) return Skip_Mesh(what, "the faces end early");
            faces.push_back(corners);
            for (std::uint32_t k = 0; k < corners; ++k) {
                std::uint32_t corner = 0;
                if (!cursor.Count(corner)) return Skip_Mesh(what, "a face corner is not a vertex number");
                if (corner >= vertex_count)
                    return Skip_Mesh(what, "face " + std::to_string(f) + " names vertex " + std::to_string(corner) +
                                               " of " + std::to_string(vertex_count));
                faces.push_back(corner);
            }
            // Faces are fan-triangulated into corners - 2 triangles of three indices each: a quad
            // adds 6 indices, and a face of one or two corners adds none.
            if (corners > 2) index_count += (corners - 2) * std::size_t{3};
        }

        auto mesh = std::make_unique<TCD3DFileObject>(object.Name);
        mesh->SetMeshGeometry(positions);
        Trace([&] {
            return "TCD3DFileObject.SetMeshGeometry( Vertices:" + std::to_string(vertex_count) +
                   ",Faces:" + std::to_string(face_count) + ")";
        });
        Trace([&] { return "TCD3DFileObject.SetMeshGeometry( Indices:" + std::to_string(index_count) + ")"; });

        bool has_material_list = false;
        bool has_normals = false;
        for (const XFile_Child& child : object.Children) {
            if (!child.Object) continue;
            const XFile_Object& data = *child.Object;
            // Only the first material list counts; whether the mesh is kept then depends on
            // Parse_Material_List.
            if (data.Type == "MeshMaterialList") {
                if (has_material_list) {
                    // Adding the faces twice would draw them twice.
                    Problem(what + "a second material list is ignored");
                    continue;
                }
                has_material_list = true;
                // A false return means the list could not be read; the mesh is dropped without
                // being added to parent.
                if (!Parse_Material_List(data, *mesh, faces, face_count, index_count, what)) return;
            } else if (data.Type == "MeshNormals") {
                Number_Cursor normal_cursor(data.Numbers);
                std::uint32_t count = 0;
                std::vector<D3DVECTOR> normals;
                if (!normal_cursor.Count(count) || !normal_cursor.Vectors(count, normals))
                    return Skip_Mesh(what, "the normals cannot be read");
                // Normals whose count differs from the vertex count are ignored without a message,
                // and normals are then computed at the end.
                if (count == vertex_count) has_normals = mesh->SetNormals(normals);
            } else if (data.Type == "MeshTextureCoords") {
                Number_Cursor uv_cursor(data.Numbers);
                std::uint32_t count = 0;
                // Two numbers per coordinate pair; dividing the remainder avoids overflowing count
                // * 2.
                if (!uv_cursor.Count(count) || uv_cursor.Remaining() / 2 < count)
                    return Skip_Mesh(what, "the texture coordinates cannot be read");
                std::vector<float> uv(static_cast<std::size_t>(count) * 2);
                // Single's result can be ignored because the room was checked above.
                for (float& value : uv) uv_cursor.Single(value);
                if (count == vertex_count) mesh->SetTextureCoords(uv);
            }
        }
        // Without a material list every face goes into group 0.
        if (!has_material_list) Add_Faces(*mesh, 0, faces, face_count, index_count);
        if (!has_normals) mesh->ComputeNormals();
        parent.AddChild(std::move(mesh));
    }

private:
    // A name is read into 80 characters with its end mark: a longer one
    // cannot be read, and its object is skipped with everything below it.
    bool Name_Fits(const XFile_Object& object, const char* step, const char* kind) const {
        // The size must leave a byte for the end mark: 79 characters fit, 80 do not.
        if (object.Name.size() < kXFile_Name_Room) return true;
        Problem(std::string("TDirect3DxFile.") + step + ": " + object.Name.substr(0, 20) + "... - the name is " +
                std::to_string(object.Name.size()) + " characters long, " + kind + " skipped");
        return false;
    }

    // The line is made only when someone reads it.
    template <typename Make_Line>
    void Trace(Make_Line&& make_line) const {
        // make_line runs only when a Trace hook is set, so untraced loads build no strings.
        if (hooks_.Trace) hooks_.Trace(make_line());
    }
    void Problem(const std::string& line) const {
        if (hooks_.Problem) hooks_.Problem(line);
    }
    void Skip_Mesh(const Mesh_What& what, const std::string& reason) const {
        Problem(what + reason + ", mesh skipped");
    }

    // The faces of one material group. The full log notes where the group's
    // indices end when that is short of the mesh's whole index count: every
    // group but the last of a mesh, or a last one whose faces were dropped.
    void Add_Faces(TCD3DFileObject& mesh, int group, std::span<const std::uint32_t> faces, std::uint32_t face_count,
                   std::size_t index_count) const {
        Trace([&] {
            return "TCD3DFileObject.AddFace (Material:" + std::to_string(group) +
                   ", NumFaces:" + std::to_string(face_count) + ")";
        });
        // When AddFace refuses the faces, nothing more is logged for the group.
        if (!mesh.AddFace(group, faces, face_count)) return;
        std::size_t reached = 0;
        // The sum runs over groups 0 to group, so it grows as the groups are added. With groups of
        // 6 and 3 indices and 9 in all, group 0 reaches 6 and is logged, while group 1 reaches 9
        // and is not.
        for (int g = 0; g <= group; ++g) reached += mesh.Group(g).IndexCount;
        if (reached != index_count)
            Trace([&] { return "TCD3DFileObject.AddFace (IndicesCount" + std::to_string(reached) + ")"; });
    }

    // List data is a material count, a per-face count, then one material number per face. faces is
    // in the flat layout built by Parse_Mesh.
    bool Parse_Material_List(const XFile_Object& list, TCD3DFileObject& mesh, const std::vector<std::uint32_t>& faces,
                             std::uint32_t face_count, std::size_t index_count, const Mesh_What& what) {
        Number_Cursor cursor(list.Numbers);
        std::uint32_t material_count = 0;
        std::uint32_t face_index_count = 0;
        if (!cursor.Count(material_count) || !cursor.Count(face_index_count) ||
            cursor.Remaining() < face_index_count) {
            Skip_Mesh(what, "the material list cannot be read");
            return false;
        }
        std::vector<std::uint32_t> numbers(face_index_count);
        for (auto& m : numbers) {
            if (!cursor.Count(m)) {
                Skip_Mesh(what, "a material number is not a whole number");
                return false;
            }
        }

        // A single material, or per-face numbers that do not match the faces, puts every face into
        // group 0.
        if (material_count == 1 || face_index_count != face_count) {
            Add_Faces(mesh, 0, faces, face_count, index_count);
        } else {
            // Faces of each material, in face order, gathered into one
            // array: the room of each material is counted first.
            std::array<std::size_t, kMesh_Material_Groups> run_start{};
            std::array<std::size_t, kMesh_Material_Groups> run_length{};
            std::array<std::uint32_t, kMesh_Material_Groups> run_faces{};
            std::uint32_t dropped = 0;
            int highest = -1;
            std::size_t pos = 0;
            // First pass: pos steps through the flat layout by 1 + corners per face and counts
            // each material's room and faces.
            for (std::uint32_t f = 0; f < face_count; ++f) {
                const std::uint32_t corners = faces[pos];
                const std::uint32_t m = numbers[f];
                // Faces whose material number is kMesh_Material_Groups or higher are counted but
                // not drawn.
                if (m >= kMesh_Material_Groups) {
                    ++dropped;
                } else {
                    run_length[m] += 1 + corners;
                    ++run_faces[m];
                    highest = std::max(highest, static_cast<int>(m));
                }
                pos += 1 + corners;
            }
            // Prefix sums give each material its start: lengths 5, 4, 0 give starts 0, 5, 9.
            std::size_t total = 0;
            for (std::size_t m = 0; m < kMesh_Material_Groups; ++m) {
                run_start[m] = total;
                total += run_length[m];
            }
            std::vector<std::uint32_t> runs(total);
            // run_end is each material's write position; the second pass copies every kept face
            // behind the ones before it.
            std::array<std::size_t, kMesh_Material_Groups> run_end = run_start;
            pos = 0;
            for (std::uint32_t f = 0; f < face_count; ++f) {
                const std::uint32_t corners = faces[pos];
                const std::uint32_t m = numbers[f];
                if (m < kMesh_Material_Groups) {
                    std::copy_n(faces.begin() + static_cast<std::ptrdiff_t>(pos), 1 + corners,
                                runs.begin() + static_cast<std::ptrdiff_t>(run_end[m]));
                    run_end[m] += 1 + corners;
                }
                pos += 1 + corners;
            }
            // Groups 0 to highest are all added, so a material number with no faces still passes
            // an empty group with a face count of 0.
            for (int m = 0; m <= highest; ++m) {
                const auto g = static_cast<std::size_t>(m);
                Add_Faces(mesh, m, std::span<const std::uint32_t>(runs.data() + run_start[g], run_length[g]),
                          run_faces[g], index_count);
            }
            if (dropped > 0)
                Problem(what + std::to_string(dropped) + " faces of material groups " +
                        std::to_string(kMesh_Material_Groups) + " and above are not drawn");
        }

        // index counts only Material children, inline or resolved by name or GUID, so a reference
        // that fails to resolve does not shift the numbers of later materials.
        int index = 0;
        for (const XFile_Child& child : list.Children) {
            const XFile_Object* material = child.Object.get();
            if (!material) {
                material = document_.Resolve(child.Reference);
                if (!material || material->Type != "Material") {
                    Problem(what + "the material reference {" + child.Reference + "} names no material");
                    continue;
                }
            } else if (material->Type != "Material") {
                // Inline children of other types are passed over without a message.
                continue;
            }
            Parse_Material(index++, *material, mesh, what);
        }
        return true;
    }

    // Needs 11 numbers: a four-part face colour, the power, then three each for specular and
    // emissive.
    void Parse_Material(int index, const XFile_Object& object, TCD3DFileObject& mesh, const Mesh_What& what) {
        if (object.Numbers.size() < 11) {
            Problem(what + "material " + std::to_string(index) + " cannot be read");
            return;
        }
        auto n = [&object](std::size_t i) { return static_cast<float>(object.Numbers[i]); };
        D3DMATERIAL7 material{};
        // The face colour serves as both diffuse and ambient.
        material.diffuse = material.ambient = D3DCOLORVALUE{n(0), n(1), n(2), n(3)};
        material.power = n(4);
        material.specular = D3DCOLORVALUE{n(5), n(6), n(7), 0};
        material.emissive = D3DCOLORVALUE{n(8), n(9), n(10), 0};
        std::string texture;
        // Only the first child is looked at for a texture name.
        if (!object.Children.empty()) {
            const XFile_Child& first = object.Children.front();
            const XFile_Object* file = first.Object ? first.Object.get() : document_.Resolve(first.Reference);
            if (file && file->Type == "TextureFilename") {
                if (file->Strings.empty()) {
                    Problem(what + "the texture name of material " + std::to_string(index) + " cannot be read");
                    // A texture object without a string drops the whole material: SetMeshMaterial
                    // is never called for it.
                    return;
                }
                texture = file->Strings.front();
                // The hook is called before the material is set on the mesh.
                if (hooks_.Texture) hooks_.Texture(texture);
            }
        }
        mesh.SetMeshMaterial(index, material, kNo_Surface, texture);
    }

    const XFile_Document& document_;
    const XFile_Load_Hooks& hooks_;
};

// Siblings are walked in the loop and children by recursion, so the recursion depth follows the
// tree's depth.
void Count_Object(const TCD3DFileObject& object, XFile_Tree_Totals& totals) {
    for (const TCD3DFileObject* o = &object; o; o = o->GetNextSibling()) {
        if (o->IsMesh()) {
            ++totals.Meshes;
            totals.Vertices += static_cast<long long>(o->Vertices().size());
            // Three indices make one triangle.
            totals.Triangles += static_cast<long long>(o->Indices().size() / 3);
            for (int g = 0; g < o->GroupCount(); ++g)
                if (o->Group(g).IndexCount > 0) ++totals.Groups;
        } else {
            ++totals.Frames;
        }
        if (const TCD3DFileObject* child = o->GetFirstChild()) Count_Object(*child, totals);
    }
}

}  // namespace

// Only top-level Frame and Mesh objects become nodes; other top-level objects are read but not
// used.
std::unique_ptr<TCD3DFileObject> Build_XFile_Frames(std::string_view bytes, const XFile_Load_Hooks& hooks,
                                                    std::string& error) {
    XFile_Document document;
    // On a failed read, error holds the reason set by Read and no tree is made.
    if (!document.Read(bytes, error)) return nullptr;
    auto root = std::make_unique<TCD3DFileObject>(kXFile_Root_Name);
    Frame_Builder builder(document, hooks);
    for (const auto& object : document.Objects) {
        if (object->Type == "Frame")
            builder.Parse_Frame(*object, *root);
        else if (object->Type == "Mesh")
            builder.Parse_Mesh(*object, *root);
    }
    return root;
}

XFile_Tree_Totals Count_XFile_Tree(const TCD3DFileObject& root) {
    XFile_Tree_Totals totals;
    Count_Object(root, totals);
    // Count_Object counts the root, which is not a mesh, as a frame.
    --totals.Frames;  // the root
    return totals;
}

}  // namespace vantorex
