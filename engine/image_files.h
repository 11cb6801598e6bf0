#pragma once
// Finding image and other media files in the content folders and decoding
// pictures by their extension: bmp and jpg into a bitmap, tga through the
// game's own reader.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media_resources.h"
#include "engine/tga_image.h"
#include "platform/bitmap_image.h"

namespace vantorex {

// How the game tests for and reads a file. Paths are written with "\" as the
// data files write them. The game installs its case-insensitive resolver;
// the plain default turns "\" into "/" and asks the file system as it is.
// Resources are looked up by kind and name, in the program's own by default.
struct Media_Files {
    std::function<bool(const std::string& path)> Exists;
    std::function<bool(const std::string& path, std::vector<std::uint8_t>& bytes)> Read;
    std::function<const std::vector<std::uint8_t>*(std::string_view kind, std::string_view name)> Resource =
        Find_Program_Resource;
};
Media_Files Plain_Media_Files();

// Reads what LocateMediaFile found: the file at path, or, for a resource,
// the resource of that kind named like path without its extension.
bool Read_Media(const Media_Files& files, const std::string& path, bool is_resource, std::string_view kind,
                std::vector<std::uint8_t>& bytes);

// Characters after the last "." (at most 255), lower-cased; empty without ".".
std::string GetFileExtension(std::string_view name);

// Looks for name in: first folder, second folder, the resources of
// resource_type named like name without its extension (path := name,
// is_resource := true), name as it is, and the executable's folder + "\" +
// second folder. On a miss path holds the last candidate.
bool LocateMediaFile(const std::string& executable_name, const std::string& name, const std::string& first_folder,
                     const std::string& second_folder, const std::string& resource_type, std::string& path,
                     bool& is_resource, const Media_Files& files = Plain_Media_Files());

// A decoded picture: a bitmap (bmp, jpg) or a tga image, or the reason why not.
struct Loaded_Image {
    std::optional<platform::Bitmap_Image> Bitmap;
    std::optional<TTgaImage> Tga;
    std::string Error;

    int Width() const { return Bitmap ? Bitmap->Width : Tga ? Tga->Width : 0; }
    int Height() const { return Bitmap ? Bitmap->Height : Tga ? Tga->Height : 0; }
    int Bits() const { return Bitmap ? Bitmap->Bits : Tga ? Tga->Bits : 0; }
};

// Decodes bytes by the extension (as GetFileExtension gives it). False with
// image.Error set for another extension or a file its reader refuses.
bool Decode_Image(const std::string& extension, const std::vector<std::uint8_t>& bytes, Loaded_Image& image);

// Reads and decodes the file at path, or the "IMAGE" resource named like it.
// False with image.Error set on any failure.
bool LoadImageFile(const std::string& path, bool from_resource, Loaded_Image& image,
                   const Media_Files& files = Plain_Media_Files());

}  // namespace vantorex
