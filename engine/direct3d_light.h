#pragma once
// A light of the 3D device. The component keeps the light's record and gives
// it to its slot of the device when started and on ApplyLight; colours are
// set as forms-library colours and stored as byte ÷ 256.

#include <cstdint>

#include "engine/component.h"
#include "engine/pixel_packers.h"
#include "platform/d3d_device_types.h"

namespace vantorex {

// The light's default range, the largest the old device took.
float Default_Light_Range();

class TWDirect3DLight : public TComponent {
public:
    // Takes the smallest slot no other light on the owner uses.
    explicit TWDirect3DLight(TComponent* owner = nullptr);
    ~TWDirect3DLight() override;

    void Start(TWDirectX& direct_x);
    void Stopped();
    bool Active() const { return active_; }
    // While active, the record goes to the device's slot LightIndex.
    void ApplyLight();

    int LightIndex() const { return light_index_; }
    // Stores only: the device sees it at the next ApplyLight.
    void SetLightIndex(int index) { light_index_ = index; }
    bool LightOn() const { return light_on_; }
    // While active, enables or disables the device's light at once.
    void SetLightOn(bool on);

    TColor DiffuseColor() const;
    TColor SpecularColor() const;
    TColor AmbientColor() const;
    void SetDiffuseColor(TColor color);
    void SetSpecularColor(TColor color);
    void SetAmbientColor(TColor color);

    // The rest of the record (type, position, direction, range, falloff,
    // attenuations, theta, phi); written here, seen at the next ApplyLight.
    D3DLIGHT7& Record() { return light_; }
    const D3DLIGHT7& Record() const { return light_; }

    TComponent_Kind Kind() const override { return TComponent_Kind::Light; }
    void Component_Start(TWDirectX& direct_x) override { Start(direct_x); }
    void Component_Stop() override { Stopped(); }

private:
    TWDirectX* direct_x_ = nullptr;
    bool active_ = false;
    bool light_on_ = false;
    int light_index_ = 0;
    D3DLIGHT7 light_{};
};

}  // namespace vantorex
