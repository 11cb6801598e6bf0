#pragma once
// The component model of the wrapper library: every component has an owner
// (the form it sits on), a name and a tag, and an owner lists the components
// on it in creation order. The owner does not own their memory: whoever
// creates a component keeps it, and a component leaves its owner's list when
// it is destroyed.
//
// The DirectX component starts and stops the wrapper components on its
// owner by kind: each kind says which part of the library it needs (a sound
// buffer is left alone while sound is disabled, and so on), and the DirectX
// component calls Component_Start and Component_Stop on it.

#include <string>
#include <vector>

namespace vantorex {

class TWDirectX;

enum class TComponent_Kind {
    None,              // not started by the DirectX component
    Sound_Buffer,      // needs DirectSound
    Texture,           // the rest need Direct3D ...
    X_File,
    Direct_Object,
    Surface,           // ... these DirectDraw
    Flexible_Surface,
    Palette,
    Clipper,
    Input_Mouse,       // ... and these DirectInput
    Input_Keyboard,
    Input_Joystick,
    Light,             // Direct3D, in a second pass after all the others
};

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }

    // ---- Started and stopped by the DirectX component
    virtual TComponent_Kind Kind() const { return TComponent_Kind::None; }
    // The kind's start (Start, Construct...) with the DirectX component;
    // raises when the component cannot start. A component that starts only
    // on request (AutoStart unset) does nothing here.
    virtual void Component_Start(TWDirectX&) {}
    // The kind's stop (Stop, Stopped, DestroyData...).
    virtual void Component_Stop() {}

    std::string Name;
    int Tag = 0;

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

}  // namespace vantorex
