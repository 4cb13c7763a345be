/*
 * Looks up one live class by its stream id and flattens four of its fields into a text map. A
 * field the reply lacks becomes an empty string, so the four keys are present whenever the task
 * succeeds.
 */
#include "app/blocs/purchased_course/live_class_details.h"

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/models/course_live_data.h"
#include "app/models/json_read.h"

namespace app {
namespace {

QString detailText(const CourseLiveData::Value& value) {
    return value ? QString::fromStdString(json::textForm(*value)) : QString();
}

}  // namespace

// Both parameters are taken by value so that the coroutine frame owns them: the helper stays alive
// while the request is suspended. Nothing is caught here, so a failed request reaches the awaiting
// caller as its exception.
QCoro::Task<QVariantMap> liveClassDetails(std::shared_ptr<NetworkHelper> network, QString streamId) {
    nlohmann::ordered_json query{{"stream_id", streamId.toStdString()}};
    const CourseLiveData live = co_await network->getLiveVideoDetails(std::move(query));
    co_return QVariantMap{{u"id"_qs, detailText(live.id)},
                          {u"folder_wise_course"_qs, detailText(live.folderWiseCourse)},
                          {u"ytFlag"_qs, detailText(live.ytFlag)},
                          {u"course_id"_qs, detailText(live.courseId)}};
}

}  // namespace app
