#pragma once
// The game's cache of 3D textures. Every texture a space object, the
// backdrop or the graphics loading needs is asked for by file name; the list
// loads each file once and hands out a slot number from 1. Each slot carries
// a group tag, so that all the textures of one kind (those of the current
// star system, say) are let go together on a map change.
//
// A texture is found again by its file name alone, spelt exactly as it was
// asked for: "A.bmp" and "a.bmp" are two textures (each file is still found
// on disk whatever its case), and the first transparency asked for a name is
// the one it keeps. A file that cannot be loaded occupies a slot with no
// surface (drawn untextured); asking again tries the file again in another
// slot, and the failure is logged only the first time in the whole run.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/surface_kinds.h"
#include "engine/texture_content.h"

namespace vantorex {

namespace platform {
class Pixel_Surface;
}
class TWDirectX;

// Lower-cased (ASCII) with "\" turned into "/": the form under which file
// names are compared.
std::string Normalise_Media_Name(std::string_view name);

// A texture made from an image file: its entry in the DirectX component's
// surface list and the pixels the device draws it from.
struct Texture_Handle {
    int Surface_Index = -1;
    platform::Pixel_Surface* Surface = nullptr;
};

// What the texture list needs of the display: make a texture from a file,
// and let one go.
class Texture_Uploader {
public:
    virtual ~Texture_Uploader() = default;
    // False, with error set, when the file cannot be found or read.
    virtual bool Load_Texture(const std::string& file_name, Td3dTextr flags, Texture_Handle& texture,
                              std::string& error) = 0;
    virtual void Release_Texture(const Texture_Handle& texture) = 0;
};

// Textures as entries of the DirectX component's surface list, each request
// an entry of its own (the list itself does the sharing).
class Direct_X_Texture_Uploader : public Texture_Uploader {
public:
    explicit Direct_X_Texture_Uploader(TWDirectX& direct_x) : direct_x_(direct_x) {}
    bool Load_Texture(const std::string& file_name, Td3dTextr flags, Texture_Handle& texture,
                      std::string& error) override;
    void Release_Texture(const Texture_Handle& texture) override;

private:
    TWDirectX& direct_x_;
};

class TTexture_List {
public:
    explicit TTexture_List(Texture_Uploader& uploader);
    ~TTexture_List();
    TTexture_List(const TTexture_List&) = delete;
    TTexture_List& operator=(const TTexture_List&) = delete;

    // The slot of the loaded texture of File_Name; when there is none, the
    // file is loaded into the highest free slot or a new one, with that
    // transparency (1: black is transparent; any other value: none). Group
    // tags are 1 and up; a hit keeps the slot's tag and its transparency.
    int Find_Or_Load_Texture(const std::string& File_Name, std::uint8_t Group, std::uint8_t Transparency);
    // The surface of a slot; none outside 1..Count, for a free slot, or for
    // a file that could not be loaded.
    platform::Pixel_Surface* Get_Slot_Texture(int Slot) const;
    // The slot's entry in the surface list; -1 where Get_Slot_Texture gives
    // none (the list counts from 0, so 0 would name a real surface).
    int Get_Slot_Surface_Index(int Slot) const;
    std::uint8_t Get_Slot_Group(int Slot) const;
    // The part of the area of the slot's picture that is not black
    // (Non_Black_Area), worked out once per area while the slot holds the
    // picture; the area itself (upright) for a slot without a picture.
    std::optional<Texture_Area> Get_Slot_Content(int Slot, const Texture_Area& Area) const;
    void Free_Slot(int Slot);
    void Free_Group(std::uint8_t Group);
    void Clear_All();

    // Slots in use or freed: slots are 1..Count.
    int Count() const { return static_cast<int>(slots_.size()) - 1; }

    // Where load failures are written; the game's log unless replaced.
    std::function<void(const std::string& line)> Log;

private:
    struct Slot_Entry {
        bool Used = false;
        std::uint8_t Group = 0;
        std::string Key;
        Td3dTextr Flags = 0;
        bool Loaded = false;
        Texture_Handle Texture;
        mutable Texture_Content Content;
    };
    const Slot_Entry* Used_Slot(int slot) const;

    Texture_Uploader& uploader_;
    std::vector<Slot_Entry> slots_;  // element 0 stays empty
    std::unordered_set<std::string> reported_;
};

}  // namespace vantorex
