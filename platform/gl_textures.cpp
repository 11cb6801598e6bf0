/*
 * Keeps GL textures for CPU pixel surfaces, one per surface id, use and colour key, and renders
 * text lines into a shelf-packed atlas shared with a full-coverage block. Bind finds or creates an
 * entry, binds it through the shared Gl_State and uploads the whole surface on creation or resize,
 * otherwise only the stale part the draw needs; Upload converts pixels and, for Keyed_Copy,
 * classifies 16-pixel tiles that Cover turns into drawable rectangles and Copy blits through a
 * lazily made read framebuffer. Both caches stamp entries with their last frame and drop older
 * ones in Forget_Older_Than.
 */
#include "platform/gl_textures.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace vantorex::platform {

// Binding 0 through the shadow afterwards keeps it from holding a deleted name, which GL may hand
// out again; the shadow would then skip binding the new texture.
Gl_Texture_Cache::~Gl_Texture_Cache() {
    for (auto& [key, texture] : entries_) glDeleteTextures(1, &texture.Name);
    if (read_framebuffer_) glDeleteFramebuffers(1, &read_framebuffer_);
    state_.Bind_Texture(0);
}

namespace {

bool Keyed_Use(Texture_Use use) { return use == Texture_Use::Keyed || use == Texture_Use::Keyed_Copy; }
bool Bottom_Up(Texture_Use use) { return use == Texture_Use::Opaque_Copy || use == Texture_Use::Keyed_Copy; }

}  // namespace

Gl_Texture& Gl_Texture_Cache::Bind(const Pixel_Surface& surface, Texture_Use use, std::uint32_t key,
                                   long long frame, const TRect* needed) {
    // Only keyed uses tell keys apart, and only by RGB: keys 0x12FF00FF and 0xFFFF00FF share one
    // keyed entry, and an Opaque use with any key maps to rgb_key 0.
    const std::uint32_t rgb_key = Keyed_Use(use) ? (key & 0xFFFFFF) : 0;
    // A new entry starts as a default Gl_Texture with Name 0 and size 0x0, so resized is true for
    // it unless the surface itself is empty.
    auto [found, fresh] = entries_.try_emplace(Key{surface.Id(), static_cast<int>(use), rgb_key});
    Gl_Texture& texture = found->second;
    texture.Last_Used = frame;
    const bool resized = texture.Width != surface.Width() || texture.Height != surface.Height();
    if (fresh) {
        glGenTextures(1, &texture.Name);
        state_.Bind_Texture(texture.Name);
        // One mip level only, so the texture is complete without mipmaps; Sample then sends all
        // four parameters because the new entry's cached values are 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        Sample(texture, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    } else {
        state_.Bind_Texture(texture.Name);
        // Nothing changed since the last upload and nothing left stale: the bound copy is used as
        // is.
        if (texture.Version == surface.Version() && !resized && Rect_Is_Empty(texture.Stale)) return texture;
    }
    if (fresh || resized) {
        Upload(texture, surface, use, rgb_key, surface.Bounds(), true);
        texture.Width = surface.Width();
        texture.Height = surface.Height();
        texture.Stale = {0, 0, 0, 0};
    } else {
        // Changes since the version last seen join whatever earlier draws left unsent.
        texture.Stale = Joined_Rect(texture.Stale, surface.Changed_Since(texture.Version));
        // Only what the draw needs is sent: Stale {0,0,100,100} with needed {50,50,200,200} sends
        // {50,50,100,100} and Stale stays {0,0,100,100}.
        const TRect part = Intersect_Rect(texture.Stale, needed ? *needed : surface.Bounds());
        if (!Rect_Is_Empty(part)) {
            Upload(texture, surface, use, rgb_key, part, false);
            // What is left stays stale as a whole: the next draw that needs
            // any of it sends its part again.
            if (part == texture.Stale) texture.Stale = {0, 0, 0, 0};
        }
    }
    // The version advances even when part of Stale remains, because Stale now holds that
    // remainder.
    texture.Version = surface.Version();
    return texture;
}

