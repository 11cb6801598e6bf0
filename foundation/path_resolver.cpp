/*
 * Maps a path to the entry that really exists on disk, matching each component exactly first and
 * then without regard to case. Every public method takes mutex_ and goes through Find or Find_In.
 * These make the path absolute and look it up in memo_; on a miss they Walk down from the longest
 * registered root, or from "/". Walk lists each folder once through Listing_Of and keeps that
 * listing in listings_. A miss is memoised as well, holding the deepest part that was found and
 * the rest of the path. Adding or clearing roots, invalidating, and noting a new file all clear
 * memo_, so later lookups see the change.
 */
#include "foundation/path_resolver.h"

#include <algorithm>
#include <system_error>

#include "foundation/text.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

// Parent of a normalised absolute folder path ("/a/b" -> "/a", "/a" -> "/").
std::string Parent_Of(const std::string& folder) {
    // Both "/a" (slash at index 0) and text with no slash at all give "/".
    const auto slash = folder.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return folder.substr(0, slash);
}

std::string Child_Of(const std::string& folder, std::string_view name) {
    std::string child = folder;
    // Adds a separator only when one is needed, so Child_Of("/", "a") is "/a", not "//a".
    if (child.empty() || child.back() != '/') child += '/';
    child += name;
    return child;
}

// Absolute, normalised, without a trailing "/" (except the root itself).
std::string Absolute_Key(std::string_view path) {
    std::string text = TPath_Resolver::Normalise_Path(path);
    // A relative or empty path is placed under the working folder, or under "/" when the working
    // folder cannot be read.
    if (text.empty() || text.front() != '/') {
        std::error_code error;
        const fs::path cwd = fs::current_path(error);
        text = TPath_Resolver::Normalise_Path(Child_Of(error ? std::string(1, '/') : cwd.string(), text));
    }
    // Dropping the trailing "/" makes "/a/b/" and "/a/b" the same key for both memo_ and roots_.
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::string TPath_Resolver::Normalise_Path(std::string_view path) {
    std::string result;
    result.reserve(path.size());
    std::size_t i = 0;
    const auto is_separator = [](char c) { return c == '/' || c == '\\'; };
    // A leading separator of either kind becomes "/"; for example "\\a\\.\\b\\" becomes "/a/b/". A
    // ".." is kept as a component here and is left for Walk to apply.
    if (!path.empty() && is_separator(path.front())) result += '/';
    while (i < path.size()) {
        while (i < path.size() && is_separator(path[i])) ++i;
        const std::size_t start = i;
        while (i < path.size() && !is_separator(path[i])) ++i;
        const std::string_view component = path.substr(start, i - start);
        // Runs of separators produce empty components; these are dropped along with ".".
        if (component.empty() || component == ".") continue;
        if (!result.empty() && result.back() != '/') result += '/';
        result += component;
    }
    // A folder path keeps its one trailing separator: callers append names.
    if (!path.empty() && is_separator(path.back()) && !result.empty() && result.back() != '/') result += '/';
    return result;
}

void TPath_Resolver::Add_Root(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    const std::string key = Absolute_Key(folder.string());
    // A duplicate root is ignored. The memo is cleared because a new root can change which root is
    // best for a path already cached.
    if (std::find(roots_.begin(), roots_.end(), key) == roots_.end()) roots_.push_back(key);
    memo_.clear();
}

void TPath_Resolver::Clear_Roots() {
    std::lock_guard lock(mutex_);
    roots_.clear();
    memo_.clear();
}

const TPath_Resolver::Listing& TPath_Resolver::Listing_Of(const std::string& folder) {
    // A folder is read only once until it is invalidated; listings_read_ counts the actual reads.
    if (const auto found = listings_.find(folder); found != listings_.end()) return found->second;
    ++listings_read_;
    Listing listing;
    std::vector<Entry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (!error) {
        listing.exists = true;
        // If an error occurs partway through, the loop stops; the entries read so far are kept and
        // the folder still counts as existing.
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error) break;
            Entry entry;
            entry.name = it->path().filename().string();
            std::error_code type_error;
            // An entry whose type cannot be read is neither a folder nor a file, and Walk treats
            // it as Kind::Other.
            entry.is_folder = it->is_directory(type_error);
            entry.is_file = !type_error && it->is_regular_file(type_error);
            if (type_error) entry.is_file = false;
            entries.push_back(std::move(entry));
        }
    }
    // Two names that differ only in case: the first in byte order wins, so
    // the choice does not depend on the order the file system lists them in.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (auto& entry : entries) {
        // emplace does not overwrite, so after sorting the first name takes each lower-case key:
        // "Data" wins over "data" because 'D' sorts before 'd'.
        listing.folded.emplace(Lower_Case(entry.name), entry.name);
        std::string name = entry.name;
        listing.exact.emplace(std::move(name), std::move(entry));
    }
    return listings_.emplace(folder, std::move(listing)).first->second;
}

