#pragma once
// What the content checker finds in a campaign the game starts. The game's
// loaders read on past much that the checker calls wrong (a value that did
// not convert, a misspelt field, a missing portrait or music), so a player or
// an author would only find out by playing. Each campaign is checked the
// first time it starts in a run (a new game or a load) and the result kept
// while the game runs: every finding goes to the log, and the errors to the
// error-list window (in a non-interactive run to stderr, counted among the
// errors that end it with exit code 4). A clean campaign says nothing.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vantorex {

class TCampaign_Content_Check {
public:
    // Header of the error list; the campaign folder's name follows.
    static constexpr const char* kHeader = "Campaign Check Errors: ";

    explicit TCampaign_Content_Check(std::filesystem::path content_folder)
        : content_folder_(std::move(content_folder)) {}

    // The campaign folder's own name ("VeyraReach") as the game in play holds
    // it; checked and reported the first time only.
    void Campaign_Started(const std::string& campaign_folder);

private:
    std::filesystem::path content_folder_;
    std::set<std::string> checked_;
};

}  // namespace vantorex
