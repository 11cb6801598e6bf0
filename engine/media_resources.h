#pragma once
// Pictures, meshes and sounds built into the program rather than shipped as
// files, each known by its kind ("IMAGE", "XFILE", "WAVE") and by the file
// name it stands for, without the extension. The media search looks here
// after the content folders; a program that adds nothing simply finds none.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantorex {

// Adds (or replaces) a resource. Kind and name are matched without case.
void Add_Program_Resource(std::string_view kind, std::string_view name, std::vector<std::uint8_t> bytes);
void Clear_Program_Resources();

// The bytes of a resource, or null when the program holds none of that kind
// and name.
const std::vector<std::uint8_t>* Find_Program_Resource(std::string_view kind, std::string_view name);

// The resource name for a file name: the name without its extension.
std::string Resource_Name_Of(std::string_view file_name);

}  // namespace vantorex