TPath_Resolver::Found TPath_Resolver::Walk(std::string start, bool start_is_root, std::string_view rest) {
    Found found;
    std::string current = std::move(start);
    Kind kind = Kind::Folder;
    // Records the folder reached so far as path and the unresolved remainder of rest, starting at
    // from.
    const auto missing = [&](std::size_t from) {
        found.path = current;
        found.kind = Kind::Missing;
        found.rest = std::string(rest.substr(from));
        return found;
    };
    // The start itself must be a folder that can be listed.
    if (start_is_root && !Listing_Of(current).exists) return missing(0);
    std::size_t i = 0;
    while (i < rest.size()) {
        const std::size_t begin = i;
        const std::size_t slash = rest.find('/', i);
        const std::string_view name = rest.substr(i, slash == std::string_view::npos ? rest.size() - i : slash - i);
        i = slash == std::string_view::npos ? rest.size() : slash + 1;
        if (name.empty()) continue;
        // The previous name resolved to a file or another non-folder, so nothing below it can be
        // looked up.
        if (kind != Kind::Folder) return missing(begin);  // a file in the middle of a path
        if (name == "..") {
            // ".." is applied to the text without reading the disk; it stops at "/" and can climb
            // above the starting root.
            current = Parent_Of(current);
            continue;
        }
        const Listing& listing = Listing_Of(current);
        if (!listing.exists) return missing(begin);
        const Entry* entry = nullptr;
        if (const auto exact = listing.exact.find(std::string(name)); exact != listing.exact.end()) {
            entry = &exact->second;
        } else if (const auto folded = listing.folded.find(Lower_Case(name)); folded != listing.folded.end()) {
            // folded holds only names that are in exact, so at() finds the entry.
            entry = &listing.exact.at(folded->second);
        }
        if (!entry) return missing(begin);
        // The on-disk spelling replaces the spelling that was asked for.
        current = Child_Of(current, entry->name);
        kind = entry->is_folder ? Kind::Folder : entry->is_file ? Kind::File : Kind::Other;
    }
    found.path = current;
    found.kind = kind;
    return found;
}

std::string TPath_Resolver::Joined(const Found& found, std::string_view asked) {
    std::string text = found.path.string();
    // For a miss, the unresolved tail is added after the real-case prefix. If "/game/data" exists
    // and "/Game/DATA/new.txt" is asked for, the result is "/game/data/new.txt".
    if (!found.rest.empty()) text = Child_Of(text, found.rest);
    const bool folder_form = !asked.empty() && (asked.back() == '/' || asked.back() == '\\');
    if (folder_form && (text.empty() || text.back() != '/')) text += '/';
    return text;
}

void TPath_Resolver::Remember(const std::string& key, const Found& found) {
    // The game asks for a bounded set of paths; the cap only guards against
    // a caller that builds endless distinct names.
    if (memo_.size() >= 100000) memo_.clear();
    memo_.emplace(key, found);
}

