/*
 * Declares the states the two folder machines can be in, one variant for the first level and one
 * for sub-folders. Both Loaded states derive from a common listing, which lets one template fill
 * either. The alternatives are separate types even where they hold the same data, so a screen can
 * tell them apart by type, and each can be compared for equality.
 */
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "app/blocs/course/content_pages.h"

namespace app {

// What both machines' Loaded states carry. Equality counts `hasMore`, so the empty page that ends
// a listing is delivered even though the items did not change; `isSearchResult` takes no part.
struct ContentFolderListing {
    ContentPages items;
    std::vector<std::string> completedIds;
    // The number of entries in `items`: the whole listing so far, or the results of a search.
    std::size_t count = 0;
    // In a search result this still speaks of the listing behind it, not of further results.
    bool hasMore = true;
    bool isSearchResult = false;

    // States that share the same pages are matched by page pointer, so the items themselves need
    // no visit.
    bool operator==(const ContentFolderListing& other) const {
        return items == other.items && completedIds == other.completedIds && count == other.count &&
               hasMore == other.hasMore;
    }
};

// First in its variant, so a default-constructed state holds this one.
struct FolderInitialContentDefault {
    bool operator==(const FolderInitialContentDefault&) const = default;
};
struct FolderInitialContentLoading {
    bool operator==(const FolderInitialContentLoading&) const = default;
};
// Equality is inherited: the base operator takes a listing, so two of these compare by its rules.
struct FolderInitialContentLoaded : ContentFolderListing {};
struct FolderInitialContentNoData {
    bool operator==(const FolderInitialContentNoData&) const = default;
};
struct FolderInitialContentError {
    std::string message;
    bool operator==(const FolderInitialContentError&) const = default;
};

using FolderInitialContentState =
    std::variant<FolderInitialContentDefault, FolderInitialContentLoading, FolderInitialContentLoaded,
                 FolderInitialContentNoData, FolderInitialContentError>;

struct FolderCoursesContentFoldersInitial {
    bool operator==(const FolderCoursesContentFoldersInitial&) const = default;
};
struct SubFolderContentLoading {
    bool operator==(const SubFolderContentLoading&) const = default;
};
struct SubFolderContentLoaded : ContentFolderListing {};
struct SubFolderContentNoData {
    bool operator==(const SubFolderContentNoData&) const = default;
};
struct SubFolderContentError {
    std::string message;
    bool operator==(const SubFolderContentError&) const = default;
};

using SubFolderContentState =
    std::variant<FolderCoursesContentFoldersInitial, SubFolderContentLoading, SubFolderContentLoaded,
                 SubFolderContentNoData, SubFolderContentError>;

}  // namespace app
