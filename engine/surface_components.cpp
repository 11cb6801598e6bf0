/*
 * Three components that each hold slots in the DirectX component's surface list. Start stores the
 * TWDirectX it was given, asks CreateNewSurface for entries and records their slot numbers. Stop
 * or Stopped destroys those slots through the same stored component, and each destructor calls
 * that stop path. Calling Start while active only re-stores the pointer and returns true. A
 * Game_Error from creation leaves the component inactive, and Start returns false.
 */
#include "engine/surface_components.h"

#include "foundation/game_error.h"

namespace vantorex {

// ---- TWDirectDrawSurface

TWDirectDrawSurface::~TWDirectDrawSurface() { Stopped(); }

void TWDirectDrawSurface::SetColorKey(TColor color) {
    color_key_ = color;
    // The stored key goes to CreateNewSurface on the next Start; only an active component has a
    // live surface to update now.
    if (TWDirectDrawBasicSurface* surface = DDBS()) surface->SetColorKey(color);
}

bool TWDirectDrawSurface::Start(TWDirectX& direct_x) {
    direct_x_ = &direct_x;
    // Returns before logging or creating, so a repeated Start never takes a second slot.
    if (active_) return true;
    direct_x.Log_All("TDirectDrawSurface.Start(" + Image + ")");
    // The handler may change Width, Height and Bits before they are passed to the factory.
    if (OnSettingDimension) OnSettingDimension(*this, Width, Height, Bits);
    TdxMemoryType memory = TdxMemoryType::dxmtAuto;
    if (MustUseSystemMemory) memory = TdxMemoryType::dxmtSystemMemory;
    // With both flags set, video memory wins because it is checked last.
    if (MustUseVideoMemory) memory = TdxMemoryType::dxmtVideoMemory;
    std::string name = Image;
    TdxSurfaceType kind = TdxSurfaceType::dxstImage;
    // Without a file the entry gets the first "Empty-n" name not yet listed; with Empty-0 and
    // Empty-1 present, n stops at 2.
    if (!UseFile) {
        kind = TdxSurfaceType::dxstEmptyImage;
        int n = 0;
        while (direct_x.IndexOfSurface("Empty-" + std::to_string(n)) >= 0) ++n;
        name = "Empty-" + std::to_string(n);
    }
    try {
        slot_ = direct_x.CreateNewSurface(name, 0, IgnoreDuplicateTextures, 0, nullptr, kind, SurfaceDimension, memory,
                                          0, color_key_, Bits, Height, Width);
    } catch (const Game_Error&) {
        return false;  // logged by the factory; this picture stays away
    }
    active_ = true;
    // Width, Height and Bits are overwritten with the made surface's values, so they can differ
    // from what was asked.
    const TWDirectDrawBasicSurface* surface = DDBS();
    Width = surface->Width();
    Height = surface->Height();
    Bits = surface->Bits();
    return true;
}

void TWDirectDrawSurface::Stopped() {
    // Only an active surface holds a slot, so repeated calls and the destructor's call do nothing.
    if (!active_) return;
    active_ = false;
    direct_x_->DestroySurface(slot_);
    direct_x_->Log_All("TDirectDrawSurface.Stopped");
}

TWDirectDrawBasicSurface* TWDirectDrawSurface::DDBS() const {
    if (!active_) return nullptr;
    // The slot is looked up on each call; a slot whose entry has gone gives null.
    TSurfaceContainer* entry = direct_x_->GetSurfaceContainer(slot_);
    return entry ? entry->Surface.get() : nullptr;
}

// ---- TWDirectDrawFlexibleSurface

TWDirectDrawFlexibleSurface::~TWDirectDrawFlexibleSurface() { Stop(); }

void TWDirectDrawFlexibleSurface::SetImageIndex(int index) {
    image_index_ = index;
    // Only single-image kinds depend on the index, so list kinds keep running; an index out of
    // range makes the restart fail and leaves the component inactive.
    if (active_ && (SurfaceType == TdxSurfaceType::dxstImage || SurfaceType == TdxSurfaceType::dxstTexture)) {
        TWDirectX& direct_x = *direct_x_;
        Stop();
        Start(direct_x);
    }
}

bool TWDirectDrawFlexibleSurface::Start(TWDirectX& direct_x) {
    direct_x_ = &direct_x;
    if (active_) return true;
    direct_x.Log_All("TDirectDrawFlexibleSurface.Start");
    slots_.clear();
    // Slots are pushed in creation order, so slots_[i] is the i-th surface made; those made before
    // a throw are still listed for Release_Slots.
    const auto create = [&](const std::string& name, TdxSurfaceType kind, int mipmaps,
                            std::shared_ptr<platform::Pixel_Surface> previous) {
        slots_.push_back(direct_x.CreateNewSurface(name, Flags, false, mipmaps, std::move(previous), kind,
                                                   SurfaceDimension, MemoryType, Stage, ColorKey, SpecifiedBits,
                                                   SpecifiedHeight, SpecifiedWidth));
    };
    try {
        switch (SurfaceType) {
            case TdxSurfaceType::dxstEmptyImage:
            case TdxSurfaceType::dxstEmptyTexture:
                for (const auto& line : Images) create(line, SurfaceType, 0, nullptr);
                break;
            case TdxSurfaceType::dxstImage:
            case TdxSurfaceType::dxstTexture:
                // An empty Images list starts successfully with no slots.
                if (Images.empty()) break;
                // Nothing has been made yet, so nothing needs releasing before returning false.
                if (image_index_ < 0 || image_index_ >= static_cast<int>(Images.size())) {
                    direct_x.Log_All("TDirectDrawFlexibleSurface.Start - no image " + std::to_string(image_index_));
                    return false;
                }
                create(Images[image_index_], SurfaceType, 0, nullptr);
                break;
            case TdxSurfaceType::dxstImageList:
                for (const auto& line : Images) create(line, TdxSurfaceType::dxstImage, 0, nullptr);
                break;
            case TdxSurfaceType::dxstTextureList:
                for (const auto& line : Images) create(line, TdxSurfaceType::dxstTexture, 0, nullptr);
                break;
            case TdxSurfaceType::dxstMipMaps:
                for (std::size_t i = 0; i < Images.size(); ++i) {
                    std::shared_ptr<platform::Pixel_Surface> previous;
                    // Each level after the first is linked to the previous level's surface, read
                    // back through GetBasicSurface(i - 1). Only the first level carries the level
                    // count: three lines give 3, 0, 0.
                    if (i > 0) previous = GetBasicSurface(static_cast<int>(i) - 1)->Shared_Surface();
                    create(Images[i], TdxSurfaceType::dxstMipMaps, i == 0 ? static_cast<int>(Images.size()) : 0,
                           previous);
                }
                break;
        }
    } catch (const Game_Error&) {
        // Whatever was made for this start goes with it.
        Release_Slots();
        return false;
    }
    active_ = true;
    return true;
}

void TWDirectDrawFlexibleSurface::Release_Slots() {
    // Destroyed newest first, the reverse of creation, so a mipmap level goes before the level it
    // links to.
    for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot) direct_x_->DestroySurface(*slot);
    slots_.clear();
}

