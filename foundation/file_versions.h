#pragma once
// The versions a saved file can be in. Every file carries its version near
// its head; the stream that writes or reads the file carries it too, so a
// record asks its own stream which version it is in (`io.Since`), never a
// setting shared by every file.

#include <string>
#include <string_view>
#include <vector>

namespace vantorex {

// The versions files have been written in, oldest first. A writer writes
// the newest; a reader takes any of them.
class TFile_Versions {
public:
    // At least one name.
    explicit TFile_Versions(std::vector<std::string> names);

    const std::string& Newest() const { return names_.back(); }
    int Newest_Place() const { return static_cast<int>(names_.size()) - 1; }
    // The place of a version in the list, oldest 0; -1 for one not in it.
    int Place_Of(std::string_view name) const;
    const std::string& Name(int place) const { return names_[static_cast<std::size_t>(place)]; }

private:
    std::vector<std::string> names_;
};

// The game's own versions: "1.00" alone. A field added to a saved record
// comes with a new version at the end of this list.
const TFile_Versions& Game_File_Versions();

// A stream's version: the newest of its list until a file's version is read.
class TFile_Version {
public:
    TFile_Version() : versions_(&Game_File_Versions()), place_(versions_->Newest_Place()) {}

    // Another list (for a record tried under a version the game does not
    // have); the stream is in its newest.
    void Use(const TFile_Versions& versions) {
        versions_ = &versions;
        place_ = versions.Newest_Place();
    }
    const TFile_Versions& Versions() const { return *versions_; }
    const std::string& Name() const { return versions_->Name(place_); }
    // Raises Game_Error ("Unknown file version") for a name not in the list,
    // and keeps the version it had.
    void Set(std::string_view name);
    // Whether the stream's file has what was added in `version`: false for
    // a version the list does not have.
    bool Since(std::string_view version) const {
        const int place = versions_->Place_Of(version);
        return place >= 0 && place <= place_;
    }

private:
    const TFile_Versions* versions_;
    int place_;
};

}  // namespace vantorex
