/*
 * Shadows fixed-function OpenGL state: each setter compares its argument with the last value it
 * sent and calls GL only when they differ, counting every call that gets through in calls_. Every
 * value starts unknown, as an empty optional or an absent map entry, so the first setting of each
 * after construction or Reset always reaches the context. The Forget_ members empty a single slot
 * when GL changed that value by other means, so the next setting goes through again.
 */
#include "platform/gl_state.h"

#include <epoxy/gl.h>

namespace vantorex::platform {

// Skips only when the slot already holds an equal value; an empty slot or any difference stores
// the new value, counts one call and tells the caller to issue the GL call. For example,
// Depth_Func(GL_LESS) twice in a row reaches GL once.
template <typename T>
bool Gl_State::Changed(std::optional<T>& slot, const T& value) {
    if (slot && *slot == value) return false;
    slot = value;
    ++calls_;
    return true;
}

// Assigning a default-constructed object also zeroes calls_ and matrix_tag_; the flush hook is
// moved out first and back after, because the assignment would otherwise drop it.
void Gl_State::Reset() {
    auto flush = std::move(Flush_Pending);
    *this = Gl_State();
    Flush_Pending = std::move(flush);
}

// A capability never set has no map entry, so its first Enable reaches GL whether it turns it on
// or off.
void Gl_State::Enable(unsigned capability, bool on) {
    const auto found = enabled_.find(capability);
    if (found != enabled_.end() && found->second == on) return;
    enabled_[capability] = on;
    ++calls_;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void Gl_State::Depth_Mask(bool on) {
    if (Changed(depth_mask_, on)) glDepthMask(on ? GL_TRUE : GL_FALSE);
}
void Gl_State::Depth_Func(unsigned function) {
    if (Changed(depth_func_, function)) glDepthFunc(function);
}
void Gl_State::Blend_Func(unsigned source, unsigned destination) {
    if (Changed(blend_, std::array<unsigned, 2>{source, destination})) glBlendFunc(source, destination);
}
void Gl_State::Alpha_Func(unsigned function, float reference) {
    if (Changed(alpha_, std::pair<unsigned, float>{function, reference})) glAlphaFunc(function, reference);
}
void Gl_State::Cull_Face(unsigned face) {
    if (Changed(cull_face_, face)) glCullFace(face);
}
void Gl_State::Front_Face(unsigned winding) {
    if (Changed(front_face_, winding)) glFrontFace(winding);
}
void Gl_State::Shade_Model(unsigned model) {
    if (Changed(shade_model_, model)) glShadeModel(model);
}
// Always sets both faces, so one shadow value covers front and back.
void Gl_State::Polygon_Mode(unsigned mode) {
    if (Changed(polygon_mode_, mode)) glPolygonMode(GL_FRONT_AND_BACK, mode);
}
void Gl_State::Color_Material(unsigned face, unsigned mode) {
    if (Changed(color_material_, std::array<unsigned, 2>{face, mode})) glColorMaterial(face, mode);
}
void Gl_State::Bind_Texture(unsigned texture) {
    if (Changed(texture_, texture)) glBindTexture(GL_TEXTURE_2D, texture);
}
void Gl_State::Bind_Framebuffer(unsigned framebuffer) {
    if (Changed(framebuffer_, framebuffer)) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}
void Gl_State::Viewport(int x, int y, int width, int height) {
    if (Changed(viewport_, std::array<int, 4>{x, y, width, height})) glViewport(x, y, width, height);
}
void Gl_State::Depth_Range(double near_value, double far_value) {
    if (Changed(depth_range_, std::array<double, 2>{near_value, far_value})) glDepthRange(near_value, far_value);
}
void Gl_State::Scissor(int x, int y, int width, int height) {
    if (Changed(scissor_, std::array<int, 4>{x, y, width, height})) glScissor(x, y, width, height);
}
void Gl_State::Color(const std::array<float, 4>& rgba) {
    if (Changed(color_, rgba)) glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
}
void Gl_State::Normal(float x, float y, float z) {
    if (Changed(normal_, std::array<float, 3>{x, y, z})) glNormal3f(x, y, z);
}
void Gl_State::Light_Model_Ambient(const std::array<float, 4>& rgba) {
    if (Changed(ambient_, rgba)) glLightModelfv(GL_LIGHT_MODEL_AMBIENT, rgba.data());
}
void Gl_State::Separate_Specular(bool on) {
    if (Changed(separate_specular_, on))
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, on ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
}

// The whole struct is compared, so a change in a combine field alone counts as a change even when
// Mode is not GL_COMBINE, and then only the mode is resent. For other modes the combine parameters
// stay as GL last had them.
void Gl_State::Texture_Environment(const Tex_Env& env) {
    if (!Changed(tex_env_, env)) return;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, env.Mode);
    if (env.Mode != GL_COMBINE) return;
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, env.Rgb_Op);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, env.Rgb_Source0);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, env.Rgb_Source1);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, env.Rgb_Source2);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, env.Rgb_Operand0);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, env.Rgb_Operand1);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, env.Rgb_Operand2);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, env.Alpha_Op);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, env.Alpha_Source0);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, env.Alpha_Source1);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_ALPHA, env.Alpha_Source2);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, env.Alpha_Operand0);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, env.Alpha_Operand1);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, env.Alpha_Operand2);
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, env.Rgb_Scale);
}

}  // namespace vantorex::platform
