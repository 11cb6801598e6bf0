/*
 * Supplies the default file access and the lookup, read and decode steps behind image loading.
 * LocateMediaFile tries candidate paths through Media_Files.Exists and the resource lookup,
 * leaving the winner in path. Read_Media then fetches the bytes from that file or resource, and
 * Decode_Image turns them into a bitmap or a tga image, chosen by extension. LoadImageFile chains
 * reading and decoding and reports each failure through image.Error.
 */
#include "engine/image_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/game_error.h"
#include "foundation/text.h"
#include "platform/bmp_reader.h"
#include "platform/jpeg_codec.h"

namespace vantorex {

namespace {

// Only backslashes change, and case stays as it is, so "Art\Sky.bmp" becomes "Art/Sky.bmp".
std::string Native_Path(const std::string& path) {
    std::string result = path;
    for (char& c : result)
        if (c == '\\') c = '/';
    return result;
}

// The folder part of a path, with its trailing separator.
std::string Folder_Of(const std::string& path) {
    // Either separator counts, so "a\b/c.bmp" gives "a\b/" and a bare name gives an empty string.
    const auto last = path.find_last_of("\\/");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

}  // namespace

Media_Files Plain_Media_Files() {
    Media_Files files;
    files.Exists = [](const std::string& path) {
        std::error_code error;
        // An empty path is refused first, and the error_code overload reports problems as false
        // instead of throwing.
        return !path.empty() && std::filesystem::is_regular_file(Native_Path(path), error);
    };
    files.Read = [](const std::string& path, std::vector<std::uint8_t>& bytes) {
        // One sized read: pictures and meshes are read whole.
        std::ifstream in(Native_Path(path), std::ios::binary | std::ios::ate);
        if (!in) return false;
        const std::streamoff size = in.tellg();
        if (size < 0) return false;
        bytes.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return !in.bad();
    };
    return files;
}

std::string GetFileExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    return Lower_Case(name.substr(dot + 1, 255));
}

bool LocateMediaFile(const std::string& executable_name, const std::string& name, const std::string& first_folder,
                     const std::string& second_folder, const std::string& resource_type, std::string& path,
                     bool& is_resource, const Media_Files& files) {
    is_resource = false;
    // Each candidate is stored in path before it is tested, which is why a miss leaves the last
    // one there.
    const auto exists = [&](const std::string& candidate) {
        path = candidate;
        return files.Exists(candidate);
    };
    if (exists(first_folder + name) || exists(second_folder + name)) return true;
    if (files.Resource && files.Resource(resource_type, Resource_Name_Of(name))) {
        path = name;
        is_resource = true;
        return true;
    }
    return exists(name) || exists(Folder_Of(executable_name) + "\\" + second_folder + name);
}

bool Read_Media(const Media_Files& files, const std::string& path, bool is_resource, std::string_view kind,
                std::vector<std::uint8_t>& bytes) {
    // A plain file needs a Read function, while a resource is copied out of whatever the resource
    // lookup returns.
    if (!is_resource) return files.Read && files.Read(path, bytes);
    const std::vector<std::uint8_t>* resource = files.Resource ? files.Resource(kind, Resource_Name_Of(path)) : nullptr;
    if (!resource) return false;
    bytes = *resource;
    return true;
}

bool Decode_Image(const std::string& extension, const std::vector<std::uint8_t>& bytes, Loaded_Image& image) {
    // The image is cleared first, so nothing from an earlier decode stays behind on failure.
    image = Loaded_Image{};
    try {
        if (extension == "bmp")
            image.Bitmap = platform::Read_Bmp(bytes);
        else if (extension == "jpg" || extension == "jpeg")
            image.Bitmap = platform::Read_Jpeg(bytes);
        else if (extension == "tga")
            image.Tga = Read_Tga(bytes);
        else {
            image.Error = "unsupported image type \"" + extension + "\"";
            return false;
        }
    } catch (const Game_Error& error) {
        image.Error = error.what();
        return false;
    }
    return true;
}

bool LoadImageFile(const std::string& path, bool from_resource, Loaded_Image& image, const Media_Files& files) {
    image = Loaded_Image{};
    std::vector<std::uint8_t> bytes;
    if (!Read_Media(files, path, from_resource, "IMAGE", bytes)) {
        image.Error = (from_resource ? "no resource named " : "cannot read ") + path;
        return false;
    }
    return Decode_Image(GetFileExtension(path), bytes, image);
}

}  // namespace vantorex
