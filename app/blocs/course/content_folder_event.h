#pragma once

#include <variant>

#include <nlohmann/json.hpp>

namespace app {

// Load and search events carry the query that goes to the server as it stands: "start",
// "course_id", "parent_id" ("-1" for the course's root), optional "type" and, to search, "search".
struct LoadFolderInitialContent {
    nlohmann::ordered_json query;
};
struct FolderInitialContentSearch {
    nlohmann::ordered_json query;
};
// Shows the listing again after a search.
struct RefreshFolderInitialContent {};

using FolderInitialContentEvent =
    std::variant<LoadFolderInitialContent, FolderInitialContentSearch, RefreshFolderInitialContent>;

struct LoadSubFolderContent {
    nlohmann::ordered_json query;
};
struct FolderContentSearch {
    nlohmann::ordered_json query;
};
struct RefreshSubFolderContent {};
// Redraws the marks from what is stored, after a screen opened above the folder closes.
struct ReloadCompletionStatus {};
// Parents are found by the screens; this event only reports that.
struct OnBackButtonContentFolderEvent {};

using SubFolderContentEvent = std::variant<LoadSubFolderContent, FolderContentSearch, RefreshSubFolderContent,
                                           ReloadCompletionStatus, OnBackButtonContentFolderEvent>;

}  // namespace app
