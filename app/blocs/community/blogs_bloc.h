#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/blog_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// One page of posts from offset `start`. `opening` counts the openings of the list: a new one
// starts a new list from its first page, and pages still arriving for an earlier one are dropped.
struct LoadBlogs {
    QString start;
    int opening = 0;
    bool operator==(const LoadBlogs&) const = default;
};

struct BlogsInitial {
    bool operator==(const BlogsInitial&) const = default;
};
struct BlogsLoading {
    std::vector<BlogData> blogs;
    bool isFirstFetch = false;
    bool operator==(const BlogsLoading&) const = default;
};
struct BlogsLoaded {
    std::vector<BlogData> blogs;
    bool operator==(const BlogsLoaded&) const = default;
};
struct AllBlogsDataLoaded {
    bool isAllLoaded = true;
    bool operator==(const AllBlogsDataLoaded&) const = default;
};
struct BlogsNoData {
    bool operator==(const BlogsNoData&) const = default;
};
struct BlogsError {
    QString message;
    bool operator==(const BlogsError&) const = default;
};

using BlogsState =
    std::variant<BlogsInitial, BlogsLoading, BlogsLoaded, AllBlogsDataLoaded, BlogsNoData, BlogsError>;

// The blog posts, page by page, gathered into one list per opening.
class BlogsBloc : public platform::Bloc<LoadBlogs, BlogsState> {
public:
    // `network` must outlive the state machine.
    explicit BlogsBloc(NetworkHelper& network);

    // The posts loaded so far in the current opening.
    int loadedCount() const { return m_loadedCount; }

private:
    QCoro::Task<> load(LoadBlogs event, Emit emit);

    NetworkHelper& m_network;
    int m_opening = -1;
    int m_loadedCount = 0;
    std::vector<BlogData> m_blogs;
};

}  // namespace app
