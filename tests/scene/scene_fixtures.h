#pragma once
// Stand-ins for drawing without a device: a scene device and a mesh renderer
// that record every draw with the world transform and texture it was made
// with, a small model file, and a world of space objects drawn through them.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "database/bitmap_effect.h"
#include "engine/mesh_renderer.h"
#include "foundation/d3d_math.h"
#include "meshes/xfile_frame.h"
#include "scene/object_drawer.h"
#include "scene/scene_context.h"
#include "scene/scene_device.h"
#include "scene/scene_mesh_port.h"
#include "space/support/test_world.h"
#include "space/xfile_object.h"

namespace vantorex::testing {

class TRecording_Mesh_Renderer : public Mesh_Renderer {
public:
    struct Draw_Call {
        D3DMATRIX World;
        int Texture;
        std::size_t Indices;
    };
    void Save_Mesh_State() override { ++Saves; }
    void Restore_Mesh_State() override { ++Restores; }
    D3DMATRIX World_Transform() const override { return world_; }
    void Set_World_Transform(const D3DMATRIX& world) override { world_ = world; }
    void Set_Material(const D3DMATERIAL7&) override {}
    void Bind_Texture(int surface_index) override { texture_ = surface_index; }
    void Begin_Blended_Pass(bool) override {}
    void Draw_Indexed_Triangles(std::span<const D3DVERTEX>, std::span<const std::uint16_t> indices) override {
        Draws.push_back({world_, texture_, indices.size()});
    }
    std::vector<Draw_Call> Draws;
    int Saves = 0, Restores = 0;

private:
    D3DMATRIX world_ = IdentityMatrix;
    int texture_ = kNo_Surface;
};

class TRecording_Scene_Device : public TScene_Device {
public:
    struct Quad_Call {
        TQuad_Vertices Quad;
        D3DMATRIX World;
        int Slot;
        bool Lighting;
        TEffect_Blend Blend;
    };
    Mesh_Renderer& Meshes() override { return Renderer; }
    void Begin_Mesh(D3DCOLOR ambient) override {
        ++Changes;
        Ambients.push_back(ambient);
    }
    void Begin_Effect(bool lighting, TEffect_Blend blend) override {
        ++Changes;
        lighting_ = lighting;
        blend_ = blend;
    }
    void Begin_Lines() override { ++Changes; }
    D3DMATRIX World() const override { return world_; }
    void Set_World(const D3DMATRIX& world) override {
        ++Changes;
        world_ = world;
    }
    void Bind_Slot(int slot) override {
        ++Changes;
        slot_ = slot;
    }
    bool Slot_Loaded(int slot) const override { return Loaded_Slots.contains(slot); }
    void Draw_Quad(const TQuad_Vertices& quad) override {
        ++Changes;
        Quads.push_back({quad, world_, slot_, lighting_, blend_});
    }
    void Draw_Lines(std::span<const D3DLVERTEX> vertices) override {
        ++Changes;
        Lines.push_back(std::vector<D3DLVERTEX>(vertices.begin(), vertices.end()));
    }
    D3DVECTOR Camera_Eye() const override { return Eye; }
    D3DMATRIX Billboard_Matrix() const override { return Billboard; }
    // The centre is placed by the world transform, as the real device does.
    bool Is_Sphere_Visible(const D3DVECTOR& centre, double radius) const override {
        if (!Visible) return Everything_Visible;
        const auto& m = world_.m;
        const D3DVECTOR world_centre{centre.x * m[0][0] + centre.y * m[1][0] + centre.z * m[2][0] + m[3][0],
                                     centre.x * m[0][1] + centre.y * m[1][1] + centre.z * m[2][1] + m[3][1],
                                     centre.x * m[0][2] + centre.y * m[1][2] + centre.z * m[2][2] + m[3][2]};
        return Visible(world_centre, radius);
    }
    bool Is_World_Sphere_Visible(const D3DVECTOR& centre, double radius) const override {
        return Visible ? Visible(centre, radius) : Everything_Visible;
    }
    bool System_Map_Open() const override { return Map_Open; }
    D3DCOLOR Apply_Brightness(D3DCOLOR colour) const override { return colour; }
    std::optional<TQuad_UV> Slot_Content(int slot, const TQuad_UV& uv) const override {
        if (Black_Slots.contains(slot)) return std::nullopt;
        if (const auto found = Content.find(slot); found != Content.end()) return found->second;
        return TScene_Device::Slot_Content(slot, uv);
    }

