#pragma once
// The 3D device on OpenGL 2.1's fixed pipeline, drawing into a framebuffer
// object (the render target). Direct3D's conventions are converted only
// here: depth 0..1 to GL's -1..1 in the projection, clockwise front faces,
// the light placed with only the view matrix loaded, ARGB vertex colours to
// RGBA bytes, texture alpha from the texture alone.
//
// 2D drawing on the back buffer switches the pipeline to pixel coordinates
// with depth off; the next 3D draw puts back what the 3D states say, through
// the state shadow, so only what differs is sent.

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/game_window.h"
#include "platform/gl_state.h"
#include "platform/gl_textures.h"
#include "platform/render_device.h"
#include "platform/screen_cover.h"

namespace vantorex::platform {

class Gl_Render_Target : public Render_Target {
public:
    // Needs a current context with framebuffer objects.
    Gl_Render_Target(Gl_State& state, int width, int height);
    ~Gl_Render_Target() override;
    bool Valid() const { return framebuffer_ != 0; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Attach_Depth(const Z_Buffer_Format& format, std::string& error) override;
    void Release_Depth() override;
    bool Has_Depth() const override { return depth_ != 0; }
    unsigned Framebuffer() const { return framebuffer_; }

private:
    Gl_State& state_;
    int width_, height_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
};

class Gl_Device : public Render_Device {
public:
    Gl_Device(Gl_State& state, Gl_Render_Target& target);
    ~Gl_Device() override;

    Canvas_Target& Back_Buffer() override { return back_buffer_; }
    std::shared_ptr<Pixel_Surface> Read_Back() override;
    void End_Frame() override;
    void Finish() override;
    const Gl_Texture_Cache& Textures() const { return textures_; }
    const Gl_Text_Cache& Text_Lines() const { return lines_; }
    // 3D state applications that sent anything to the context.
    long long State_Calls() const { return state_.Calls(); }
    // Draw calls that reached the context (3D draws held back together
    // count once).
    long long Context_Draws() const { return context_draws_; }
    // Draws of 2D quads (fills, blits and text) sent to the context.
    long long Blit_Draws() const { return blit_draws_; }
    // Draws are held back and sent to the rasteriser together, their
    // corners placed in world space here: small unlit pre-lit triangle
    // draws in a row that share every state but the world transform, and
    // opaque depth-written meshes, gathered per picture and material. On by
    // default; off draws each one alone (the reference the held-back
    // pictures are compared with).
    void Set_Batching(bool on);
    // Meshes whose vertices the device keeps in vertex buffers (those it
    // draws one by one).
    std::size_t Kept_Buffers() const { return kept_.size(); }

protected:
    void Do_Clear(const TRect* rects, int count, std::uint32_t flags, D3DCOLOR color, float z) override;
    void Do_Draw(D3DPRIMITIVETYPE type, Vertex_Kind kind, const void* vertices, int vertex_count,
                 const std::uint16_t* indices, int index_count) override;
    void Do_Draw_Kept(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int vertex_count,
                      const std::uint16_t* indices, int index_count, std::uint64_t buffer) override;

private:
    class Back_Buffer_Canvas : public Canvas_Target {
    public:
        explicit Back_Buffer_Canvas(Gl_Device& device) : device_(device) {}
        int Width() const override { return device_.target_.Width(); }
        int Height() const override { return device_.target_.Height(); }
        void Fill_Rect(const TRect& rect, std::uint32_t value) override;
        void Blit(const TRect& dest_rect, const Pixel_Surface& source, const TRect& source_rect, bool keyed) override;
        void Draw_Text(const Font& font, int x, int y, std::string_view text, std::uint32_t rgb) override;

    private:
        Gl_Device& device_;
    };

    // One draw on its own, lit vertices from the vertex buffer when one is
    // given.
    void Draw_Alone(D3DPRIMITIVETYPE type, Vertex_Kind kind, const void* vertices, int vertex_count,
                    const std::uint16_t* indices, int index_count, unsigned buffer);
    void Enter_3D(bool world_on_cpu = false);
    void Enter_2D();
    // Draws the quads held back so far.
    void Flush_Blits();
    // Draws the 3D triangles held back so far, the meshes first.
    void Flush_Batch();
    // Draws the meshes held back so far.
    void Flush_Meshes();
    void Flush_All() {
        Flush_Batch();
        Flush_Blits();
    }
    // Holds the draw back with those before it when it can join them; false
    // when it must be drawn alone.
    bool Batch_Draw(D3DPRIMITIVETYPE type, const void* vertices, int vertex_count, const std::uint16_t* indices,
                    int index_count);
    // Holds an opaque mesh draw back with the others when nothing it could
    // be drawn over is waiting where it lands; false when it must be drawn
    // alone.
    bool Hold_Mesh(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int vertex_count, const std::uint16_t* indices,
                   int index_count);
    enum class Quad_Kind { Opaque, Keyed, Glyph };
    // Holds a quad back until something else is drawn; quads of one texture
    // and kind go to the rasteriser together.
    void Add_Quad(unsigned texture, Quad_Kind kind, float x0, float y0, float x1, float y1, float u0, float v0,
                  float u1, float v1, std::uint32_t rgb);
    void Apply_Render_States();
    // The texture bound, 0 when drawing untextured.
    unsigned Apply_Texture_Stage(Vertex_Kind kind);
    // The picture's copy for the blit use, bound, sampled texel for texel
    // and up to date in the part drawn; quads waiting with its old pixels
    // are drawn first.
    Gl_Texture& Bind_Blit_Source(const Pixel_Surface& source, Texture_Use use, std::uint32_t key, const TRect& part);
    // Draws the source rectangle of the picture pixel for pixel with its
    // top-left at x, y: what shows is copied, keyed parts drawn as quads.
    void Copy_Picture(int x, int y, const Pixel_Surface& source, const TRect& source_rect, bool keyed,
                      std::uint32_t key);
    // Binds the texture, sampled and combined as stage 0 says.
    void Use_Picture(Gl_Texture& texture);
    // Draws what is held first when the picture changed since they bound
    // it; then Held_Picture gives its up-to-date texture.
    void Before_Upload(const Pixel_Surface& surface);
    Gl_Texture& Held_Picture(const Pixel_Surface& surface);
    void Apply_Lights();
    void Apply_Material();
    void Load_Matrices(bool with_world = true);
    // Framebuffer pixels of a rectangle given in target pixels (top-down).
    void Scissor_Rect(const TRect& rect);

