#pragma once

#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "app/models/all_course_data.h"

namespace app {

class NetworkHelper;

// The course a free preview sells, fetched once while its countdown lives. A failed fetch clears
// the busy mark, so "Buy now" asks again.
class PreviewCourseLoader {
public:
    PreviewCourseLoader(std::shared_ptr<NetworkHelper> network, std::optional<std::string> courseId);

    // Fetches the course unless it is known, a fetch is running or there is no course id. The
    // task holds `loader` while it waits, so its owner may go meanwhile.
    static QCoro::Task<> fetchIfNeeded(std::shared_ptr<PreviewCourseLoader> loader);

    const std::optional<AllCourseData>& course() const { return m_course; }
    bool isFetchingCourse() const { return m_fetching; }

private:
    std::shared_ptr<NetworkHelper> m_network;
    std::optional<std::string> m_courseId;
    std::optional<AllCourseData> m_course;
    bool m_fetching = false;
};

}  // namespace app
