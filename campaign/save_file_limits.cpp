/*
 * Throws Game_Error for a file larger than its bound or for bytes left after a file's last value,
 * each message naming the kind of file.
 */
#include "campaign/save_file_limits.h"

#include <string>
#include <system_error>

#include "foundation/game_error.h"

namespace vantorex {

void Check_Save_File_Size(const std::filesystem::path& file, std::uintmax_t limit, std::string_view what) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A size that cannot be read passes here, and so does a size equal to the limit.
    if (error || size <= limit) return;
    throw Game_Error("the file \"" + file.string() + "\" is " + std::to_string(size) + " bytes, far more than any " +
                     std::string(what) + " the game writes (at most " + std::to_string(limit) +
                     " bytes), so it is not read");
}

void Check_Nothing_Follows(std::size_t bytes_left, std::string_view what) {
    if (bytes_left == 0) return;
    throw Game_Error(std::to_string(bytes_left) + " bytes follow the end of the " + std::string(what));
}

}  // namespace vantorex
