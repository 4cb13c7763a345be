#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace platform {

// Push messages by topic. Each call may fail (DatabaseError) for its one topic.
class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    virtual QCoro::Task<> subscribeToTopic(QString topic) = 0;
    virtual QCoro::Task<> unsubscribeFromTopic(QString topic) = 0;
};

}  // namespace platform