void Gl_Texture_Cache::Upload(Gl_Texture& texture, const Pixel_Surface& surface, Texture_Use use,
                              std::uint32_t rgb_key, const TRect& rect, bool whole) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const bool bottom_up = Bottom_Up(use);
    // The pixels as GL reads them: 32-bit 0xAARRGGBB is B, G, R, A in memory.
    const std::uint32_t* pixels = surface.Row(rect.top) + rect.left;
    int row_length = surface.Width();
    // Other cases copy the rectangle into scratch_ with alpha forced to 0xFF, or to 0 for
    // key-coloured pixels of keyed uses; bottom-up uses take rows from the rectangle's bottom
    // first. With key 0xFF00FF, 0x00FF00FF stays 0x00FF00FF and 0x00123456 becomes 0xFF123456.
    if (use != Texture_Use::Texture || !surface.Format().Has_Alpha()) {
        const bool keyed = Keyed_Use(use);
        scratch_.resize(static_cast<std::size_t>(width) * height);
        for (int row = 0; row < height; ++row) {
            const std::uint32_t* from = surface.Row(bottom_up ? rect.bottom - 1 - row : rect.top + row) + rect.left;
            std::uint32_t* to = scratch_.data() + static_cast<std::size_t>(row) * width;
            for (int x = 0; x < width; ++x) {
                const std::uint32_t rgb = from[x] & 0xFFFFFF;
                const bool clear = keyed && rgb == rgb_key;
                to[x] = clear ? rgb : (rgb | 0xFF000000u);
            }
        }
        pixels = scratch_.data();
        row_length = width;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // 0 means rows are exactly width long (the scratch copy); otherwise the surface's stride in
    // pixels; it is reset to 0 after the upload so later uploads do not inherit it.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length == width ? 0 : row_length);
    // A whole upload reallocates the texture at the surface's size. A partial one flips y for
    // bottom-up copies: rect.bottom 30 in a 100-high surface puts the rows at y 70.
    if (whole)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surface.Width(), surface.Height(), 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, rect.left, bottom_up ? surface.Height() - rect.bottom : rect.top, width,
                        height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    ++uploads_;
    uploaded_texels_ += static_cast<long long>(width) * height;
    if (use != Texture_Use::Keyed_Copy) return;

    // The cover of the tiles the rectangle touches.
    constexpr int kTile = Gl_Texture::kTile;
    // Rounded up: a 40-pixel width with 16-pixel tiles gives 3 columns.
    const int columns = (surface.Width() + kTile - 1) / kTile, rows = (surface.Height() + kTile - 1) / kTile;
    // A whole upload resizes the tile table to the new size before every tile is recomputed below.
    if (whole) {
        texture.Tiles.assign(static_cast<std::size_t>(columns) * rows, Tile_Cover::Mixed);
        texture.Tile_Columns = columns;
    }
    // Each tile the rectangle touches is classified from all its pixels, read top-down from the
    // surface, with edge tiles cut to the surface size.
    for (int ty = rect.top / kTile; ty * kTile < rect.bottom; ++ty)
        for (int tx = rect.left / kTile; tx * kTile < rect.right; ++tx) {
            bool shown = false, hidden = false;
            const int x0 = tx * kTile, x1 = std::min(x0 + kTile, surface.Width());
            for (int y = ty * kTile; y < std::min((ty + 1) * kTile, surface.Height()); ++y) {
                const std::uint32_t* row = surface.Row(y);
                for (int x = x0; x < x1; ++x) {
                    const bool clear = (row[x] & 0xFFFFFF) == rgb_key;
                    hidden |= clear;
                    shown |= !clear;
                }
            }
            // Shown when no pixel has the key colour, Hidden when all do, Mixed otherwise.
            texture.Tiles[static_cast<std::size_t>(ty) * columns + tx] =
                hidden ? (shown ? Tile_Cover::Mixed : Tile_Cover::Hidden) : Tile_Cover::Shown;
        }
}

