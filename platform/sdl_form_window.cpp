// Forms on SDL: a plain window whose surface receives the form's picture,
// with the events of that window alone.

#include <SDL.h>

#include <algorithm>

#include "platform/form_window.h"
#include "platform/key_codes.h"
#include "platform/sdl_event_translation.h"

namespace vantorex::platform {

namespace {

// The reverse of Sdl_Mouse_Button; Left and any other value both map to the left button.
Uint8 Sdl_Button(Mouse_Button button) {
    switch (button) {
        case Mouse_Button::Right: return SDL_BUTTON_RIGHT;
        case Mouse_Button::Middle: return SDL_BUTTON_MIDDLE;
        case Mouse_Button::Left: break;
    }
    return SDL_BUTTON_LEFT;
}

// Owns its SDL window and destroys it with itself. It keeps the last picture shown so the window
// can be repainted when it is exposed or resized.
class Sdl_Form_Window : public Form_Window {
public:
    Sdl_Form_Window(SDL_Window* window, int width, int height) : window_(window), width_(width), height_(height) {}
    ~Sdl_Form_Window() override { SDL_DestroyWindow(window_); }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    Uint32 Id() const { return SDL_GetWindowID(window_); }

    // The picture is held in shown_ so that later repaints by Present do not need the caller's
    // surface.
    void Show(const Pixel_Surface& picture) override {
        shown_ = picture;
        Present();
    }

    // Drains the queue until one event translates. Events of other windows taken from the queue
    // here are consumed without being returned.
    bool Poll_Event(Input_Event& event) override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (Translate(e, event)) return true;
        return false;
    }

    bool Wait_Event(Input_Event& event, int timeout_ms) override {
        SDL_Event e;
        // A negative timeout waits without limit; otherwise end is a fixed deadline, so skipped
        // events do not extend the wait.
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeout_ms, 0));
        for (;;) {
            const Uint64 now = SDL_GetTicks64();
            // The remaining time is recomputed on each pass, for example with 250 ms and an event
            // discarded after 100 ms, the next wait is about 150 ms.
            const int wait = timeout_ms < 0 ? -1 : static_cast<int>(end > now ? end - now : 0);
            const int got = wait < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait);
            // Zero from SDL means the wait timed out or failed, so no event is returned.
            if (!got) return false;
            if (Translate(e, event)) return true;
        }
    }

private:
    void Present() {
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        if (!target) return;
        // Wraps shown_'s pixels as a 32-bit surface without copying them; the pitch is multiplied
        // by 4, so Pitch() is taken as a count of pixels.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(shown_.Pixels()), shown_.Width(), shown_.Height(), 32, shown_.Pitch() * 4,
            SDL_PIXELFORMAT_RGB888);
        if (source) {
            // Blitted unscaled at the top-left corner.
            SDL_BlitSurface(source, nullptr, target, nullptr);
            SDL_FreeSurface(source);
        }
        // The window surface is updated even if the source could not be made.
        SDL_UpdateWindowSurface(window_);
    }

    bool Mine(Uint32 window_id) const { return window_id == Id(); }

    bool Translate(const SDL_Event& e, Input_Event& event) {
        // The quit request is the whole program's; everything else only this window's.
        if (e.type != SDL_QUIT && !Mine(Sdl_Event_Window(e))) return false;
        if (Translate_Sdl_Input(e, event)) return true;
        switch (e.type) {
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                    // Repaints come from shown_ and are consumed here, never reaching the caller.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: Present(); return false;
                    case SDL_WINDOWEVENT_LEAVE: event.Kind = Input_Event_Kind::Mouse_Leave; return true;
                    case SDL_WINDOWEVENT_ENTER: event.Kind = Input_Event_Kind::Mouse_Enter; return true;
                    case SDL_WINDOWEVENT_CLOSE: event.Kind = Input_Event_Kind::Close; return true;
                    default: return false;
                }
            default: return false;
        }
    }

    SDL_Window* window_;
    int width_, height_;
    // Starts as a 1×1 surface so an expose before the first Show still has something to blit.
    Pixel_Surface shown_{1, 1};
};

}  // namespace

Sdl_Form_Host::Sdl_Form_Host() = default;

