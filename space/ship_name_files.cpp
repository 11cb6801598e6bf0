/*
 * Reads a file's names into a cache keyed by path and reuses them until the file's write time or
 * size changes, then picks a name no ship in the object list carries, starting from a random line
 * and wrapping round.
 */
#include "space/ship_name_files.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "foundation/general_routines.h"
#include "foundation/text.h"
#include "space/space_object_list.h"

namespace vantorex {
namespace {

struct TNames_Entry {
    std::filesystem::file_time_type Written{};
    std::uintmax_t Size = 0;
    std::vector<std::string> Names;
};

std::vector<std::string> Read_Names(const std::string& path) {
    std::vector<std::string> names;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (const std::string_view name = Trim(line); !name.empty()) names.emplace_back(name);
    return names;
}

}  // namespace

const std::vector<std::string>& Ship_Names_In_File(const std::string& path) {
    static std::map<std::string, TNames_Entry> cache;
    static const std::vector<std::string> none;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    // A file whose time or size cannot be read gives the shared empty list and makes no cache
    // entry.
    if (error) return none;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return none;
    TNames_Entry& entry = cache[path];
    // An empty list is read again on every call, so a file of only blank lines is reread each
    // time.
    if (entry.Names.empty() || entry.Written != written || entry.Size != size) {
        entry.Names = Read_Names(path);
        entry.Written = written;
        entry.Size = size;
    }
    return entry.Names;
}

std::string Choose_Unique_Ship_Name(const std::vector<std::string>& names, const TSpace_Object_List& objects,
                                    Game_Random& random) {
    const int count = static_cast<int>(names.size());
    if (count == 0) return {};
    // Drawn is 0 to count - 1; with three names and drawn 2, the lines tried are 2, 0, then 1.
    const int drawn = Random_Range(random, 1, count) - 1;
    for (int step = 0; step < count; ++step) {
        const std::string& name = names[static_cast<std::size_t>((drawn + step) % count)];
        if (!objects.Ship_Name_In_Use(name)) return name;
    }
    return names[static_cast<std::size_t>(drawn)];
}

}  // namespace vantorex