void Gl_Texture_Cache::Cover(const Gl_Texture& texture, const TRect& source, std::vector<Covered_Rect>& parts) {
    parts.clear();
    // The source is cut to the picture; entries without a tile table (never a whole Keyed_Copy
    // upload) give no parts.
    const TRect s = Intersect_Rect(source, {0, 0, texture.Width, texture.Height});
    if (Rect_Is_Empty(s) || texture.Tile_Columns == 0) return;
    constexpr int kTile = Gl_Texture::kTile;
    // Right is exclusive, hence s.right - 1: s.left 10 and s.right 40 span columns 0 to 2.
    const int first_column = s.left / kTile, last_column = (s.right - 1) / kTile;
    for (int ty = s.top / kTile; ty * kTile < s.bottom; ++ty) {
        const int top = std::max(ty * kTile, s.top), bottom = std::min((ty + 1) * kTile, s.bottom);
        const Tile_Cover* row = texture.Tiles.data() + static_cast<std::size_t>(ty) * texture.Tile_Columns;
        // Walks runs of equal cover along one tile row: Shown, Shown, Hidden gives one part over
        // the first two columns and none for the third.
        for (int tx = first_column; tx <= last_column;) {
            const Tile_Cover cover = row[tx];
            int end = tx + 1;
            while (end <= last_column && row[end] == cover) ++end;
            if (cover != Tile_Cover::Hidden) {
                const TRect part{std::max(tx * kTile, s.left), top, std::min(end * kTile, s.right), bottom};
                // A run under one of the same columns and cover makes it taller.
                auto above = std::find_if(parts.begin(), parts.end(), [&](const Covered_Rect& p) {
                    return p.Cover == cover && p.Rect.bottom == top && p.Rect.left == part.left &&
                           p.Rect.right == part.right;
                });
                if (above != parts.end())
                    above->Rect.bottom = bottom;
                else
                    parts.push_back({part, cover});
            }
            tx = end;
        }
    }
}

void Gl_Texture_Cache::Copy(const Gl_Texture& texture, const TRect& source, int x, int y, unsigned framebuffer,
                            int height) {
    // The read framebuffer is created on first use and kept until the cache is destroyed.
    if (!read_framebuffer_) glGenFramebuffers(1, &read_framebuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read_framebuffer_);
    // Re-attaching only when the texture differs saves a call per copy from the same picture;
    // Delete clears attached_ so a reused name is attached again.
    if (attached_ != texture.Name) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Name, 0);
        attached_ = texture.Name;
    }
    const int w = source.right - source.left, h = source.bottom - source.top;
    // Both run bottom-up: the rectangle's bottom row is the lowest.
    const int from_y = texture.Height - source.bottom, to_y = height - (y + h);
    glBlitFramebuffer(source.left, from_y, source.right, from_y + h, x, to_y, x + w, to_y + h, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Rebinds the caller's framebuffer for reading once the blit is done.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    ++copies_;
}

void Gl_Texture_Cache::Delete(Gl_Texture& texture) {
    // A name given again later must not find the old texture still attached.
    if (attached_ == texture.Name) attached_ = 0;
    // The shadow still names this texture if it was bound; callers that delete bind 0 through the
    // state first.
    glDeleteTextures(1, &texture.Name);
}

// Makes Bind's tests without uploading, binding or touching Last_Used; a missing entry or a size
// change is never current.
bool Gl_Texture_Cache::Is_Current(const Pixel_Surface& surface, Texture_Use use, std::uint32_t key,
                                  const TRect* needed) const {
    const std::uint32_t rgb_key = Keyed_Use(use) ? (key & 0xFFFFFF) : 0;
    const auto found = entries_.find(Key{surface.Id(), static_cast<int>(use), rgb_key});
    if (found == entries_.end()) return false;
    const Gl_Texture& texture = found->second;
    if (texture.Width != surface.Width() || texture.Height != surface.Height()) return false;
    TRect stale = texture.Stale;
    if (texture.Version != surface.Version()) stale = Joined_Rect(stale, surface.Changed_Since(texture.Version));
    return Rect_Is_Empty(Intersect_Rect(stale, needed ? *needed : surface.Bounds()));
}

// The texture must be bound; only parameters that differ from the values cached on it are sent.
void Gl_Texture_Cache::Sample(Gl_Texture& texture, int min_filter, int mag_filter, int wrap_u, int wrap_v) {
    if (texture.Min_Filter != min_filter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    if (texture.Mag_Filter != mag_filter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_filter);
    if (texture.Wrap_U != wrap_u) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap_u);
    if (texture.Wrap_V != wrap_v) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap_v);
    texture.Min_Filter = min_filter;
    texture.Mag_Filter = mag_filter;
    texture.Wrap_U = wrap_u;
    texture.Wrap_V = wrap_v;
}

