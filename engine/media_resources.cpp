/*
 * Keeps resources built into the program in one process-wide map, guarded by a mutex and keyed by
 * the lower-cased kind and name, so that lookups ignore case. Adding, clearing and finding each
 * hold the lock. A find hands back a pointer into the map, which stays valid as later entries are
 * added but not past a clear.
 */
#include "engine/media_resources.h"

#include <map>
#include <mutex>
#include <utility>

#include "foundation/text.h"

namespace vantorex {

namespace {

struct Resource_Table {
    std::mutex lock;
    std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> entries;
};

Resource_Table& Table() {
    static Resource_Table table;
    return table;
}

// Lowers both parts, so ("WAVE", "Boom") and ("wave", "BOOM") give the same key.
std::pair<std::string, std::string> Key(std::string_view kind, std::string_view name) {
    return {Lower_Case(kind), Lower_Case(name)};
}

}  // namespace

void Add_Program_Resource(std::string_view kind, std::string_view name, std::vector<std::uint8_t> bytes) {
    Resource_Table& table = Table();
    const std::lock_guard guard(table.lock);
    // The subscript makes the entry when the key is new and otherwise replaces its bytes, so the
    // last addition wins.
    table.entries[Key(kind, name)] = std::move(bytes);
}

void Clear_Program_Resources() {
    Resource_Table& table = Table();
    const std::lock_guard guard(table.lock);
    table.entries.clear();
}

const std::vector<std::uint8_t>* Find_Program_Resource(std::string_view kind, std::string_view name) {
    Resource_Table& table = Table();
    const std::lock_guard guard(table.lock);
    const auto found = table.entries.find(Key(kind, name));
    // Entries are never moved by later additions (a map keeps its nodes).
    return found == table.entries.end() ? nullptr : &found->second;
}

std::string Resource_Name_Of(std::string_view file_name) {
    const auto dot = file_name.rfind('.');
    // Cuts at the last dot only: "ship.hull.x" gives "ship.hull", and a name with no dot comes
    // back whole.
    return std::string(dot == std::string_view::npos ? file_name : file_name.substr(0, dot));
}

}  // namespace vantorex
