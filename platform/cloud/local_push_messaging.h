#pragma once

#include "platform/cloud/push_messaging.h"

#include <QStringList>
#include <set>

namespace platform {

// This desktop platform has no push delivery: subscriptions are kept and logged, and nothing is
// ever received. Topic names follow the push service's rule (1 to 900 of "A-Za-z0-9-_.~%"); any
// other name is refused as the service would refuse it.
class LocalPushMessaging : public PushMessaging {
public:
    QCoro::Task<> subscribeToTopic(QString topic) override;
    QCoro::Task<> unsubscribeFromTopic(QString topic) override;

    QStringList topics() const;
    static bool isValidTopic(const QString& topic);

private:
    std::set<QString> m_topics;
};

}  // namespace platform