TPath_Resolver::Found TPath_Resolver::Find(std::string_view path) {
    // An absolute path is remembered as asked too, so the next test of the
    // same text skips the normalising. (A relative one depends on the
    // working folder and is always made absolute first.)
    const bool absolute = !path.empty() && (path.front() == '/' || path.front() == '\\');
    if (absolute) {
        // The raw text is tried first, before any normalising.
        if (const auto memo = memo_.find(path); memo != memo_.end()) return memo->second;
    }
    const std::string key = Absolute_Key(path);
    if (const auto memo = memo_.find(key); memo != memo_.end()) {
        const Found found = memo->second;  // Remember may empty the memo
        if (absolute) Remember(std::string(path), found);
        return found;
    }
    // Start below the longest root that holds the path; else at "/".
    const std::string* best = nullptr;
    for (const auto& root : roots_) {
        // A root must end on a component boundary: "/game" holds "/game/data" but not "/gamedata",
        // while "/" holds every path.
        const bool holds = key == root || (key.size() > root.size() && key.compare(0, root.size(), root) == 0 &&
                                           (root == "/" || key[root.size()] == '/'));
        if (holds && (!best || root.size() > best->size())) best = &root;
    }
    Found found;
    if (best) {
        // Skips the root and its separator; min keeps substr within range when key equals root.
        // For root "/game" and key "/game/data", skip is 6 and the walk starts at "data".
        const std::size_t skip = std::min(key.size(), best->size() + (*best == "/" ? 0 : 1));
        found = Walk(*best, true, std::string_view(key).substr(skip));
    } else {
        found = Walk("/", true, std::string_view(key).substr(1));
    }
    Remember(key, found);
    // The result is also stored under the text as asked, so that the lookup at the top hits next
    // time.
    if (absolute && key != path) Remember(std::string(path), found);
    return found;
}

std::optional<fs::path> TPath_Resolver::Resolve(std::string_view path) {
    std::lock_guard lock(mutex_);
    Found found = Find(path);
    if (found.kind == Kind::Missing) return std::nullopt;
    return found.path;
}

TPath_Resolver::Found TPath_Resolver::Find_In(const fs::path& folder, std::string_view relative) {
    const std::string root = Absolute_Key(folder.string());
    const std::string rest = Normalise_Path(relative);
    // A separator byte between the folder key and the relative text keeps these entries apart from
    // Find's keys, which are joined with '/'.
    const std::string key = root + '\x01' + rest;
    if (const auto memo = memo_.find(key); memo != memo_.end()) return memo->second;
    std::string_view tail = rest;
    while (!tail.empty() && tail.front() == '/') tail.remove_prefix(1);
    const Found found = Walk(root, true, tail);
    Remember(key, found);
    return found;
}

std::optional<fs::path> TPath_Resolver::Resolve_In(const fs::path& folder, std::string_view relative) {
    std::lock_guard lock(mutex_);
    Found found = Find_In(folder, relative);
    if (found.kind == Kind::Missing) return std::nullopt;
    return found.path;
}

std::optional<fs::path> TPath_Resolver::Resolve_File_In(const fs::path& folder, std::string_view relative) {
    std::lock_guard lock(mutex_);
    Found found = Find_In(folder, relative);
    // Unlike Resolve_In, this accepts only a regular file, not a folder or another kind of entry.
    if (found.kind != Kind::File) return std::nullopt;
    return found.path;
}

bool TPath_Resolver::File_Exists(std::string_view path) {
    std::lock_guard lock(mutex_);
    return Find(path).kind == Kind::File;
}

bool TPath_Resolver::Folder_Exists(std::string_view path) {
    std::lock_guard lock(mutex_);
    return Find(path).kind == Kind::Folder;
}

std::string TPath_Resolver::Real_Or_Normalised(std::string_view path) {
    std::lock_guard lock(mutex_);
    return Joined(Find(path), path);
}

std::string TPath_Resolver::Real_Or_Normalised_In(const fs::path& folder, std::string_view relative) {
    std::lock_guard lock(mutex_);
    return Joined(Find_In(folder, relative), relative);
}

void TPath_Resolver::Invalidate() {
    std::lock_guard lock(mutex_);
    listings_.clear();
    memo_.clear();
}

void TPath_Resolver::Invalidate_Folder(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    // Only this folder is read again, but the whole memo is cleared, since any cached path through
    // the folder may now be stale.
    listings_.erase(Absolute_Key(folder.string()));
    memo_.clear();
}

void TPath_Resolver::Note_File_Created(const fs::path& file) {
    std::lock_guard lock(mutex_);
    // Every folder above may have gained an entry (folders made on the way).
    std::string folder = Absolute_Key(file.string());
    // Erasing every ancestor up to "/" covers folders that were created on the way to the file.
    listings_.erase(folder);  // it may be a folder made just now
    while (folder != "/") {
        folder = Parent_Of(folder);
        listings_.erase(folder);
    }
    memo_.clear();
}

TPath_Resolver& Path_Resolver() {
    // A function-local static is built on the first call, and that initialisation is thread-safe
    // in C++11 and later.
    static TPath_Resolver resolver;
    return resolver;
}

}  // namespace vantorex
