#pragma once
// TrueType text. A font file is registered under the face name the game asks
// for ("Trebuchet MS" for trebuc.ttf); a font is one face at one pixel size
// and style, measured the way the game's old text layer measured: the cell
// height is the font's Windows ascent plus descent, a width is the sum of
// the hinted advances (no kerning).
//
// Text is bytes: a valid UTF-8 sequence is read as one character, any other
// byte as a Windows-1252 character, so the game's data files show their
// accented letters either way.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixel_surface.h"

struct FT_FaceRec_;

namespace vantorex::platform {

// One rendered glyph: 8-bit coverage, placed relative to the pen on the
// top of the cell.
struct Glyph {
    int Width = 0;
    int Height = 0;
    int Left = 0;  // from the pen position
    int Top = 0;   // from the top of the cell, downward
    int Advance = 0;
    std::vector<std::uint8_t> Coverage;  // Width × Height, row 0 at the top
};

struct Font_Request {
    std::string Face;
    int Pixel_Size = 16;
    bool Bold = false;
    bool Italic = false;
    friend auto operator<=>(const Font_Request&, const Font_Request&) = default;
};

class Font_Face;

class Font {
public:
    Font(std::shared_ptr<Font_Face> face, const Font_Request& request);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Unique for the life of the process: copies kept elsewhere (a glyph
    // atlas) are keyed by it.
    std::uint64_t Id() const { return id_; }
    const Font_Request& Request() const { return request_; }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Cell_Height() const { return ascent_ + descent_; }

    int Text_Width(std::string_view text) const;
    // The glyph of a character (rendered on first use).
    const Glyph& Glyph_For(char32_t character) const;

    // Blends the text onto the surface in the colour (0x00RRGGBB), the top
    // left of the first cell at (x, y); clipped to the surface.
    void Draw(Pixel_Surface& surface, int x, int y, std::string_view text, std::uint32_t rgb) const;

private:
    std::shared_ptr<Font_Face> face_;
    FT_FaceRec_* handle_ = nullptr;
    Font_Request request_;
    std::uint64_t id_;
    int ascent_ = 0;
    int descent_ = 0;
    mutable std::map<char32_t, Glyph> glyphs_;
};

// Decodes the next character of text at position (moved past it).
char32_t Next_Character(std::string_view text, std::size_t& position);

class Font_Library {
public:
    Font_Library();
    ~Font_Library();
    Font_Library(const Font_Library&) = delete;
    Font_Library& operator=(const Font_Library&) = delete;

    // Registers a font file under a face name, for the given style (a
    // regular file serves every style, bold and italic made from it when no
    // file of that style is registered). False with a reason when the file
    // cannot be read as a font.
    bool Add_Font_File(const std::string& path, const std::string& face, bool bold, bool italic, std::string& error);
    // Forgets every registration of the file; false when it had none.
    bool Remove_Font_File(const std::string& path);
    bool Has_Face(const std::string& face) const;
    // Another face's files stand in for a face that has none.
    void Set_Substitute(const std::string& face, const std::string& substitute);

    // The font for a request: the face's file of that style, else its
    // regular file with the style made, else a substitute, else the first
    // registered face. Null when nothing is registered.
    const Font* Get(const Font_Request& request);

private:
    struct Registration {
        std::string Path;
        std::string Face;  // lower case
        bool Bold = false;
        bool Italic = false;
        std::shared_ptr<Font_Face> Loaded;
    };
    Registration* Find(const std::string& face, bool bold, bool italic);

    struct Library;
    std::unique_ptr<Library> library_;
    std::vector<Registration> registrations_;
    std::map<std::string, std::string> substitutes_;
    std::map<Font_Request, std::unique_ptr<Font>> fonts_;
};

// The process's fonts: the game registers its two files here once and every
// canvas draws from them.
Font_Library& Game_Font_Library();

}  // namespace vantorex::platform
