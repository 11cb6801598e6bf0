#pragma once
// Two small wrapper components: a 256-entry palette (a grey ramp until set)
// and a clipper that keeps windowed output inside its window. Pictures are
// 32-bit and the output is one window, so both are bookkeeping the DirectX
// component starts and stops with the rest.

#include <array>
#include <cstdint>

#include "engine/component.h"

namespace vantorex {

namespace platform {
class Game_Window;
}

struct TPaletteEntry {
    std::uint8_t Red = 0, Green = 0, Blue = 0, Flags = 0;
};

class TWDirectDrawPalette : public TComponent {
public:
    explicit TWDirectDrawPalette(TComponent* owner = nullptr);
    ~TWDirectDrawPalette() override;

    // Raises "TDirectDraw.CreatePalette" when the platform cannot make it.
    void Start(TWDirectX& direct_x);
    void Stopped();
    bool Active() const { return active_; }
    std::array<TPaletteEntry, 256> Entries;

    TComponent_Kind Kind() const override { return TComponent_Kind::Palette; }
    void Component_Start(TWDirectX& direct_x) override { Start(direct_x); }
    void Component_Stop() override { Stopped(); }

private:
    TWDirectX* direct_x_ = nullptr;
    bool active_ = false;
};

class TWDirectDrawClipper : public TComponent {
public:
    explicit TWDirectDrawClipper(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TWDirectDrawClipper() override;

    // Raises "TDirectDraw.CreateClipper" when the platform cannot make it.
    void Start(TWDirectX& direct_x);
    void Stopped();
    bool Active() const { return active_; }
    // While active, output is clipped to this window.
    void SetClipperWindow(platform::Game_Window* window);
    platform::Game_Window* ClipperWindow() const { return window_; }

    TComponent_Kind Kind() const override { return TComponent_Kind::Clipper; }
    void Component_Start(TWDirectX& direct_x) override { Start(direct_x); }
    void Component_Stop() override { Stopped(); }

private:
    TWDirectX* direct_x_ = nullptr;
    bool active_ = false;
    platform::Game_Window* window_ = nullptr;
};

}  // namespace vantorex
