#pragma once
// Models no map object names but the game still shows: floating cargo pods,
// mines, carried components and the ships' own small models. Campaign
// creation turns every mesh class of the campaign into a preset; each keeps a
// copy of its class, its model file name, the frame tree read from that file
// and the tree's bounding radius. The table is saved in the campaign file.
//
// Only the device-free side lives here (frames, vertices, texture names);
// the drawing side binds textures through Assign_Preset_Textures.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/xfile_class.h"
#include "foundation/definition_set.h"
#include "foundation/record_fields.h"
#include "foundation/value_lists.h"
#include "foundation/value_stream.h"
#include "meshes/xfile_frame.h"

namespace vantorex {

// Reads the bytes of a model file as a mesh class names it (looking in the
// campaign's and the base model folders); false when there is none.
using TPreset_Model_Reader = std::function<bool(const std::string& model_file_name, std::string& bytes)>;

// The texture number (slot) of a loaded texture, by its file name; kNo_Surface
// when it is not loaded.
using TPreset_Texture_Number = std::function<int(const std::string& texture_name)>;

class TCampaign_Presets {
public:
    explicit TCampaign_Presets(TPreset_Model_Reader model_reader = {}) : model_reader_(std::move(model_reader)) {}

    void Set_Model_Reader(TPreset_Model_Reader model_reader) { model_reader_ = std::move(model_reader); }
    const TPreset_Model_Reader& Model_Reader() const { return model_reader_; }

    int Count() const { return presets_.Count(); }

    // Appends a preset holding a copy of the class and loads its model from
    // the class's model file. The preset is kept either way; true when the
    // model loaded.
    bool Add_Preset(const TClass_XFile& mesh_class);

    // The index of the last preset whose class name equals the name without
    // regard to case; 0 when none.
    int Find_Preset(std::string_view name) const;
    // Preset i's frame tree (none when its model did not load), class, model
    // file name and bounding radius; nothing / empty / 0 outside 1 .. Count.
    TCD3DFileObject* Get_Preset_Mesh(int i) const;
    const TClass_XFile* Get_Preset_XFile(int i) const;
    std::string Get_Preset_File_Name(int i) const;
    double Get_Preset_Radius(int i) const;

    // Appends the texture file name of every material of every preset model,
    // walking each frame tree depth first, with a 0 for each in `values`.
    void Collect_Preset_Textures(std::vector<std::string>& names, TWordList& values) const;
    // Gives every material of every preset model the texture number of its
    // texture name.
    void Assign_Preset_Textures(const TPreset_Texture_Number& texture_number);

    // The presets section of the campaign file: a word count, then each
    // preset's mesh class record and model file name.
    bool Save_Presets(TValue_Writer& writer) const;
    // Replaces the table with the one read, loading each model again. A
    // damaged stream raises Game_Error and leaves the table as it was.
    bool Load_Presets(TValue_Reader& reader);

    // Every preset's model read again from its file: a campaign read before
    // its folders were searched for models has them now.
    void Reload_Models();

    void Clear() { presets_.Clear(); }

private:
    struct TPreset {
        std::unique_ptr<TClass_XFile> Mesh_Class;
        std::unique_ptr<TCD3DFileObject> Mesh;
        std::string File_Name;
        double Radius = 0;
    };
    // Reads the model of the file, applies the class's start scale and
    // measures the radius.
    void Load_Preset_Model(TPreset& preset, const std::string& file_name) const;

    // The section in file order (campaign/saved_parts.h): the count, then
    // per preset its mesh class (kept by the classes' own routines) and its
    // model file name. Each preset read loads its model at once.
    template <class Self, class Parts>
    static void Section_Parts(Self& presets, Parts& parts) {
        std::size_t count = static_cast<std::size_t>(presets.Count());
        parts.Fields([&](auto& io) { count = io.Count(count, kMost_Record_List_Items); });
        for (std::size_t i = 1; i <= count; ++i) {
            if constexpr (Parts::Reading) {
                auto added = std::make_unique<TPreset>();
                added->Mesh_Class = std::make_unique<TClass_XFile>();
                presets.presets_.Add(std::move(added));
            }
            TPreset& preset = presets.presets_.At(static_cast<int>(i));
            parts.Part(
                *preset.Mesh_Class,
                [](TValue_Writer& writer, const TClass_XFile& mesh_class) { Save_XFile_Class_To_Stream(mesh_class, writer); },
                [](TValue_Reader& reader, TClass_XFile& mesh_class) { Load_XFile_Class_From_Stream(mesh_class, reader); });
            parts.Fields([&](auto& io) { io.String(preset.File_Name); });
            if constexpr (Parts::Reading) presets.Load_Preset_Model(preset, preset.File_Name);
        }
    }

    TDefinition_Set<TPreset> presets_;
    TPreset_Model_Reader model_reader_;
};

// The largest distance from the origin of any vertex placed by the
// transforms of the frames above it; 0 for a tree without vertices.
double Mesh_Bounding_Radius(const TCD3DFileObject& root);

}  // namespace vantorex