    TRecording_Mesh_Renderer Renderer;
    std::vector<D3DCOLOR> Ambients;
    std::vector<Quad_Call> Quads;
    std::vector<std::vector<D3DLVERTEX>> Lines;
    std::set<int> Loaded_Slots;
    // The non-black part of a slot's picture (all of it for a slot not
    // listed), and the slots whose pictures are all black.
    std::map<int, TQuad_UV> Content;
    std::set<int> Black_Slots;
    // Every call that changes the device or draws (the mesh renderer's
    // draws are in Renderer).
    int Changes = 0;
    D3DVECTOR Eye{0, 0, -100};
    D3DMATRIX Billboard = IdentityMatrix;
    bool Everything_Visible = true;
    // When set, decides the sphere test from the centre in world space.
    std::function<bool(const D3DVECTOR& centre, double radius)> Visible;
    bool Map_Open = false;

private:
    D3DMATRIX world_ = IdentityMatrix;
    int slot_ = 0;
    bool lighting_ = false;
    TEffect_Blend blend_ = TEffect_Blend::Additive;
};

// A unit square of two triangles in one textured material, under one frame.
inline std::string Square_Model(const std::string& texture = "Hull.bmp") {
    return "xof 0303txt 0032\n"
           "Frame Body { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }\n"
           " Mesh Square { 4; -1;-1;0;, -1;1;0;, 1;1;0;, 1;-1;0;;\n"
           "  2; 3; 0,1,2;, 3; 0,2,3;;\n"
           "  MeshMaterialList { 1; 2; 0, 0;\n"
           "   Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;;\n"
           "    TextureFilename { \"" + texture + "\"; } } }\n"
           " }\n"
           "}\n";
}

// A model shown by any kind code.
class TTest_Model : public TXFile_Object {
public:
    TTest_Model(std::uint8_t kind, const TSimulation_Context* context) : TXFile_Object(context), Kind(kind) {}
    std::uint8_t Get_Kind() const override { return Kind; }
    std::uint8_t Get_Category() const override { return Kind; }
    std::uint8_t Kind;
};

// A world whose meshes come from files the test puts in, drawn on a
// recording device with the standard drawers.
struct TScene_World {
    TScene_World()
        : Meshes([this](const std::string& name, std::string& bytes) {
              ++Reads[name];
              const auto found = Files.find(name);
              if (found == Files.end()) return false;
              bytes = found->second;
              return true;
          }) {
        Meshes.Log = [this](const std::string& line) { Log.push_back(line); };
        World.Context.Meshes = &Meshes;
        Context.Device = &Device;
        Context.Meshes = &Meshes;
        Context.Objects = World.List.get();
        Context.Log = [this](const std::string& line) { Log.push_back(line); };
        Register_Standard_Drawers(Drawers);
        Files["Square.x"] = Square_Model();
    }

    template <class Object>
    Object& Add(std::unique_ptr<Object> object) {
        Object& added = *object;
        World.List->Add_Object(std::move(object));
        return added;
    }
    TTest_Model& Add_Model(std::uint8_t kind, const std::string& file, double x, double y) {
        auto model = std::make_unique<TTest_Model>(kind, &World.Context);
        model->Set_Model(file, "", "", true);
        model->Set_Position(x, y, 0);
        return Add(std::move(model));
    }

    std::map<std::string, std::string> Files;
    std::map<std::string, int> Reads;
    std::vector<std::string> Log;
    TTest_World World;
    TScene_Mesh_Port Meshes;
    TRecording_Scene_Device Device;
    TScene_Context Context;
    TDrawer_Registry Drawers;
};

// An effect of `frames` frames, each frame f covering u from (f - 1) / frames
// to f / frames, with its bitmap in texture slot `slot`.
inline std::uint16_t Add_Test_Effect(int type, const std::string& specific, const std::string& name, int frames,
                                     double width, double height, std::uint16_t slot) {
    auto effect = std::make_unique<TBitmap_Effect>();
    effect->Effect_Type = static_cast<std::uint8_t>(type);
    effect->Specific_Type = specific;
    effect->Effect_Name = name;
    effect->Bitmap_Filename = name + ".bmp";
    effect->Width = width;
    effect->Height = height;
    effect->Number_Of_Frames = static_cast<std::uint16_t>(frames);
    effect->Texture_Handle = slot;
    if (frames > 0) {
        effect->Frames.resize(static_cast<std::size_t>(frames) + 1);
        for (int f = 1; f <= frames; ++f)
            effect->Frames[static_cast<std::size_t>(f)] = {double(f - 1) / frames, 0.0, double(f) / frames, 1.0};
    }
    TBitmap_Effect& added = *effect;
    added.ID = static_cast<std::uint16_t>(Bitmap_Effects.Add(std::move(effect)));
    return added.ID;
}

}  // namespace vantorex::testing