void Gl_Texture_Cache::Forget_Older_Than(long long frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With frame 10, entries last used in frame 9 or earlier are dropped.
        if (it->second.Last_Used < frame) {
            state_.Bind_Texture(0);
            Delete(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- Text lines

namespace {

// Full coverage for fills in the atlas's top-left corner (with a texel of
// space round what is sampled, so no line's texel is ever read for it).
constexpr int kFull_Block = 3;
// Empty texels between lines.
constexpr int kGap = 1;

}  // namespace

// Lines in the atlas share its name, so only lines with textures of their own are deleted here,
// and the atlas once after.
Gl_Text_Cache::~Gl_Text_Cache() {
    for (auto& [key, line] : lines_)
        if (line.Name && line.Name != atlas_) glDeleteTextures(1, &line.Name);
    if (atlas_) glDeleteTextures(1, &atlas_);
    state_.Bind_Texture(0);
}

// Does nothing once the atlas exists; otherwise fills it with white of zero alpha and a corner
// block of full coverage.
void Gl_Text_Cache::Make_Atlas() {
    if (atlas_) return;
    glGenTextures(1, &atlas_);
    state_.Bind_Texture(atlas_);
    // White, with the coverage as alpha: what the colour of a quad is
    // multiplied by.
    std::vector<std::uint32_t> empty(static_cast<std::size_t>(kAtlas_Size) * kAtlas_Size, 0x00FFFFFFu);
    for (int y = 0; y < kFull_Block; ++y)
        for (int x = 0; x < kFull_Block; ++x) empty[static_cast<std::size_t>(y) * kAtlas_Size + x] = 0xFFFFFFFFu;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlas_Size, kAtlas_Size, 0, GL_BGRA, GL_UNSIGNED_BYTE, empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The first shelf starts to the right of the block, at x 4, and is at least as tall as the
    // block.
    shelf_x_ = kFull_Block + kGap, shelf_y_ = 0, shelf_height_ = kFull_Block;
}

unsigned Gl_Text_Cache::Full_Coverage(float& uv) {
    Make_Atlas();
    // kFull_Block / 2 is integer 1, so uv is 1.5 / 512, the centre of texel (1, 1), the block's
    // middle.
    uv = (kFull_Block / 2 + 0.5f) / kAtlas_Size;  // the middle texel's centre
    return atlas_;
}

// If the width does not fit on the current shelf, a new one starts below its tallest line plus the
// gap; false means the height does not fit below, and the shelf may already have moved down.
bool Gl_Text_Cache::Place(int width, int height, int& x, int& y) {
    if (shelf_x_ + width > kAtlas_Size) {
        shelf_y_ += shelf_height_ + kGap;
        shelf_x_ = 0, shelf_height_ = 0;
    }
    if (shelf_y_ + height > kAtlas_Size) return false;
    x = shelf_x_, y = shelf_y_;
    shelf_x_ += width + kGap;
    shelf_height_ = std::max(shelf_height_, height);
    return true;
}

const Gl_Text_Line& Gl_Text_Cache::Get(const Font& font, std::string_view text, long long frame,
                                       const std::function<void()>& before_clearing) {
    // Keyed by font id and a copy of the text; an existing line is returned as stored and never
    // rendered again.
    auto [found, fresh] = lines_.try_emplace({font.Id(), std::string(text)});
    Gl_Text_Line& line = found->second;
    line.Last_Used = frame;
    if (!fresh) return line;
    // The glyphs' extent around the pen's path.
    struct Placed {
        const Glyph* glyph;
        int x;
    };
    std::vector<Placed> placed;
    int pen = 0, left = 0, right = 0, top = 0, bottom = 0;
    bool any = false;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph& glyph = font.Glyph_For(Next_Character(text, i));
        // Glyphs with no pixels only move the pen.
        if (glyph.Width > 0 && glyph.Height > 0) {
            const int x = pen + glyph.Left;
            // The first visible glyph sets the extent; a glyph with Left -1 at pen 0 makes left
            // -1, so Left can be negative.
            if (!any) left = x, right = x + glyph.Width, top = glyph.Top, bottom = glyph.Top + glyph.Height;
            left = std::min(left, x);
            right = std::max(right, x + glyph.Width);
            top = std::min(top, glyph.Top);
            bottom = std::max(bottom, glyph.Top + glyph.Height);
            placed.push_back({&glyph, x});
            any = true;
        }
        pen += glyph.Advance;
    }
    // With nothing visible the entry stays with Name 0, so later calls for it return at once.
    if (!any) return line;
    line.Left = left;
    line.Top = top;
    line.Width = right - left;
    line.Height = bottom - top;
    coverage_.assign(static_cast<std::size_t>(line.Width) * line.Height, 0);
    for (const Placed& p : placed) {
        for (int gy = 0; gy < p.glyph->Height; ++gy) {
            std::uint8_t* row = coverage_.data() + static_cast<std::size_t>(p.glyph->Top - top + gy) * line.Width;
            const std::uint8_t* source = p.glyph->Coverage.data() + static_cast<std::size_t>(gy) * p.glyph->Width;
            for (int gx = 0; gx < p.glyph->Width; ++gx) {
                // Overlapping glyphs cover as if drawn one over the other.
                std::uint8_t& c = row[p.x - left + gx];
                // Each coverage is treated as an opacity and the two are layered: 128 over 128
                // gives 255 - (127 * 127 + 127) / 255 = 192.
                c = static_cast<std::uint8_t>(255 - ((255 - c) * (255 - source[gx]) + 127) / 255);
            }
        }
    }
    // The 8-bit coverage rows are tightly packed, which the own-texture path below needs; the
    // atlas path switches back to 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (line.Width <= kAtlas_Size && line.Height <= kAtlas_Size) {
        Make_Atlas();
        int x = 0, y = 0;
        if (!Place(line.Width, line.Height, x, y)) {
            // Full: what waits to be drawn from it goes first, then every
            // other line starts again.
            if (before_clearing) before_clearing();
            for (auto it = lines_.begin(); it != lines_.end();)
                it = it != found && it->second.Name == atlas_ ? lines_.erase(it) : std::next(it);
            // Starts the shelves again as Make_Atlas does; old texels stay until new lines are
            // written over them.
            shelf_x_ = kFull_Block + kGap, shelf_y_ = 0, shelf_height_ = kFull_Block;
            ++clears_;
            Place(line.Width, line.Height, x, y);
        }
        texels_.resize(coverage_.size());
        // White with the coverage in alpha: coverage 200 becomes 0xC8FFFFFF.
        for (std::size_t i = 0; i < coverage_.size(); ++i) texels_[i] = 0x00FFFFFFu | std::uint32_t{coverage_[i]} << 24;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        state_.Bind_Texture(atlas_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, line.Width, line.Height, GL_BGRA, GL_UNSIGNED_BYTE, texels_.data());
        line.Name = atlas_;
        const auto at = [](int texel) { return static_cast<float>(texel) / kAtlas_Size; };
        // Coordinates at texel edges: x 4 and width 100 give U0 4/512 and U1 104/512.
        line.U0 = at(x), line.V0 = at(y), line.U1 = at(x + line.Width), line.V1 = at(y + line.Height);
        return line;
    }
    // Too big for the atlas: an alpha-only texture of its own, with the default UVs 0 to 1.
    glGenTextures(1, &line.Name);
    state_.Bind_Texture(line.Name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, line.Width, line.Height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, coverage_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return line;
}

void Gl_Text_Cache::Forget_Older_Than(long long frame) {
    for (auto it = lines_.begin(); it != lines_.end();) {
        // Binding 0 first keeps the shadow from naming a texture deleted just below.
        if (it->second.Last_Used < frame) {
            state_.Bind_Texture(0);
            // A line in the atlas leaves its place there until the atlas
            // starts again.
            if (it->second.Name && it->second.Name != atlas_) glDeleteTextures(1, &it->second.Name);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vantorex::platform
