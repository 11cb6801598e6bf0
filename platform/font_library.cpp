/*
 * Loads TrueType files through FreeType and turns them into measured, cached fonts that draw onto
 * CPU surfaces. Font_Library keeps each file's bytes with its lower-cased face name and style,
 * resolves a request through face, substitute and first-registered fallbacks, and caches one Font
 * per distinct request. Each Font opens its own FreeType face over the shared bytes, measures
 * ascent and descent once and renders glyphs on demand into its own map. Measuring and drawing
 * both decode text with Next_Character, so they walk the same characters. Any change to
 * registrations or substitutes empties the font cache and destroys the fonts handed out before.
 */
#include "platform/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>


namespace vantorex::platform {

namespace {

// Starts at 1; the atomic post-increment gives each Font a distinct id even when fonts are made on
// several threads.
std::atomic<std::uint64_t> next_font_id{1};

// Windows-1252's characters for the bytes 0x80 to 0x9F.
constexpr char32_t kCp1252_High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Bytes 0x80 to 0x9F come from the table, e.g. 0x85 reads entry 5; every other byte is returned as
// the code point of the same number.
char32_t Single_Byte(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kCp1252_High[byte - 0x80];
    return byte;
}

std::string Lower(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

// Reads text[position] unchecked, so position must be below text.size(). Lead bytes 0xC2 to 0xDF,
// 0xE0 to 0xEF and 0xF0 to 0xF4 start two-, three- and four-byte sequences, and 0xC0 and 0xC1 are
// left out because they could only start overlong forms.
char32_t Next_Character(std::string_view text, std::size_t& position) {
    const auto byte = static_cast<unsigned char>(text[position]);
    int length = 0;
    char32_t value = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
        length = 2;
        value = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        length = 3;
        value = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        length = 4;
        value = byte & 0x07;
    }
    // The sequence must fit in the text. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
    // 0xE9, é, and position moves by 2; a lone E9 followed by ASCII fails the continuation check
    // and falls back to 0xE9 as well.
    if (length > 0 && position + length <= text.size()) {
        bool valid = true;
        for (int i = 1; i < length && valid; ++i) {
            const auto next = static_cast<unsigned char>(text[position + i]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong three-byte forms and surrogates are not characters.
        if (valid && !(length == 3 && value < 0x800) && !(value >= 0xD800 && value <= 0xDFFF) && value <= 0x10FFFF) {
            position += length;
            return value;
        }
    }
    // Only the lead byte is consumed on failure, so the next byte is decoded afresh as its own
    // character.
    ++position;
    return Single_Byte(byte);
}

// One font file's bytes, shared by every size made from it.
class Font_Face {
public:
    // Keeps the bytes because a FreeType memory face reads from the caller's buffer while it is
    // open; each Font holds the shared pointer, so the bytes outlive their registration.
    Font_Face(FT_Library library, std::vector<unsigned char> data, bool bold, bool italic)
        : library_(library), data_(std::move(data)), bold_(bold), italic_(italic) {}
    FT_Library Library() const { return library_; }
    const std::vector<unsigned char>& Data() const { return data_; }
    bool Bold() const { return bold_; }
    bool Italic() const { return italic_; }

private:
    FT_Library library_;
    std::vector<unsigned char> data_;
    bool bold_, italic_;
};

struct Font_Library::Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

// ---- Font

namespace {

FT_Face Open_Face(const Font_Face& file) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(file.Library(), file.Data().data(), static_cast<FT_Long>(file.Data().size()), 0, &face) != 0)
        return nullptr;
    return face;
}

}  // namespace

Font::Font(std::shared_ptr<Font_Face> face, const Font_Request& request)
    : face_(std::move(face)), request_(request), id_(next_font_id++) {
    // Each Font opens its own FT_Face because the pixel size is set on the face. If opening fails,
    // the font stays empty: zero metrics and glyphs with no bitmap or advance.
    FT_Face handle = Open_Face(*face_);
    if (!handle) return;
    handle_ = handle;
    // Sizes of zero or below become 1; a width of 0 tells FreeType to use the height.
    const int size = std::max(request_.Pixel_Size, 1);
    FT_Set_Pixel_Sizes(handle, 0, static_cast<FT_UInt>(size));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(handle, FT_SFNT_OS2));
    // A face that reports no units per em counts as 2048, so the divisions below never divide by
    // zero.
    const long units = handle->units_per_EM > 0 ? handle->units_per_EM : 2048;
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
        // The cell the old text layer measured: Windows ascent + descent,
        // each scaled to the size and rounded.
        ascent_ = static_cast<int>((long(os2->usWinAscent) * size + units / 2) / units);
        // With usWinAscent 1923, 2048 units and size 16: (1923 × 16 + 1024) / 2048 = 15.
        descent_ = static_cast<int>((long(os2->usWinDescent) * size + units / 2) / units);
    } else {
        // The size metrics are 26.6 fixed point; adding 63 before the shift rounds up, and the
        // descender, negative below the baseline, is negated.
        ascent_ = static_cast<int>((handle->size->metrics.ascender + 63) >> 6);
        descent_ = static_cast<int>((-handle->size->metrics.descender + 63) >> 6);
    }
}

