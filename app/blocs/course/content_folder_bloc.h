#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/blocs/course/content_folder_event.h"
#include "app/blocs/course/content_folder_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// What a content folder machine keeps between events: the listing so far and its marks. Shared
// with the handlers in flight, which may outlive one event.
struct ContentFolderListingCore {
    explicit ContentFolderListingCore(NetworkHelper& network, bool withSubjectiveTests)
        : network(network), withSubjectiveTests(withSubjectiveTests) {}

    NetworkHelper& network;
    // Sub-folders mark attempted subjective tests besides watched videos.
    const bool withSubjectiveTests;
    ContentPages items;
    std::vector<std::string> completedIds;
    bool hasMore = true;
    // The course of the current listing, from its first query.
    std::string courseId;
    // Bumped by each new listing: a page answer of an earlier listing is dropped.
    unsigned listing = 0;
    // Bumped by each new listing, search and refresh: only the latest of them may show.
    unsigned shown = 0;
};

// One folder level of a course's content, page by page (20 items a page; a shorter page is the
// last), with a text search that leaves the listing as it was.
template <typename Kind>
class ContentFolderBloc : public platform::Bloc<typename Kind::Event, typename Kind::State> {
public:
    using Base = platform::Bloc<typename Kind::Event, typename Kind::State>;
    using Emit = typename Base::Emit;

    // `network` must outlive the machine.
    explicit ContentFolderBloc(NetworkHelper& network);

private:
    std::shared_ptr<ContentFolderListingCore> m_core;
};

struct FolderInitialContentKind {
    using Event = FolderInitialContentEvent;
    using State = FolderInitialContentState;
    using Initial = FolderInitialContentDefault;
    using Loading = FolderInitialContentLoading;
    using Loaded = FolderInitialContentLoaded;
    using NoData = FolderInitialContentNoData;
    using Error = FolderInitialContentError;
    using Load = LoadFolderInitialContent;
    using Search = FolderInitialContentSearch;
    using Refresh = RefreshFolderInitialContent;
};

struct SubFolderContentKind {
    using Event = SubFolderContentEvent;
    using State = SubFolderContentState;
    using Initial = FolderCoursesContentFoldersInitial;
    using Loading = SubFolderContentLoading;
    using Loaded = SubFolderContentLoaded;
    using NoData = SubFolderContentNoData;
    using Error = SubFolderContentError;
    using Load = LoadSubFolderContent;
    using Search = FolderContentSearch;
    using Refresh = RefreshSubFolderContent;
};

// The first level of a course: the children of its root folder.
class FolderInitialContentBloc : public ContentFolderBloc<FolderInitialContentKind> {
public:
    using ContentFolderBloc::ContentFolderBloc;
};

// Any deeper folder; also redraws its marks from what is stored.
class SubFolderContentBloc : public ContentFolderBloc<SubFolderContentKind> {
public:
    using ContentFolderBloc::ContentFolderBloc;
};

extern template class ContentFolderBloc<FolderInitialContentKind>;
extern template class ContentFolderBloc<SubFolderContentKind>;

}  // namespace app
