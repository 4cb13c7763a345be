#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <qcoro/qcorotask.h>

namespace app {

class NetworkHelper;

// The live class of a stream, as a deep link's live screen takes it: "id",
// "folder_wise_course", "ytFlag" and "course_id", each as text. Fails when the class cannot be
// loaded.
QCoro::Task<QVariantMap> liveClassDetails(std::shared_ptr<NetworkHelper> network, QString streamId);

}  // namespace app
