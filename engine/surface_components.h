#pragma once
// The surface components a form places: one off-screen picture, a set of
// surfaces of one kind, and one texture from an image file. Each keeps slot
// numbers of the DirectX component's surface list.
//
// A picture that cannot be made (missing or unreadable file) leaves its
// component inactive and Start returns false; the failure is in the log and
// in the DirectX component's LastError, and nothing else stops.

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/direct_x.h"
#include "engine/surface_kinds.h"

namespace vantorex {

using TSettingDimensionEvent = std::function<void(TComponent& sender, int& width, int& height, int& bits)>;

class TWDirectDrawSurface : public TComponent {
public:
    explicit TWDirectDrawSurface(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TWDirectDrawSurface() override;

    int Width = 0;
    int Height = 0;
    int Bits = 0;
    std::string Image;
    bool UseFile = false;
    TddSurfaceDimension SurfaceDimension = TddSurfaceDimension::sdFromScreen;
    bool MustUseSystemMemory = false;
    bool MustUseVideoMemory = false;
    bool AutoStart = true;
    bool IgnoreDuplicateTextures = false;
    TSettingDimensionEvent OnSettingDimension;

    TColor ColorKey() const { return color_key_; }
    void SetColorKey(TColor color);

    bool Start(TWDirectX& direct_x);
    void Stopped();
    bool Active() const { return active_; }
    int Slot() const { return slot_; }
    TComponent_Kind Kind() const override { return TComponent_Kind::Surface; }
    void Component_Start(TWDirectX& direct_x) override {
        if (AutoStart) Start(direct_x);
    }
    void Component_Stop() override {
        if (AutoStart) Stopped();
    }
    // The basic surface of its slot; none while inactive.
    TWDirectDrawBasicSurface* DDBS() const;

private:
    TWDirectX* direct_x_ = nullptr;
    bool active_ = false;
    int slot_ = -1;
    TColor color_key_ = 0;
};

class TWDirectDrawFlexibleSurface : public TComponent {
public:
    explicit TWDirectDrawFlexibleSurface(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TWDirectDrawFlexibleSurface() override;

    bool AutoStart = true;
    TColor ColorKey = 0;
    Td3dTextr Flags = 0;
    std::vector<std::string> Images;
    TdxMemoryType MemoryType = TdxMemoryType::dxmtAuto;
    int SpecifiedBits = 0;
    int SpecifiedHeight = 0;
    int SpecifiedWidth = 0;
    int Stage = 0;
    TddSurfaceDimension SurfaceDimension = TddSurfaceDimension::sdFromFile;
    TdxSurfaceType SurfaceType = TdxSurfaceType::dxstImage;

    int ImageIndex() const { return image_index_; }
    // While active, a single image or texture is made again from the new line.
    void SetImageIndex(int index);

    bool Start(TWDirectX& direct_x);
    void Stop();
    bool Active() const { return active_; }
    TComponent_Kind Kind() const override { return TComponent_Kind::Flexible_Surface; }
    void Component_Start(TWDirectX& direct_x) override {
        if (AutoStart) Start(direct_x);
    }
    void Component_Stop() override {
        if (AutoStart) Stop();
    }
    int EntryCount() const { return static_cast<int>(slots_.size()); }
    TSurfaceContainer* GetSurfaceEntry(int index) const;
    TWDirectDrawBasicSurface* GetBasicSurface(int index) const;

private:
    void Release_Slots();

    TWDirectX* direct_x_ = nullptr;
    bool active_ = false;
    int image_index_ = 0;
    std::vector<int> slots_;
};

class TWDirect3DTexture : public TComponent {
public:
    explicit TWDirect3DTexture(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TWDirect3DTexture() override;

    std::string Image;
    Td3dTextr Flags = 0;
    std::uint16_t Stage = 0;
    int Width = 0;
    int Height = 0;
    int Bits = 0;
    TddSurfaceDimension SurfaceDimension = TddSurfaceDimension::sdFromFile;
    bool AutoStart = true;
    TSettingDimensionEvent OnSettingDimension;

    bool Start(TWDirectX& direct_x);
    void Stopped();
    bool Active() const { return active_; }
    TComponent_Kind Kind() const override { return TComponent_Kind::Texture; }
    void Component_Start(TWDirectX& direct_x) override { Start(direct_x); }
    void Component_Stop() override { Stopped(); }
    int SurfaceIndex() const { return surface_index_; }
    // The surface listed under Image; none when there is none.
    platform::Pixel_Surface* GetTextureSurface() const;

private:
    TWDirectX* direct_x_ = nullptr;
    bool active_ = false;
    int surface_index_ = -1;
};

}  // namespace vantorex
