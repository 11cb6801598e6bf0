// The DirectX component's surface factory and surface list.

#include <algorithm>
#include <cstdio>

#include "engine/bitmap_copy.h"
#include "engine/direct_x.h"
#include "foundation/game_error.h"

namespace vantorex {

namespace {

// Formats with any of these flags are never picked as textures by ChooseTextureFormat, whatever
// their depth or alpha.
constexpr std::uint32_t kNever_Texture = platform::kFormat_Luminance | platform::kFormat_Bump_Luminance |
                                         platform::kFormat_Bump_DuDv;

// Returns the smallest power of two at or above value, stopping at 1 << 30 so the shift cannot
// overflow: 100 gives 128, 64 stays 64, and 0 or a negative value gives 1.
int Power_Of_Two_Not_Below(int value) {
    int result = 1;
    while (result < value && result < (1 << 30)) result <<= 1;
    return result;
}

// Gives the format for a surface that is not a texture. Only 8, 16 and 24 bits have their own
// entries; any other count, including the 0 left when no exact depth was asked for, gets X8R8G8B8.
platform::Pixel_Format Plain_Format(int bits) {
    using namespace platform;
    switch (bits) {
        case 8: return {kFormat_Palette_Indexed_8 | kFormat_RGB, 0, 8, 0, 0, 0, 0};
        case 16: return {kFormat_RGB, 0, 16, 0x7C00, 0x03E0, 0x001F, 0};
        case 24: return {kFormat_RGB, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0};
        default: return Format_X8R8G8B8();
    }
}

}  // namespace

// Returns the index of the first listed format that fits, or -1 when none fits or the list was
// never enumerated. A palettized request accepts only 8-bit palette-indexed formats; any other
// request needs the exact bit count and the same presence of alpha.
int TWDirectX::ChooseTextureFormat(bool palettized, bool alpha, int bits) const {
    if (!texture_formats_) return -1;
    const auto& formats = *texture_formats_;
    for (int i = 0; i < static_cast<int>(formats.size()); ++i) {
        const platform::Pixel_Format& f = formats[i];
        if (f.Flags & kNever_Texture) continue;
        if (palettized) {
            if ((f.Flags & platform::kFormat_Palette_Indexed_8) && f.Bits == 8) return i;
            continue;
        }
        // Non-palettized requests pass over formats below 16 bits, FourCC formats and formats
        // whose alpha mask is 0xF000.
        if (f.Bits < 16 || (f.Flags & platform::kFormat_Four_CC) || f.Alpha_Mask == 0xF000) continue;
        if (f.Has_Alpha() != alpha || f.Bits != bits) continue;
        return i;
    }
    return -1;
}

// Replaces the cached list on each call, so ChooseTextureFormat and GetTextureFormat see the
// formats of the last device asked for; without a display the list is empty rather than absent.
void TWDirectX::EnumTextureFormats(int device) {
    texture_formats_ = display_ ? display_->Texture_Formats(device) : std::vector<platform::Pixel_Format>{};
}

platform::Pixel_Format TWDirectX::GetTextureFormat(int index) const {
    // An index out of range, such as the -1 from ChooseTextureFormat, yields a default-constructed
    // format.
    if (!texture_formats_ || index < 0 || index >= static_cast<int>(texture_formats_->size())) return {};
    return (*texture_formats_)[index];
}

// Builds the message as "TDirectX.CreateNewSurface <name> (WxHxB) <step>" with the result, logs it
// unless logging is off, keeps it as the last error and then throws, so no caller goes on past a
// call to it.
void TWDirectX::Raise_Surface_Error(const std::string& name, int width, int height, int bits, const std::string& step,
                                    const std::string& result) {
    char size[64];
    std::snprintf(size, sizeof size, " (%dx%dx%d) ", width, height, bits);
    const std::string text = FormatDXError(kDX_Kind_DirectDraw, "TDirectX.CreateNewSurface " + name + size + step, result);
    // A picture that cannot be made leaves its user without it; the display
    // itself goes on.
    if (LogType != TdxLogging::dxlogNone) WriteLog(text);
    last_error_ = text;
    throw Game_Error(text);
}

int TWDirectX::CreateNewSurface(const std::string& name, Td3dTextr flags, bool ignore_duplicates, int mipmap_count,
                                std::shared_ptr<platform::Pixel_Surface> previous_level, TdxSurfaceType kind,
                                TddSurfaceDimension dimension, TdxMemoryType /*memory*/, int /*stage*/,
                                TColor color_key, int bits, int height, int width) {
    Log_All("TDirectX.CreateNewSurface: " + name);
    if (!surfaces_) Raise_Surface_Error(name, width, height, bits, "No surface list", "the display is not started");
    // Unless duplicates are ignored, a name already in the list only gains a user and returns its
    // old index. Nothing is loaded, and the size, kind and flags passed are not applied.
    if (!ignore_duplicates) {
        const int existing = IndexOfSurface(name);
        if (existing >= 0) {
            ++surfaces_->Get(existing)->Users;
            return existing;
        }
    }

    // Empty kinds load no file, so their image stays empty and reports 0 for width, height and
    // bits.
    const bool empty_kind = kind == TdxSurfaceType::dxstEmptyImage || kind == TdxSurfaceType::dxstEmptyTexture;
    Loaded_Image image;
    if (!empty_kind) {
        std::string path;
        bool is_resource = false;
        if (!LocateMediaFile(ExecutableName, name, AltImagePath, PathImages, "IMAGE", path, is_resource, Files))
            Raise_Surface_Error(name, 0, 0, 0, "File not found", "no file " + path);
        if (!LoadImageFile(path, is_resource, image, Files))
            Raise_Surface_Error(name, 0, 0, 0, "File not found", image.Error);
    }

    // The size comes from the file unless the dimension mode says otherwise. sdExact replaces only
    // the values given as non-zero, and bits is taken only in that mode.
    int w = image.Width();
    int h = image.Height();
    int b = 0;
    const int primary_width = primary_.Active() ? primary_.Width() : 0;
    const int primary_height = primary_.Active() ? primary_.Height() : 0;
    switch (dimension) {
        case TddSurfaceDimension::sdFromScreen: w = primary_width, h = primary_height; break;
        case TddSurfaceDimension::sdExact:
            if (width != 0) w = width;
            if (height != 0) h = height;
            if (bits != 0) b = bits;
            break;
        case TddSurfaceDimension::sdFromWindow: w = Width(), h = Height(); break;
        case TddSurfaceDimension::sdFromFile: break;
    }
    // Any size still 0 falls back to the primary surface's size, which is itself 0 when the
    // primary is not active.
    if (w == 0) w = primary_width;
    if (h == 0) h = primary_height;

    const bool texture = kind == TdxSurfaceType::dxstEmptyTexture || kind == TdxSurfaceType::dxstTexture ||
                         kind == TdxSurfaceType::dxstMipMaps;
    platform::Pixel_Format format = Plain_Format(b);
    bool has_alpha = false;
    if (texture) {
        const auto device = GetD3DDevice();
        // For example, a 100x60 texture on a power-of-two device becomes 128x64, and square-only
        // then makes it 128x128.
        if (device && device->Caps.Texture_Power_Of_Two) w = Power_Of_Two_Not_Below(w), h = Power_Of_Two_Not_Below(h);
        if (device && device->Caps.Texture_Square_Only) w = h = std::max(w, h);
        bool alpha = (flags & d3dCREATEWITHALPHA) || (image.Tga && image.Tga->HasAlpha);
        // A tga image's own depth stands for the bitmap's.
        const int source_bits = image.Bits() != 0 ? image.Bits() : b;
        // Depths of 1 to 8 bits ask for a palettized texture; 0, the unknown depth, does not.
        bool palettized = source_bits != 0 && source_bits <= 8;
        int wanted = source_bits;
        if (flags & d3d16BITSPERPIXEL) wanted = 16;
        // The 32-bit flag is checked last, so it wins when both depth flags are set.
        if (flags & d3d32BITSPERPIXEL) wanted = 32;
        // Transparent colours need an alpha channel, and they keep a palette only on devices that
        // can store alpha in it.
        if (flags & (d3dTRANSPARENTWHITE | d3dTRANSPARENTBLACK)) {
            alpha = true;
            palettized = palettized && device && device->Caps.Texture_Alpha_In_Palette;
        }
        EnumTextureFormats(device ? device->Device : -1);
        // Formats are tried in this order: the wanted depth (palettized if so chosen), then 16
        // bits, then 32 bits. Each try needs the same alpha, and the fallbacks take no palette.
        int index = ChooseTextureFormat(palettized, alpha, wanted);
        if (index < 0) index = ChooseTextureFormat(false, alpha, 16);
        // Devices that keep every texture at 32 bits offer nothing else.
        if (index < 0) index = ChooseTextureFormat(false, alpha, 32);
        if (index < 0) Raise_Surface_Error(name, w, h, b, "Looking for texture", "");
        format = GetTextureFormat(index);
        // For textures, the chosen format decides the depth and HasAlpha, overriding any exact
        // bits asked for.
        b = format.Bits;
        has_alpha = format.Has_Alpha();
    }

    std::shared_ptr<platform::Pixel_Surface> surface;
    // A chain level gets half the previous level's size in each direction, never below 1, and that
    // level's format: 64x1 gives 32x1, and 1x1 stays 1x1. The size and format worked out above do
    // not apply to it.
    if (previous_level) {
        // The next level of a chain: half the previous level's size.
        surface = std::make_shared<platform::Pixel_Surface>(std::max(1, previous_level->Width() / 2),
                                                            std::max(1, previous_level->Height() / 2),
                                                            previous_level->Format());
    } else {
        if (!display_) Raise_Surface_Error(name, w, h, b, "No DirectDraw", "");
        auto made = display_->Create_Surface(w, h, format);
        // The platform's error text serves as both the step and the result of the message.
        if (!made.Surface) Raise_Surface_Error(name, w, h, b, made.Error, made.Error);
        surface = std::move(made.Surface);
    }

    auto entry = std::make_unique<TSurfaceContainer>();
    // The container is started on the new surface before the picture is copied, since both copy
    // functions write through the container.
    entry->Surface->Start(this, surface);
    if (!empty_kind) {
        // A tga picture reaches a plain surface too, not only a texture.
        bool copied = false;
        // A bitmap goes through CopyBitmapToSurface with the texture flag and the creation flags,
        // and a tga image goes through the RGBA copy; an image that is neither fails here.
        if (image.Bitmap)
            copied = CopyBitmapToSurface(texture, *entry->Surface, flags, *image.Bitmap);
        else if (image.Tga)
            copied = CopyRGBABufferToSurface(*entry->Surface, *image.Tga);
        if (!copied) Raise_Surface_Error(name, w, h, b, "CopyBitmapToSurface", "");
    }
    // An empty image starts filled with the colour key's pixel value, and every kind except
    // mipmaps also gets the key as its transparent colour.
    if (kind == TdxSurfaceType::dxstEmptyImage) entry->Surface->FillSurface(entry->Surface->ColorToPixel(color_key));
    if (kind != TdxSurfaceType::dxstMipMaps) entry->Surface->SetColorKey(color_key);
    entry->Name = name;
    entry->HasAlpha = has_alpha ? 1 : 0;
    // Only a surface the display made is owned by its entry. A chain level is marked as not owned
    // and holds its previous level through PreviousLevel.
    entry->OwnsSurface = previous_level ? 0 : 1;
    entry->PreviousLevel = std::move(previous_level);
    (void)mipmap_count;  // levels are made one by one, each from the one before
    const int index = surfaces_->Add(std::move(entry));
    Log_All("TDirectX.CreateNewSurface: " + name + ", Result:" + std::to_string(index));
    return index;
}

// Each call drops one user, and the entry leaves the list with its surface stopped only when no
// user is left. Every CreateNewSurface call, reused names included, therefore needs its own
// DestroySurface. A missing list or an unknown index does nothing.
void TWDirectX::DestroySurface(int index) {
    if (!surfaces_) return;
    TSurfaceContainer* entry = surfaces_->Get(index);
    if (!entry) return;
    Log_All("TDirectX.DestroySurface: " + std::to_string(index));
    if (--entry->Users > 0) return;  // another component still draws with it
    auto taken = surfaces_->Take(index);
    taken->Surface->Stopped();
    if (taken->OwnsSurface) Log_All("TDirectX.DestroySurface STOPPED: " + std::to_string(index));
}

TSurfaceContainer* TWDirectX::GetSurfaceContainer(int index) const {
    return surfaces_ ? surfaces_->Get(index) : nullptr;
}

// Without a surface list, every lookup reports -1 or null. The name lookups go through
// IndexOfSurface, so an unknown name reaches Get as -1.
int TWDirectX::IndexOfSurface(const std::string& name) const { return surfaces_ ? surfaces_->Index_Of(name) : -1; }

TSurfaceContainer* TWDirectX::FindSurfaceContainer(const std::string& name) const {
    return GetSurfaceContainer(IndexOfSurface(name));
}

platform::Pixel_Surface* TWDirectX::GetSurfaceInterface(int index) const {
    const TSurfaceContainer* entry = GetSurfaceContainer(index);
    return entry ? entry->Surface->Surface() : nullptr;
}

platform::Pixel_Surface* TWDirectX::GetSurfaceInterface(const std::string& name) const {
    return GetSurfaceInterface(IndexOfSurface(name));
}

}  // namespace vantorex
