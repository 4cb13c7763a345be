#include "app/blocs/player/preview_course_loader.h"

#include "app/api/network_helper.h"

namespace app {

PreviewCourseLoader::PreviewCourseLoader(NetworkHelper& network, std::optional<std::string> courseId)
    : m_network(network), m_courseId(std::move(courseId)) {}

QCoro::Task<> PreviewCourseLoader::fetchIfNeeded() {
    if (m_course || m_fetching || !m_courseId) co_return;
    m_fetching = true;
    try {
        NetworkHelper::Params query{{"id", *m_courseId}};
        m_course = co_await m_network.getFolderCourseById(std::move(query));
    } catch (const std::exception&) {
    }
    m_fetching = false;
}

}  // namespace app
