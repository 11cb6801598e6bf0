/*
 * Keeps the campaign's model presets: each holds a copy of its mesh class, a frame tree loaded
 * through the model reader, and a radius measured over that tree. Load_Preset_Model is the one
 * path that loads a model, used by Add_Preset, Reload_Models and, on reading, by Section_Parts.
 * The texture routines walk every preset's tree to gather or bind texture names. Loading a section
 * builds a fresh table and swaps it in only after the whole section was read.
 */
#include "campaign/model_presets.h"

#include <algorithm>
#include <cmath>

#include "campaign/saved_parts.h"
#include "foundation/d3d_math.h"
#include "foundation/text.h"
#include "meshes/xfile_loader.h"

namespace vantorex {

namespace {

// Visits every object of the tree depth first with the transform of the
// frames above it.
template <class Visit>
void Walk_Frames(const TCD3DFileObject* object, const D3DMATRIX& above, Visit& visit) {
    // Siblings are looped and children recursed, and every sibling is visited with the same
    // transform from above.
    for (; object != nullptr; object = object->GetNextSibling()) {
        visit(*object, above);
        if (const TCD3DFileObject* child = object->GetFirstChild()) {
            D3DMATRIX below;
            // Only the children see this object's frame matrix combined with `above`; the object's
            // own vertices are visited with `above` alone.
            MatrixMultiply(above, object->GetFrameMatrix(), below);
            Walk_Frames(child, below, visit);
        }
    }
}

// The same traversal without transforms, over objects that may be changed; a null start visits
// nothing.
template <class Visit>
void Walk_Objects(TCD3DFileObject* object, Visit& visit) {
    for (; object != nullptr; object = object->GetNextSibling()) {
        visit(*object);
        Walk_Objects(object->GetFirstChild(), visit);
    }
}

}  // namespace

double Mesh_Bounding_Radius(const TCD3DFileObject& root) {
    double radius = 0;
    auto measure = [&radius](const TCD3DFileObject& object, const D3DMATRIX& m) {
        for (const D3DVERTEX& v : object.Vertices()) {
            // Row-vector transform: the vertex times the matrix's upper 3x3 plus the translation
            // in row 3. With a pure translation of (0,0,5), vertex (3,4,0) becomes (3,4,5), and
            // the radius becomes at least sqrt(50), about 7.07.
            const double x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
            const double y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
            const double z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
            radius = std::max(radius, std::sqrt(x * x + y * y + z * z));
        }
    };
    Walk_Frames(&root, IdentityMatrix, measure);
    return radius;
}

void TCampaign_Presets::Load_Preset_Model(TPreset& preset, const std::string& file_name) const {
    preset.File_Name = file_name;
    // Reset first, so a failed read or parse leaves the new file name with no mesh and radius 0.
    preset.Mesh.reset();
    preset.Radius = 0;
    std::string bytes;
    // Stops here when no reader is set or the reader finds no file.
    if (!model_reader_ || !model_reader_(file_name, bytes)) return;
    std::string error;
    // The parse error text is not kept; a null tree is the only sign of failure.
    preset.Mesh = Build_XFile_Frames(bytes, {}, error);
    if (!preset.Mesh) return;
    // Mesh_Class must be non-null here; Add_Preset and Section_Parts create it before loading.
    const TClass_XFile& c = *preset.Mesh_Class;
    // The scale is applied when at least one axis is positive.
    if (c.Starting_Scale_X > 0 || c.Starting_Scale_Y > 0 || c.Starting_Scale_Z > 0) {
        D3DMATRIX scale;
        MakeScaleMatrix(scale, static_cast<float>(c.Starting_Scale_X), static_cast<float>(c.Starting_Scale_Y),
                        static_cast<float>(c.Starting_Scale_Z));
        // Scaled in the model's own space, then placed by the root's transform.
        D3DMATRIX& root = preset.Mesh->GetFrameMatrix();
        MatrixMultiply(root, scale, root);
    }
    // Measured after the scale is written into the root matrix.
    preset.Radius = Mesh_Bounding_Radius(*preset.Mesh);
}

bool TCampaign_Presets::Add_Preset(const TClass_XFile& mesh_class) {
    auto preset = std::make_unique<TPreset>();
    preset->Mesh_Class = std::make_unique<TClass_XFile>();
    // The preset keeps its own copy of the class, so the caller's class need not outlive it.
    Assign_XFile_Class(*preset->Mesh_Class, mesh_class);
    Load_Preset_Model(*preset, mesh_class.XFile);
    // The preset is added even when the model did not load, so preset numbers follow the order of
    // the classes.
    const bool loaded = preset->Mesh != nullptr;
    presets_.Add(std::move(preset));
    return loaded;
}

int TCampaign_Presets::Find_Preset(std::string_view name) const {
    // From the end, so the last preset with the name wins; 0 is never a valid index.
    for (int i = Count(); i >= 1; --i)
        if (const TPreset* preset = presets_.Get(i); preset && Same_Text(preset->Mesh_Class->Name, name)) return i;
    return 0;
}

TCD3DFileObject* TCampaign_Presets::Get_Preset_Mesh(int i) const {
    const TPreset* preset = presets_.Get(i);
    return preset ? preset->Mesh.get() : nullptr;
}

const TClass_XFile* TCampaign_Presets::Get_Preset_XFile(int i) const {
    const TPreset* preset = presets_.Get(i);
    return preset ? preset->Mesh_Class.get() : nullptr;
}

std::string TCampaign_Presets::Get_Preset_File_Name(int i) const {
    const TPreset* preset = presets_.Get(i);
    return preset ? preset->File_Name : std::string();
}

double TCampaign_Presets::Get_Preset_Radius(int i) const {
    const TPreset* preset = presets_.Get(i);
    return preset ? preset->Radius : 0;
}

void TCampaign_Presets::Collect_Preset_Textures(std::vector<std::string>& names, TWordList& values) const {
    presets_.For_Each([&](int, const TPreset& preset) {
        auto collect = [&](TCD3DFileObject& object) {
            for (int g = 0; g < object.GroupCount(); ++g) {
                const std::string& name = object.Group(g).TextureName;
                if (name.empty()) continue;
                names.push_back(name);
                // One 0 per name keeps `values` as long as `names`.
                values.Add(0);
            }
        };
        Walk_Objects(preset.Mesh.get(), collect);
    });
}

void TCampaign_Presets::Assign_Preset_Textures(const TPreset_Texture_Number& texture_number) {
    if (!texture_number) return;
    presets_.For_Each([&](int, TPreset& preset) {
        auto assign = [&](TCD3DFileObject& object) {
            for (int g = 0; g < object.GroupCount(); ++g) {
                TMesh_Group& group = object.Group(g);
                // Groups without a texture name keep their index.
                if (!group.TextureName.empty()) group.TextureIndex = texture_number(group.TextureName);
            }
        };
        Walk_Objects(preset.Mesh.get(), assign);
    });
}

bool TCampaign_Presets::Save_Presets(TValue_Writer& writer) const {
    // The count is written as a word, so more than 65535 presets is refused before anything is
    // written.
    if (Count() > 65535) throw ERange_Error("Too many model presets to save");
    TParts_Writer parts(writer);
    Section_Parts(*this, parts);
    return true;
}

void TCampaign_Presets::Reload_Models() {
    for (int i = 1; i <= Count(); ++i) {
        TPreset& preset = presets_.At(i);
        // Reloads from the stored file name, which Load_Preset_Model stores again.
        Load_Preset_Model(preset, preset.File_Name);
    }
}

bool TCampaign_Presets::Load_Presets(TValue_Reader& reader) {
    // The temporary table uses the same model reader, so each preset read loads its model; a throw
    // partway through leaves presets_ untouched.
    TCampaign_Presets read(model_reader_);
    TParts_Reader parts(reader);
    Section_Parts(read, parts);
    // Reached only when the whole section was read.
    presets_ = std::move(read.presets_);
    return true;
}

}  // namespace vantorex