Sdl_Form_Host::~Sdl_Form_Host() {
    // Only a host that started the video subsystem shuts it down.
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Form_Window> Sdl_Form_Host::Open_Form(const Form_Request& request, std::string& error) {
    // Video is started lazily on the first form, and only once per host.
    if (!video_started_) {
        // Closing one form must not read as a request to end the program:
        // only a signal or the game window's own close does that.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        video_started_ = true;
    }
    // Width and height are clamped to at least 1 both for SDL and for the size the form reports.
    const Uint32 flags = SDL_WINDOW_SHOWN | (request.Borderless ? SDL_WINDOW_BORDERLESS : 0);
    SDL_Window* window = SDL_CreateWindow(request.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(request.Width, 1), std::max(request.Height, 1), flags);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    // Raised so a newly opened form comes to the front.
    SDL_RaiseWindow(window);
    return std::make_unique<Sdl_Form_Window>(window, std::max(request.Width, 1), std::max(request.Height, 1));
}

bool Sdl_Form_Host::Open_URL(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool Sdl_Form_Host::Push_Event(const Form_Window& form, const Input_Event& event) {
    // Only this host's own windows can be pushed to; any other Form_Window returns false.
    const auto* window = dynamic_cast<const Sdl_Form_Window*>(&form);
    if (!window) return false;
    SDL_Event e{};
    switch (event.Kind) {
        case Input_Event_Kind::Mouse_Move:
            e.type = SDL_MOUSEMOTION;
            // Each synthetic event carries the form's window id, so the form's Translate accepts
            // it and other forms ignore it.
            e.motion.windowID = window->Id();
            e.motion.x = event.X;
            e.motion.y = event.Y;
            break;
        case Input_Event_Kind::Mouse_Down:
        case Input_Event_Kind::Mouse_Up:
            e.type = event.Kind == Input_Event_Kind::Mouse_Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = window->Id();
            e.button.button = Sdl_Button(event.Button);
            e.button.state = event.Kind == Input_Event_Kind::Mouse_Down ? SDL_PRESSED : SDL_RELEASED;
            // A push always reports a single click.
            e.button.clicks = 1;
            e.button.x = event.X;
            e.button.y = event.Y;
            break;
        case Input_Event_Kind::Mouse_Wheel:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.windowID = window->Id();
            e.wheel.y = event.Wheel;
            break;
        case Input_Event_Kind::Key_Down:
        case Input_Event_Kind::Key_Up: {
            e.type = event.Kind == Input_Event_Kind::Key_Down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = window->Id();
            e.key.state = event.Kind == Input_Event_Kind::Key_Down ? SDL_PRESSED : SDL_RELEASED;
            // The few keys a form reacts to.
            SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
            // Only these keys have an SDL equivalent here; any other key pushes nothing and
            // returns false.
            switch (event.Key) {
                case VK_ESCAPE: scancode = SDL_SCANCODE_ESCAPE; break;
                case VK_RETURN: scancode = SDL_SCANCODE_RETURN; break;
                case VK_SPACE: scancode = SDL_SCANCODE_SPACE; break;
                case VK_TAB: scancode = SDL_SCANCODE_TAB; break;
                case VK_UP: scancode = SDL_SCANCODE_UP; break;
                case VK_DOWN: scancode = SDL_SCANCODE_DOWN; break;
                case VK_PRIOR: scancode = SDL_SCANCODE_PAGEUP; break;
                case VK_NEXT: scancode = SDL_SCANCODE_PAGEDOWN; break;
                case VK_HOME: scancode = SDL_SCANCODE_HOME; break;
                case VK_END: scancode = SDL_SCANCODE_END; break;
                default: return false;
            }
            e.key.keysym.scancode = scancode;
            // The key code is derived from the scancode through the current keyboard layout.
            e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
            break;
        }
        case Input_Event_Kind::Close:
            // A Close is pushed as that window's close event, which Translate turns back into
            // Close.
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = window->Id();
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            break;
        default: return false;
    }
    // SDL_PushEvent returns 1 only when the event was queued; a filtered or failed push gives
    // false.
    return SDL_PushEvent(&e) == 1;
}

}  // namespace vantorex::platform
