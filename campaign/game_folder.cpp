/*
 * Carries out the folder work behind saved games. It looks files up through the path resolver,
 * writes and copies game files behind a check, and swaps a finished staging folder into a target's
 * place with a ".old" sibling as a fallback. Make_Staging_Folder prepares "<name>.tmp", files
 * reach it through Write_Game_File or Copy_Game_Files, and Replace_Folder moves it in.
 * Recover_Folder sorts out the ".old", ".tmp" and ".damaged" siblings that a cut-short swap
 * leaves. Sibling names are built from the trimmed path, and renames are reported to the path
 * resolver.
 */
#include "campaign/game_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/atomic_file.h"
#include "foundation/game_error.h"
#include "foundation/path_resolver.h"
#include "foundation/value_stream.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

// Drops trailing slashes so sibling names land beside the folder, not inside it: "saves/slot1/"
// would give "saves/slot1/.old", while the trimmed "saves/slot1" gives "saves/slot1.old". A lone
// "/" is kept.
std::string Trimmed(const fs::path& folder) {
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Flushes the parent folder's entry list so the renames made in it reach the disk; a folder that
// cannot be opened is quietly skipped.
void Sync_Folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    Flush_To_Disk(fd);
    ::close(fd);
}

// Reports the path to the path resolver so later lookups do not rely on a listing taken before the
// change.
void Note_Changed(const fs::path& path) { Path_Resolver().Note_File_Created(path); }

}  // namespace

fs::path Find_Game_File(const fs::path& folder, std::string_view name) {
    // The folder's listing may have changed under a rename of a whole
    // folder, which the resolver does not see.
    Path_Resolver().Invalidate_Folder(fs::path(Trimmed(folder)));
    if (auto found = Path_Resolver().Resolve_File_In(fs::path(Trimmed(folder)), name)) return *found;
    return {};
}

void Write_Game_File(const TValue_Writer& writer, const fs::path& file, const Save_File_Check& check) {
    if (check && !check(file)) throw Game_Error("Unable to write " + file.string() + ": refused");
    writer.Save_To_File(file);
}

void Copy_Game_Files(const fs::path& from, const fs::path& to, const Save_File_Check& check) {
    std::error_code error;
    fs::create_directories(to, error);
    if (error) throw Game_Error("Unable to make folder " + to.string() + ": " + error.message());
    // A listing that cannot be opened leaves the loop with nothing to do; its error is raised
    // after the loop.
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = to / entry.path().filename();
        if (check && !check(target)) throw Game_Error("Unable to write " + target.string() + ": refused");
        // Opening at the end lets tellg give the size, so the whole file is read in one call; a
        // file that cannot be opened or fully read leaves the stream failed and raises below.
        std::ifstream in(entry.path(), std::ios::binary | std::ios::ate);
        std::string bytes;
        if (in) {
            bytes.resize(static_cast<std::size_t>(in.tellg()));
            in.seekg(0);
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        if (!in) throw Game_Error("Unable to read " + entry.path().string());
        std::string why;
        // Files copied before a failure stay in `to`; nothing already written is undone.
        if (!Write_File_Atomically(target, bytes, &why)) throw Game_Error("Unable to write " + target.string() + ": " + why);
    }
    if (error) throw Game_Error("Unable to list " + from.string() + ": " + error.message());
}

fs::path Staging_Folder_Of(const fs::path& folder) { return fs::path(Trimmed(folder) + ".tmp"); }
fs::path Old_Folder_Of(const fs::path& folder) { return fs::path(Trimmed(folder) + ".old"); }

void Replace_Folder(const fs::path& staging, const fs::path& target_folder) {
    const fs::path target(Trimmed(target_folder));
    const fs::path old = Old_Folder_Of(target);
    std::error_code error;
    // Clears a ".old" left by an earlier run so the target can take that name; its error is not
    // checked, because the rename below sets `error` afresh.
    fs::remove_all(old, error);
    const bool had_target = fs::exists(target);
    if (had_target) {
        fs::rename(target, old, error);
        if (error) throw Game_Error("Unable to move " + target.string() + " aside: " + error.message());
    }
    fs::rename(staging, target, error);
    if (error) {
        std::error_code ignored;
        // Puts the old target back so the name still holds a whole folder; a failure of this undo
        // is ignored and only the first error is raised.
        if (had_target) fs::rename(old, target, ignored);
        throw Game_Error("Unable to move " + staging.string() + " into place: " + error.message());
    }
    Sync_Folder(target.parent_path());
    // Removal errors are ignored; a leftover ".old" is cleared by the next Replace_Folder, or by
    // Recover_Folder once the target reads whole.
    fs::remove_all(old, error);
    Note_Changed(target);
    Note_Changed(old);
    Note_Changed(staging);
}

fs::path Damaged_Folder_Of(const fs::path& folder) { return fs::path(Trimmed(folder) + ".damaged"); }

std::string Recover_Folder(const fs::path& target_folder, const Folder_Check& is_whole) {
    const fs::path target(Trimmed(target_folder));
    const fs::path old = Old_Folder_Of(target);
    // A candidate is whole only if it is a directory and, when a check is given, passes it; a
    // plain file or an absent path never is.
    const auto whole = [&](const fs::path& folder) {
        std::error_code error;
        if (!fs::is_directory(folder, error)) return false;
        return !is_whole || is_whole(folder);
    };
    std::string note;
    std::error_code error;
    if (fs::exists(old, error)) {
        // symlink_status counts even a dangling link as present, so the old copy is renamed back
        // only onto a name that is truly free.
        if (!fs::exists(fs::symlink_status(target, error))) {
            fs::rename(old, target, error);
        } else if (whole(target)) {
            fs::remove_all(old, error);
        } else if (whole(old)) {
            // What stands in the folder's place is no game (a folder left
            // empty, a file copied over it): the whole copy goes back, and
            // what stood there is kept aside rather than lost.
            const fs::path aside = Damaged_Folder_Of(target);
            fs::remove_all(aside, error);
            fs::rename(target, aside, error);
            // The old copy comes back only if the target was moved aside, so nothing is renamed
            // over a folder still standing there.
            if (!error) fs::rename(old, target, error);
            Note_Changed(aside);
        } else {
            note = "Neither " + target.string() + " nor " + old.string() +
                   " holds a whole game; both are left as they are.";
        }
    }
    // The staging folder goes whichever case ran above.
    fs::remove_all(Staging_Folder_Of(target), error);
    Note_Changed(target);
    Note_Changed(old);
    return note;
}

fs::path Make_Staging_Folder(const fs::path& target) {
    const fs::path staging = Staging_Folder_Of(target);
    std::error_code error;
    // Removing first empties any ".tmp" left by an earlier run; only a failure to create is
    // raised, since that call's error replaces the removal's.
    fs::remove_all(staging, error);
    fs::create_directories(staging, error);
    if (error) throw Game_Error("Unable to make folder " + staging.string() + ": " + error.message());
    Note_Changed(staging);
    return staging;
}

}  // namespace vantorex