Font::~Font() {
    if (handle_) FT_Done_Face(handle_);
}

// Every character is cached on first request, including one that failed to load, so failures are
// not retried; the returned reference stays valid because std::map does not move its nodes.
const Glyph& Font::Glyph_For(char32_t character) const {
    const auto found = glyphs_.find(character);
    if (found != glyphs_.end()) return found->second;
    Glyph glyph;
    if (FT_Face face = handle_) {
        if (FT_Load_Char(face, character, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) == 0) {
            FT_GlyphSlot slot = face->glyph;
            // A style the file lacks is made from its outlines.
            if (request_.Bold && !face_->Bold()) FT_GlyphSlot_Embolden(slot);
            if (request_.Italic && !face_->Italic()) FT_GlyphSlot_Oblique(slot);
            // The 26.6 advance is rounded to the nearest pixel: 610 + 32 = 642, and 642 >> 6 = 10.
            glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_Bitmap& bitmap = slot->bitmap;
                glyph.Width = static_cast<int>(bitmap.width);
                glyph.Height = static_cast<int>(bitmap.rows);
                glyph.Left = slot->bitmap_left;
                // bitmap_top counts up from the baseline, so subtracting it from the ascent
                // measures down from the cell top: ascent 15 and bitmap_top 11 give Top 4.
                glyph.Top = ascent_ - slot->bitmap_top;
                glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) * glyph.Height);
                for (int y = 0; y < glyph.Height; ++y) {
                    // Rows are copied one at a time because the bitmap's pitch can differ from its
                    // width, while Coverage packs exactly Width bytes per row.
                    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                    std::copy_n(row, glyph.Width, glyph.Coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.Width);
                }
            }
        }
    }
    return glyphs_.emplace(character, std::move(glyph)).first->second;
}

int Font::Text_Width(std::string_view text) const {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) width += Glyph_For(Next_Character(text, i)).Advance;
    return width;
}

void Font::Draw(Pixel_Surface& surface, int x, int y, std::string_view text, std::uint32_t rgb) const {
    const int sr = (rgb >> 16) & 255, sg = (rgb >> 8) & 255, sb = rgb & 255;
    int pen = x;
    TRect drawn{0, 0, 0, 0};
    for (std::size_t i = 0; i < text.size();) {
        const Glyph& glyph = Glyph_For(Next_Character(text, i));
        if (glyph.Width > 0 && glyph.Height > 0) {
            const TRect box{pen + glyph.Left, y + glyph.Top, pen + glyph.Left + glyph.Width, y + glyph.Top + glyph.Height};
            drawn = Joined_Rect(drawn, box);
        }
        for (int gy = 0; gy < glyph.Height; ++gy) {
            const int dy = y + glyph.Top + gy;
            // Clipping is done for each row and each pixel, so text partly off the surface still
            // draws its visible part.
            if (dy < 0 || dy >= surface.Height()) continue;
            std::uint32_t* row = surface.Row(dy);
            const std::uint8_t* coverage = glyph.Coverage.data() + static_cast<std::size_t>(gy) * glyph.Width;
            for (int gx = 0; gx < glyph.Width; ++gx) {
                const int dx = pen + glyph.Left + gx;
                const int c = coverage[gx];
                if (c == 0 || dx < 0 || dx >= surface.Width()) continue;
                const std::uint32_t d = row[dx];
                const int dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
                // A rounded coverage blend: with c = 128, source 255 and destination 0, (32640 +
                // 127) / 255 gives 128, and c = 255 gives the source exactly.
                const int r = (sr * c + dr * (255 - c) + 127) / 255;
                const int g = (sg * c + dg * (255 - c) + 127) / 255;
                const int b = (sb * c + db * (255 - c) + 127) / 255;
                row[dx] = (d & 0xFF000000u) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
            }
        }
        // The pen moves for every character, so spaces advance it without widening the changed
        // area.
        pen += glyph.Advance;
    }
    surface.Mark_Changed(drawn);
}

