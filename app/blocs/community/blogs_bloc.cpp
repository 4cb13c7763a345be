/*
 * Gathers pages of blog posts into one growing list. The list, its count and the current opening
 * number live in the object and outlast each request, so a load reads them again once its reply
 * arrives. A new opening number resets all three before the request goes out.
 */
#include "app/blocs/community/blogs_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

BlogsBloc::BlogsBloc(NetworkHelper& network) : Bloc(BlogsInitial{}), m_network(network) {
    on<LoadBlogs>([this](const LoadBlogs& event, Emit emit) { return load(event, emit); });
}

QCoro::Task<> BlogsBloc::load(LoadBlogs event, Emit emit) {
    if (event.opening != m_opening) {
        m_opening = event.opening;
        m_loadedCount = 0;
        m_blogs.clear();
    }
    // Stays true after a failed or empty first page, since the count grows only with posts
    // received.
    const bool first = m_loadedCount == 0;
    emit(BlogsLoading{first ? std::vector<BlogData>{} : m_blogs, first});
    const int opening = m_opening;
    try {
        nlohmann::ordered_json query{{"start", event.start.toStdString()}};
        std::vector<BlogData> page = co_await m_network.getBlogs(std::move(query));
        // Another load may have changed m_opening during the await; if opening 1 asked and 2 is
        // now current, appending would mix two lists.
        if (opening != m_opening) co_return;  // a page of an earlier opening
        if (page.empty()) {
            // With pages of 10, 10 and 0 posts the count is 20 here, so the end of the list is
            // reported, not an empty one.
            if (m_loadedCount == 0)
                emit(BlogsNoData{});
            else
                emit(AllBlogsDataLoaded{});
            co_return;
        }
        m_loadedCount += static_cast<int>(page.size());
        m_blogs.insert(m_blogs.end(), page.begin(), page.end());
        // Copied, not moved, because the next page is appended to m_blogs.
        emit(BlogsLoaded{m_blogs});
    } catch (...) {
        if (opening == m_opening) emit(BlogsError{platform::currentExceptionText()});
    }
}

}  // namespace app
