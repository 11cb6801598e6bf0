#pragma once
// The shadow of the OpenGL state: every state change the device makes goes
// through here, and a change to the value the context already holds costs
// nothing. A new context forgets the shadow (Reset), so its first setting of
// each value always reaches the context.

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace vantorex::platform {

class Gl_State {
public:
    // Forgets every value (the flush hook stays).
    void Reset();

    void Enable(unsigned capability, bool on);
    void Depth_Mask(bool on);
    void Depth_Func(unsigned function);
    void Blend_Func(unsigned source, unsigned destination);
    void Alpha_Func(unsigned function, float reference);
    void Cull_Face(unsigned face);
    void Front_Face(unsigned winding);
    void Shade_Model(unsigned model);
    void Polygon_Mode(unsigned mode);
    void Color_Material(unsigned face, unsigned mode);
    void Bind_Texture(unsigned texture);
    void Bind_Framebuffer(unsigned framebuffer);
    void Viewport(int x, int y, int width, int height);
    void Depth_Range(double near_value, double far_value);
    void Scissor(int x, int y, int width, int height);
    void Color(const std::array<float, 4>& rgba);
    void Normal(float x, float y, float z);
    void Light_Model_Ambient(const std::array<float, 4>& rgba);
    void Separate_Specular(bool on);
    // Texture environment: the whole combiner setting at once.
    struct Tex_Env {
        int Mode = 0;  // GL_MODULATE, GL_REPLACE or GL_COMBINE
        int Rgb_Op = 0, Rgb_Source0 = 0, Rgb_Source1 = 0, Rgb_Operand0 = 0, Rgb_Operand1 = 0, Rgb_Source2 = 0,
            Rgb_Operand2 = 0;
        int Alpha_Op = 0, Alpha_Source0 = 0, Alpha_Source1 = 0, Alpha_Operand0 = 0, Alpha_Operand1 = 0,
            Alpha_Source2 = 0, Alpha_Operand2 = 0;
        float Rgb_Scale = 1;
        friend bool operator==(const Tex_Env&, const Tex_Env&) = default;
    };
    void Texture_Environment(const Tex_Env& env);
    // Which matrices the fixed pipeline holds: the caller's own tag, so a
    // switch between 2D and 3D loads them only when they differ.
    int Matrix_Tag() const { return matrix_tag_; }
    void Set_Matrix_Tag(int tag) { matrix_tag_ = tag; }

    // Values the context changed behind the shadow's back (a vertex colour
    // array leaves its last colour current; a present binds other
    // framebuffers).
    void Forget_Color() { color_.reset(); }
    void Forget_Framebuffer() { framebuffer_.reset(); }

    // Work the device holds back (batched quads) must reach the target
    // before anyone else reads or shows it.
    std::function<void()> Flush_Pending;
    void Flush() {
        if (Flush_Pending) Flush_Pending();
    }

    // State calls that reached the context since the last reset.
    long long Calls() const { return calls_; }

private:
    template <typename T>
    bool Changed(std::optional<T>& slot, const T& value);

    std::map<unsigned, bool> enabled_;
    std::optional<bool> depth_mask_;
    std::optional<unsigned> depth_func_, cull_face_, front_face_, shade_model_, polygon_mode_, texture_,
        framebuffer_;
    std::optional<std::array<unsigned, 2>> blend_, color_material_;
    std::optional<std::pair<unsigned, float>> alpha_;
    std::optional<std::array<int, 4>> viewport_, scissor_;
    std::optional<std::array<double, 2>> depth_range_;
    std::optional<std::array<float, 4>> color_, ambient_;
    std::optional<std::array<float, 3>> normal_;
    std::optional<bool> separate_specular_;
    std::optional<Tex_Env> tex_env_;
    int matrix_tag_ = 0;
    long long calls_ = 0;
};

}  // namespace vantorex::platform