    Gl_State& state_;
    Gl_Render_Target& target_;
    Gl_Texture_Cache textures_;
    Gl_Text_Cache lines_;
    Back_Buffer_Canvas back_buffer_;
    long long frame_ = 0;
    // Scratch arrays for the conversions of a draw.
    std::vector<float> positions_, normals_, coords_;
    std::vector<std::uint8_t> colors_;
    struct Pending_Quads {
        unsigned Texture = 0;
        Quad_Kind Kind = Quad_Kind::Opaque;
        std::vector<float> Positions, Coords;
        std::vector<std::uint8_t> Colors;
    };
    Pending_Quads blits_;
    std::vector<Covered_Rect> parts_;
    // Every state a held-back 3D draw depends on but the world transform,
    // the picture and the material: the states a held run is drawn under.
    struct Held_State {
        std::uint32_t Render_States[kRender_State_Count];
        std::uint32_t Stage_States[kTexture_Stage_State_Count];
        D3DVIEWPORT7 Viewport;
        D3DMATRIX View, Projection;
        D3DLIGHT7 Lights[kMax_Lights];
        bool Light_On[kMax_Lights];
    };
    void Capture(Held_State& held) const;
    // The states as they are now, read again only when some changed since
    // they were last read.
    const Held_State& Current_State();
    // Whether draws under the held states and the current ones may join one
    // run; `version` is the change count at which the two were last found
    // alike, which spares the comparison while nothing changes.
    bool Current_Joins(const Held_State& held, std::uint64_t& version, bool lit);
    // Sets the device's states to the held ones (for drawing a held run and
    // for putting the caller's states back after it).
    void Use_State(const Held_State& held);
    // Whether draws under the two states may join one run.
    static bool Same_Run(const Held_State& a, const Held_State& b, bool lit);
    // One picture's triangles. Draws that only add light (additive blending,
    // no depth written) give the same sum in any order, so such a run keeps
    // one of these per picture; any other run has just one.
    struct Pending_Triangles {
        const Pixel_Surface* Surface = nullptr;
        Gl_Texture* Picture = nullptr;
        std::vector<float> Positions, Coords;
        std::vector<std::uint8_t> Colors;
        // Whether some triangle's corners differ in colour; when none do,
        // flat shading gives the same pixels without interpolating it.
        bool Varied = false;
    };
    Held_State batch_state_;
    bool batch_textured_ = false, batch_adds_ = false;
    std::vector<Pending_Triangles> batch_;
    std::size_t batch_used_ = 0;
    Held_State scratch_state_;
    std::uint64_t scratch_version_ = ~std::uint64_t{0};
    std::uint64_t batch_version_ = ~std::uint64_t{0}, mesh_version_ = ~std::uint64_t{0};
    bool batching_ = true;
    // Opaque meshes that write depth give the same picture in any order:
    // they are held per picture and material, in world space. They may go
    // before the held triangles above only where none of those lie, so the
    // screen cells those touch are kept.
    struct Held_Mesh_Part {
        const Pixel_Surface* Surface = nullptr;
        Gl_Texture* Picture = nullptr;
        D3DMATERIAL7 Material{};
        std::vector<D3DVERTEX> Vertices;
        std::vector<std::uint32_t> Indices;
    };
    Held_State mesh_state_;
    std::vector<Held_Mesh_Part> meshes_;
    std::size_t meshes_used_ = 0;
    std::vector<std::size_t> mesh_order_;
    std::vector<D3DVERTEX> placed_;
    std::vector<std::array<float, 3>> placed_corners_;
    std::vector<std::uint8_t> placed_seen_;
    Screen_Projection screen_;
    Screen_Cover cover_;
    // Vertex buffers of meshes, by the name the mesh gave.
    struct Kept_Buffer {
        unsigned Name = 0;
        int Vertex_Count = 0;
        long long Frame = 0;
    };
    std::unordered_map<std::uint64_t, Kept_Buffer> kept_;
    long long context_draws_ = 0;
    long long blit_draws_ = 0;
};

}  // namespace vantorex::platform
