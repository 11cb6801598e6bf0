/*
 * Each light component holds a device light description and an index, and writes them to the
 * DirectX component's device only while active. The constructor makes a white directional light
 * and picks an index that no sibling light on the same owner uses. Start sends the description and
 * then the on/off state, so the light is enabled only after it has been set. Colour setters change
 * only the stored description; a change after Start reaches the device on the next ApplyLight.
 */
#include "engine/direct3d_light.h"

#include <bit>
#include <set>

#include "engine/direct_x.h"
#include "foundation/d3d_math.h"

namespace vantorex {

namespace {

void Set_Channels(D3DCOLORVALUE& value, TColor color) {
    // Divided by 256: white is 0.99609375 and reads back as 254.
    value.r = static_cast<float>(color & 0xFF) / 256.0f;
    value.g = static_cast<float>((color >> 8) & 0xFF) / 256.0f;
    value.b = static_cast<float>((color >> 16) & 0xFF) / 256.0f;
}

TColor Get_Channels(const D3DCOLORVALUE& value) {
    // Packed with blue where red goes, so red lands in the low byte.
    return D3DRGBA(value.b, value.g, value.r, 0);
}

}  // namespace

float Default_Light_Range() { return std::bit_cast<float>(0x5DCCB70Bu); }

TWDirect3DLight::TWDirect3DLight(TComponent* owner) : TComponent(owner) {
    light_.dltType = D3DLIGHT_DIRECTIONAL;
    SetDiffuseColor(0xFFFFFF);
    light_.dvRange = Default_Light_Range();
    // The owner's list already holds this component, added by TComponent's constructor, which is
    // why the loop skips this.
    std::set<int> used;
    if (owner)
        for (TComponent* other : owner->Components())
            if (auto* light = dynamic_cast<TWDirect3DLight*>(other); light && light != this)
                used.insert(light->light_index_);
    while (used.count(light_index_)) ++light_index_;
}

TWDirect3DLight::~TWDirect3DLight() = default;

void TWDirect3DLight::Start(TWDirectX& direct_x) {
    direct_x_ = &direct_x;
    // A second Start only updates the device pointer.
    if (active_) return;
    direct_x.Log_All("TDirect3DLight.Start");
    active_ = true;
    ApplyLight();
    SetLightOn(light_on_);
}

void TWDirect3DLight::Stopped() {
    if (!active_) return;
    // The device light is left as it is; only the flag changes, so later setters no longer reach
    // the device.
    active_ = false;
    if (direct_x_) direct_x_->Log_All("TDirect3DLight.Stopped");
}

void TWDirect3DLight::ApplyLight() {
    if (!active_ || !direct_x_ || !direct_x_->D3DDevice()) return;
    direct_x_->D3DDevice()->Set_Light(light_index_, light_);
}

void TWDirect3DLight::SetLightOn(bool on) {
    // The state is kept while inactive, and Start sends it to the device.
    light_on_ = on;
    if (active_ && direct_x_ && direct_x_->D3DDevice()) direct_x_->D3DDevice()->Light_Enable(light_index_, on);
}

TColor TWDirect3DLight::DiffuseColor() const { return Get_Channels(light_.dcvDiffuse); }
TColor TWDirect3DLight::SpecularColor() const { return Get_Channels(light_.dcvSpecular); }
TColor TWDirect3DLight::AmbientColor() const { return Get_Channels(light_.dcvAmbient); }
void TWDirect3DLight::SetDiffuseColor(TColor color) { Set_Channels(light_.dcvDiffuse, color); }
void TWDirect3DLight::SetSpecularColor(TColor color) { Set_Channels(light_.dcvSpecular, color); }
void TWDirect3DLight::SetAmbientColor(TColor color) { Set_Channels(light_.dcvAmbient, color); }

}  // namespace vantorex
