/*
 * Fetches a course on demand and keeps it, so later calls return before any request.
 */
#include "app/blocs/player/preview_course_loader.h"

#include "app/api/network_helper.h"

namespace app {

PreviewCourseLoader::PreviewCourseLoader(std::shared_ptr<NetworkHelper> network,
                                         std::optional<std::string> courseId)
    : m_network(std::move(network)), m_courseId(std::move(courseId)) {}

QCoro::Task<> PreviewCourseLoader::fetchIfNeeded(std::shared_ptr<PreviewCourseLoader> loader) {
    if (!loader || loader->m_course || loader->m_fetching || !loader->m_courseId) co_return;
    // Set before the wait so that an overlapping call returns at once; cleared after the catch, so
    // success and failure both pass here.
    loader->m_fetching = true;
    try {
        NetworkHelper::Params query{{"id", *loader->m_courseId}};
        loader->m_course = co_await loader->m_network->getFolderCourseById(std::move(query));
    } catch (const std::exception&) {
    }
    loader->m_fetching = false;
}

}  // namespace app