// ---- Library

Font_Library::Font_Library() : library_(std::make_unique<Library>()) {}
Font_Library::~Font_Library() = default;

bool Font_Library::Add_Font_File(const std::string& path, const std::string& face, bool bold, bool italic,
                                 std::string& error) {
    if (!library_->handle) {
        error = "The font engine could not be started";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open " + path;
        return false;
    }
    // The whole file is read into memory because faces are opened from memory, not from the path.
    std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto file = std::make_shared<Font_Face>(library_->handle, std::move(data), bold, italic);
    // The probe face only proves that FreeType can open the bytes; it is closed at once.
    FT_Face probe = Open_Face(*file);
    if (!probe) {
        error = "Not a font file: " + path;
        return false;
    }
    FT_Done_Face(probe);
    // An earlier registration of the same path is dropped first, so adding the file again replaces
    // it.
    Remove_Font_File(path);
    registrations_.push_back({path, Lower(face), bold, italic, std::move(file)});
    fonts_.clear();  // a new file may serve requests differently
    return true;
}

bool Font_Library::Remove_Font_File(const std::string& path) {
    const auto count = std::erase_if(registrations_, [&](const Registration& r) { return r.Path == path; });
    // Clearing the cache destroys every Font that Get returned, so those pointers must not be used
    // after registrations or substitutes change.
    if (count > 0) fonts_.clear();
    return count > 0;
}

bool Font_Library::Has_Face(const std::string& face) const {
    const std::string lower = Lower(face);
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const Registration& r) { return r.Face == lower; });
}

void Font_Library::Set_Substitute(const std::string& face, const std::string& substitute) {
    substitutes_[Lower(face)] = Lower(substitute);
    fonts_.clear();
}

// face must already be lower case. An exact style match wins at once; otherwise this returns the
// last regular file seen for the face, or null, so a bold-only file serves no italic request.
Font_Library::Registration* Font_Library::Find(const std::string& face, bool bold, bool italic) {
    Registration* regular = nullptr;
    for (auto& r : registrations_) {
        if (r.Face != face) continue;
        if (r.Bold == bold && r.Italic == italic) return &r;
        if (!r.Bold && !r.Italic) regular = &r;
    }
    return regular;
}

const Font* Font_Library::Get(const Font_Request& request) {
    // The cache key is the request as given, including the face's case, so "Arial" and "arial" get
    // separate Fonts from the same registration.
    const auto found = fonts_.find(request);
    if (found != fonts_.end()) return found->second.get();
    const std::string face = Lower(request.Face);
    Registration* chosen = Find(face, request.Bold, request.Italic);
    if (!chosen) {
        const auto substitute = substitutes_.find(face);
        // Only one substitution step is taken: a substitute's own substitute is not followed.
        if (substitute != substitutes_.end()) chosen = Find(substitute->second, request.Bold, request.Italic);
    }
    // The first registered face is tried under the same style rules, e.g. a bold request falls
    // back to that face's regular file, which is emboldened later.
    if (!chosen && !registrations_.empty()) chosen = Find(registrations_.front().Face, request.Bold, request.Italic);
    if (!chosen && !registrations_.empty()) chosen = &registrations_.front();
    if (!chosen) return nullptr;
    auto font = std::make_unique<Font>(chosen->Loaded, request);
    return fonts_.emplace(request, std::move(font)).first->second.get();
}

Font_Library& Game_Font_Library() {
    static Font_Library library;
    return library;
}

}  // namespace vantorex::platform
