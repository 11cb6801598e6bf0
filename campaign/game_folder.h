#pragma once
// The file work under a saved game: finding a file whatever its letter case,
// writing each file through the atomic writer, copying a game folder file by
// file, and putting a complete new folder in the place of an old one so that
// at every moment one whole folder is there to load.
//
// A folder is replaced in three renames: old -> "<name>.old", staging ->
// name, then the old one is removed. Recover_Folder, run before a folder is
// used, finishes or undoes a replacement that a crash cut short.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "campaign/save_ports.h"

namespace vantorex {

class TValue_Writer;

// The real path of a regular file named `name` in the folder, the letter
// case of the name disregarded; empty when there is none.
std::filesystem::path Find_Game_File(const std::filesystem::path& folder, std::string_view name);

// Writes the stream's bytes to the file atomically; raises Game_Error naming
// the file on failure (or when the check refuses it).
void Write_Game_File(const TValue_Writer& writer, const std::filesystem::path& file, const Save_File_Check& check);

// Copies every regular file of `from` into `to` (made when missing), each
// through the atomic writer. Subfolders and other entries are left alone.
// Raises Game_Error on the first failure.
void Copy_Game_Files(const std::filesystem::path& from, const std::filesystem::path& to, const Save_File_Check& check);

// The sibling folders used while a folder is replaced.
std::filesystem::path Staging_Folder_Of(const std::filesystem::path& folder);
std::filesystem::path Old_Folder_Of(const std::filesystem::path& folder);

// Makes `staging` the folder `target`; the old target, if any, is removed
// only once the new one is in place. Raises Game_Error; then the target is
// whole (old or new).
void Replace_Folder(const std::filesystem::path& staging, const std::filesystem::path& target);

// Whether a folder holds a whole game (a slot reads whole, say).
using Folder_Check = std::function<bool(const std::filesystem::path&)>;

// Where a folder that stood in the place of a whole old copy is kept aside.
std::filesystem::path Damaged_Folder_Of(const std::filesystem::path& folder);

// Puts right what an interrupted replacement left: a target missing while
// its old copy is there gets the old copy back; an old copy beside a whole
// target (a folder that passes `is_whole`, any folder when none is given)
// goes; a target that is not whole while the old copy is gets set aside as
// "<name>.damaged" and the old copy put back. When neither is whole both
// stay as they are, and the note returned says so (else it is empty). Any
// staging folder goes.
std::string Recover_Folder(const std::filesystem::path& target, const Folder_Check& is_whole = {});

// A fresh, empty staging folder for the target. Raises Game_Error.
std::filesystem::path Make_Staging_Folder(const std::filesystem::path& target);

}  // namespace vantorex
