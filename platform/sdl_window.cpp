/*
 * Runs the game's SDL2 window and its OpenGL 2.1 context. Open makes the window and context and
 * checks for framebuffer objects. The game draws into a Gl_Render_Target that shares the window's
 * Gl_State with its Gl_Device. Present blits the target's source rectangle into the window with
 * letterboxing, swaps, and records the letterbox so Translate can map later mouse positions back
 * to target pixels. Poll_Event and Wait_Event take SDL's queue, drop events Translate cannot map,
 * and also hand out game events posted by Post_Window_Event. Gamma ramps go to the display when it
 * accepts them; otherwise Present darkens the picture by present_light_.
 */
#include "platform/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/gl_device.h"
#include "platform/sdl_event_translation.h"
#include "platform/letterbox.h"

namespace vantorex::platform {

namespace {

// The event type of the game's own events (SDL hands out numbers once).
Uint32 Game_Event_Type() {
    // The static registers the type only once, on the first call, so posting and Translate see the
    // same number. If SDL has no numbers left it returns (Uint32)-1, which is checked below.
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

}  // namespace

bool Post_Window_Event(Input_Event_Kind kind) {
    const Uint32 type = Game_Event_Type();
    if (type == static_cast<Uint32>(-1)) return false;
    SDL_Event event{};
    event.type = type;
    // The kind travels in user.code, and Translate casts it back.
    event.user.code = static_cast<Sint32>(kind);
    // SDL_PushEvent returns 1 when queued, 0 when a filter dropped the event and a negative value
    // on error; only 1 counts as success.
    return SDL_PushEvent(&event) == 1;
}

std::unique_ptr<Sdl_Window> Sdl_Window::Open(int display, const Window_Request& request, std::string& error) {
    // SDL reads these attributes when the context is created, so they must be set before
    // SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // depth lives in the render target
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // The constructor is private, hence new. On each early return below, the unique_ptr's
    // destructor releases whatever was already created.
    std::unique_ptr<Sdl_Window> window(new Sdl_Window());
    window->display_ = display;
    const Uint32 flags = SDL_WINDOW_OPENGL | (request.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window->window_ = SDL_CreateWindow(request.Title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                       SDL_WINDOWPOS_CENTERED_DISPLAY(display), request.Width, request.Height, flags);
    if (!window->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // Epoxy reports the version as major*10+minor, so 30 means 3.0, where framebuffer objects are
    // core. Below that the ARB extension is needed, because render targets and Present's blit
    // depend on them.
    if (epoxy_gl_version() < 30 && !epoxy_has_gl_extension("GL_ARB_framebuffer_object")) {
        error = "OpenGL framebuffer objects are not available";
        return nullptr;
    }
    // An interval of 0 turns off vsync, so SDL_GL_SwapWindow does not wait for the display's
    // refresh.
    SDL_GL_SetSwapInterval(0);
    return window;
}

Sdl_Window::~Sdl_Window() {
    // The ramp is set through the window, so it must be restored before the window is destroyed.
    if (window_) Restore_Gamma();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

Window_Rect Sdl_Window::Placement() const {
    Window_Rect rect;
    SDL_GetWindowPosition(window_, &rect.Left, &rect.Top);
    SDL_GetWindowSize(window_, &rect.Width, &rect.Height);
    return rect;
}

void Sdl_Window::Set_Placement(const Window_Rect& rect) {
    SDL_SetWindowPosition(window_, rect.Left, rect.Top);
    SDL_SetWindowSize(window_, rect.Width, rect.Height);
}

void Sdl_Window::Set_Full_Screen_Style(bool full_screen) {
    SDL_SetWindowBordered(window_, full_screen ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(window_, full_screen ? SDL_TRUE : SDL_FALSE);
}

void Sdl_Window::Maximize() { SDL_MaximizeWindow(window_); }
void Sdl_Window::Minimize() { SDL_MinimizeWindow(window_); }
void Sdl_Window::Restore() { SDL_RestoreWindow(window_); }

TRect Sdl_Window::Client_Rect() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {0, 0, w, h};
}

TRect Sdl_Window::Client_To_Screen(const TRect& rect) const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    return {rect.left + x, rect.top + y, rect.right + x, rect.bottom + y};
}

void Sdl_Window::Process_Messages() { SDL_PumpEvents(); }

void Sdl_Window::Show_Cursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

bool Sdl_Window::Set_Exclusive(bool exclusive, std::string& error) {
    // Desktop full screen leaves the display's mode alone, which matches Set_Display_Mode only
    // checking the size.
    if (SDL_SetWindowFullscreen(window_, exclusive ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool Sdl_Window::Set_Display_Mode(const Display_Mode& mode, std::string& error) {
    // The desktop keeps its mode: the game's screen of this size is drawn
    // off screen and scaled into the window.
    if (mode.Width < 1 || mode.Height < 1) {
        error = "Invalid display mode";
        return false;
    }
    return true;
}

std::unique_ptr<Render_Target> Sdl_Window::Create_Render_Target(int width, int height, std::string& error) {
    // The context must be current before any GL query or object creation.
    SDL_GL_MakeCurrent(window_, context_);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // Both sides are checked against the renderbuffer limit, and sizes below 1 are refused.
    if (width < 1 || height < 1 || width > largest || height > largest) {
        error = "Invalid render target size";
        return nullptr;
    }
    // The target shares state_ with the device made later, so both keep one cache of GL state.
    auto target = std::make_unique<Gl_Render_Target>(state_, width, height);
    if (!target->Valid()) {
        error = "Framebuffer incomplete";
        return nullptr;
    }
    return target;
}

std::unique_ptr<Render_Device> Sdl_Window::Create_Device(Render_Target& target, std::string& error) {
    // Only render targets of the GL kind can be used here; any other kind is refused.
    auto* gl_target = dynamic_cast<Gl_Render_Target*>(&target);
    if (!gl_target) {
        error = "Not a render target of this window";
        return nullptr;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return std::make_unique<Gl_Device>(state_, *gl_target);
}

bool Sdl_Window::Present(Render_Target& target, const TRect& source, const TRect& destination, std::string& error) {
    auto* gl_target = dynamic_cast<Gl_Render_Target*>(&target);
    if (!gl_target) {
        error = "Not a render target of this window";
        return false;
    }
    int drawable_w = 0, drawable_h = 0, window_w = 0, window_h = 0;
    SDL_GL_GetDrawableSize(window_, &drawable_w, &drawable_h);
    SDL_GetWindowSize(window_, &window_w, &window_h);
    const int source_w = source.right - source.left, source_h = source.bottom - source.top;
    shown_ = Letterbox(source_w, source_h, destination);
    shown_width_ = source_w;
    shown_height_ = source_h;
    // sx and sy are drawable pixels per window pixel. With a drawable of 2560 and a window of
    // 1280, sx is 2, and a letterbox left edge of 160 becomes dx0 = 320.
    const double sx = window_w > 0 ? double(drawable_w) / window_w : 1.0;
    const double sy = window_h > 0 ? double(drawable_h) / window_h : 1.0;
    const int dx0 = int(shown_.left * sx), dx1 = int(shown_.right * sx);
    // GL's origin is at the bottom left, so y is flipped. With drawable_h 1440, sy 2 and
    // shown_.bottom 720, dy0 = 1440 - 1440 = 0.
    const int dy0 = drawable_h - int(shown_.bottom * sy), dy1 = drawable_h - int(shown_.top * sy);
    // The source rows are flipped against the target's height too: with th 480, source rows 0..480
    // read GL rows 0..480.
    const int th = gl_target->Height();

    // Scissor is turned off through state_ so its cache matches. A scissor left on would clip both
    // the clear and the blit.
    state_.Flush();
    state_.Enable(GL_SCISSOR_TEST, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_target->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    // The clear blacks out the bars outside the letterbox.
    glClear(GL_COLOR_BUFFER_BIT);
    // When the picture is copied at 1:1 it uses nearest sampling and stays sharp; when scaled it
    // is filtered linearly.
    const bool same_size = (dx1 - dx0) == source_w && (dy1 - dy0) == source_h;
    glBlitFramebuffer(source.left, th - source.bottom, source.right, th - source.top, dx0, dy0, dx1, dy1,
                      GL_COLOR_BUFFER_BIT, same_size ? GL_NEAREST : GL_LINEAR);
    if (present_light_ < 1.0f) Darken_Shown(drawable_w, drawable_h);
    SDL_GL_SwapWindow(window_);
    // The draw framebuffer was bound directly, behind the cache's back, so the cache forgets it
    // and rebinds the target for the game's next draws.
    state_.Forget_Framebuffer();
    state_.Bind_Framebuffer(gl_target->Framebuffer());
    return true;
}

void Sdl_Window::To_Target(int wx, int wy, int& x, int& y) const {
    Window_To_Picture(wx, wy, shown_, shown_width_, shown_height_, x, y);
}

bool Sdl_Window::Translate(const void* raw, Input_Event& event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    event = {};
    if (e.type == Game_Event_Type()) {
        event.Kind = static_cast<Input_Event_Kind>(e.user.code);
        return true;
    }
    if (Translate_Sdl_Input(e, event)) {
        // Mouse positions are mapped from window pixels to target pixels through the last
        // present's letterbox. Before the first present shown_ is all zero.
        if (event.Kind == Input_Event_Kind::Mouse_Move || event.Kind == Input_Event_Kind::Mouse_Down ||
            event.Kind == Input_Event_Kind::Mouse_Up) {
            const int wx = event.X, wy = event.Y;
            To_Target(wx, wy, event.X, event.Y);
        }
        return true;
    }
    switch (e.type) {
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: event.Kind = Input_Event_Kind::Focus_Gained; return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: event.Kind = Input_Event_Kind::Focus_Lost; return true;
                case SDL_WINDOWEVENT_MINIMIZED: event.Kind = Input_Event_Kind::Minimized; return true;
                case SDL_WINDOWEVENT_RESTORED: event.Kind = Input_Event_Kind::Restored; return true;
                case SDL_WINDOWEVENT_ENTER: event.Kind = Input_Event_Kind::Mouse_Enter; return true;
                case SDL_WINDOWEVENT_LEAVE: event.Kind = Input_Event_Kind::Mouse_Leave; return true;
                case SDL_WINDOWEVENT_CLOSE: event.Kind = Input_Event_Kind::Close; return true;
                default: return false;
            }
        default: return false;
    }
}

bool Sdl_Window::Poll_Event(Input_Event& event) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (Translate(&e, event)) return true;
    return false;
}

bool Sdl_Window::Wait_Event(Input_Event& event, int timeout_ms) {
    SDL_Event e;
    // A negative timeout waits without end; end then treats it as 0 and is unused.
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeout_ms, 0));
    for (;;) {
        // The wait is recomputed from end on each pass, so dropped events do not stretch the total
        // wait. With timeout 100, an event dropped at 40 ms leaves a wait of 60.
        const int wait = timeout_ms < 0 ? -1 : static_cast<int>(end > SDL_GetTicks64() ? end - SDL_GetTicks64() : 0);
        const int got = wait < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait);
        // SDL returns 0 on timeout as well as on error.
        if (!got) return false;
        if (Translate(&e, event)) return true;
    }
}

}  // namespace vantorex::platform

namespace vantorex::platform {

bool Sdl_Window::Set_Gamma_Ramp(const Gamma_Table& red, const Gamma_Table& green, const Gamma_Table& blue) {
    if (!window_) return false;
    // The display's ramp is saved once, before the first change. If the display cannot give it,
    // the window never tries to set a ramp.
    if (!gamma_refused_ && !gamma_saved_) {
        if (SDL_GetWindowGammaRamp(window_, saved_gamma_[0].data(), saved_gamma_[1].data(), saved_gamma_[2].data()) ==
            0)
            gamma_saved_ = true;
        else
            gamma_refused_ = true;
    }
    // Any refusal is permanent. Prefer_Present_Gamma can also set the refusal in advance.
    if (!gamma_refused_ && SDL_SetWindowGammaRamp(window_, red.data(), green.data(), blue.data()) != 0)
        gamma_refused_ = true;
    if (!gamma_refused_) {
        gamma_changed_ = true;
        return true;
    }
    // Most X servers (TrueColor visuals, Xvfb) and Wayland have no ramp to
    // set: the present darkens the picture instead.
    const double top = (red[255] + green[255] + blue[255]) / 3.0 / 65535.0;
    present_light_ = static_cast<float>(std::clamp(top, 0.0, 1.0));
    return true;
}

void Sdl_Window::Restore_Gamma() {
    // The light goes back to 1 even when no ramp was ever set on the display.
    present_light_ = 1.0f;
    if (!window_ || !gamma_changed_) return;
    SDL_SetWindowGammaRamp(window_, saved_gamma_[0].data(), saved_gamma_[1].data(), saved_gamma_[2].data());
    gamma_changed_ = false;
}

void Sdl_Window::Darken_Shown(int drawable_w, int drawable_h) const {
    // Multiplies what the window shows by the light. Every piece of GL state
    // touched is pushed and popped, so the device's state cache stays true.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    GLint units = 1;
    // Fixed-function texturing is disabled on every unit so the quad is drawn as plain colour.
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    for (GLint unit = 0; unit < units; ++unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glDisable(GL_TEXTURE_2D);
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // With GL_ZERO and GL_SRC_COLOR, each destination channel is multiplied by the light: at 0.5,
    // a channel of 200 becomes 100.
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    // With identity matrices, the quad from -1 to 1 covers the whole drawable, bars included.
    glViewport(0, 0, drawable_w, drawable_h);
    glColor4f(present_light_, present_light_, present_light_, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

}  // namespace vantorex::platform
