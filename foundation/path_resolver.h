#pragma once
// Finds the real file behind a path as the game spells it. Data files and the
// game's own folder names write paths with "\" and in any letter case, while
// the file system is case-sensitive: each component is matched against the
// real directory listing, exact spelling first, else with ASCII case folded.
// Listings are cached; anything that changes a folder behind our back needs an
// Invalidate call (our own writers call Note_File_Created).

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantorex {

class TPath_Resolver {
public:
    // "\" becomes "/", runs of separators become one, "." components go.
    // A leading "/" is kept; a trailing separator is kept as one "/".
    static std::string Normalise_Path(std::string_view path);

    // A folder whose own spelling is trusted (the content and user roots).
    // A path below a root is matched from there on, so the folders above it
    // are never listed (and their changes never need an invalidation).
    void Add_Root(const std::filesystem::path& folder);
    void Clear_Roots();

    // The real path of an existing file or folder, or nothing. A relative
    // path is taken from the working folder.
    std::optional<std::filesystem::path> Resolve(std::string_view path);
    // The same for a game path below a folder whose spelling is exact.
    std::optional<std::filesystem::path> Resolve_In(const std::filesystem::path& folder, std::string_view relative);
    // The same, but only a regular file (or a link to one) counts.
    std::optional<std::filesystem::path> Resolve_File_In(const std::filesystem::path& folder,
                                                         std::string_view relative);

    // Existence tests of the game: a regular file (or a link to one), a folder.
    bool File_Exists(std::string_view path);
    bool Folder_Exists(std::string_view path);

    // The real path of a file when it exists, else the path normalised with
    // the part that exists in its real spelling: what a caller opens for
    // reading or creates. A path asked for with a trailing separator keeps it.
    std::string Real_Or_Normalised(std::string_view path);
    std::string Real_Or_Normalised_In(const std::filesystem::path& folder, std::string_view relative);

    // Forgets every listing.
    void Invalidate();
    // Forgets the listing of one folder (its real path).
    void Invalidate_Folder(const std::filesystem::path& folder);
    // A file or folder was created or removed at this real path: the listings
    // of the folders that hold it are read again on next use.
    void Note_File_Created(const std::filesystem::path& file);

    // Number of folder listings read from the disk so far (for tests).
    std::size_t Listings_Read() const { return listings_read_; }

private:
    struct Entry {
        std::string name;
        bool is_folder = false;
        bool is_file = false;
    };
    struct Listing {
        bool exists = false;
        std::unordered_map<std::string, Entry> exact;
        // Folded name -> the first real name (in sorted order) of that spelling.
        std::unordered_map<std::string, std::string> folded;
    };
    enum class Kind { Missing, File, Folder, Other };
    struct Found {
        // The real path; for a missing one, the deepest real folder on the way.
        std::filesystem::path path;
        Kind kind = Kind::Missing;
        // For a missing one, the components from the first not found on.
        std::string rest;
    };
    static std::string Joined(const Found& found, std::string_view asked);

    Found Find(std::string_view path);
    Found Find_In(const std::filesystem::path& folder, std::string_view relative);
    Found Walk(std::string start, bool start_is_root, std::string_view rest);
    void Remember(const std::string& key, const Found& found);
    const Listing& Listing_Of(const std::string& folder);

    mutable std::mutex mutex_;
    std::vector<std::string> roots_;  // normalised, no trailing "/"
    std::unordered_map<std::string, Listing> listings_;
    // Heterogeneous look-up: a warm test costs one hash of the text asked for.
    struct Text_Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Normalised absolute path (or the text exactly as asked) -> found.
    std::unordered_map<std::string, Found, Text_Hash, std::equal_to<>> memo_;
    std::size_t listings_read_ = 0;
};

// The resolver every file-exists test of the game goes through.
TPath_Resolver& Path_Resolver();

}  // namespace vantorex