void TWDirectDrawFlexibleSurface::Stop() {
    if (!active_) return;
    direct_x_->Log_All("TDirectDrawFlexibleSurface.Stop");
    active_ = false;
    Release_Slots();
}

TSurfaceContainer* TWDirectDrawFlexibleSurface::GetSurfaceEntry(int index) const {
    // Checks direct_x_ because an entry can be asked for before any Start.
    if (!direct_x_ || index < 0 || index >= EntryCount()) return nullptr;
    return direct_x_->GetSurfaceContainer(slots_[index]);
}

TWDirectDrawBasicSurface* TWDirectDrawFlexibleSurface::GetBasicSurface(int index) const {
    TSurfaceContainer* entry = GetSurfaceEntry(index);
    return entry ? entry->Surface.get() : nullptr;
}

// ---- TWDirect3DTexture

TWDirect3DTexture::~TWDirect3DTexture() { Stopped(); }

bool TWDirect3DTexture::Start(TWDirectX& direct_x) {
    direct_x_ = &direct_x;
    if (active_) return true;
    direct_x.Log_All("TDirect3dTexture.Start");
    if (OnSettingDimension) OnSettingDimension(*this, Width, Height, Bits);
    try {
        // Always a texture with automatic memory and no colour key; the index is kept for Stopped.
        surface_index_ = direct_x.CreateNewSurface(Image, Flags, false, 0, nullptr, TdxSurfaceType::dxstTexture,
                                                   SurfaceDimension, TdxMemoryType::dxmtAuto, 0, 0, Bits, Height,
                                                   Width);
    } catch (const Game_Error&) {
        // -1 lets SurfaceIndex show that no entry is held.
        surface_index_ = -1;
        return false;
    }
    active_ = true;
    return true;
}

void TWDirect3DTexture::Stopped() {
    // Only a started texture holds a slot: an inactive one must not let go
    // of an entry another component shares.
    if (!active_) return;
    active_ = false;
    direct_x_->DestroySurface(surface_index_);
    direct_x_->Log_All("TDirect3dTexture.Stopped");
}

platform::Pixel_Surface* TWDirect3DTexture::GetTextureSurface() const {
    // Looked up by the Image name on each call, not by surface_index_, so the result does not
    // depend on Active.
    return direct_x_ ? direct_x_->GetSurfaceInterface(Image) : nullptr;
}

}  // namespace vantorex
