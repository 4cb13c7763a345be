/*
 * Remembers subscribed topics in an ordered set, in memory for the life of the object, and logs
 * each accepted request. Both calls check the name first, so a refused one changes nothing.
 */
#include "platform/cloud/local_push_messaging.h"

#include "platform/cloud/database_error.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace platform {
namespace {
Q_LOGGING_CATEGORY(pushLog, "velmora.push")

void check(const QString& topic) {
    if (!LocalPushMessaging::isValidTopic(topic))
        throw DatabaseError(QStringLiteral("invalid-topic"),
                            QStringLiteral("Invalid topic name \"%1\"").arg(topic));
}
}  // namespace

bool LocalPushMessaging::isValidTopic(const QString& topic) {
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9\\-_.~%]{1,900}$"));
    return rule.match(topic).hasMatch();
}

// As a coroutine it hands the error for a bad name to whoever awaits the task.
QCoro::Task<> LocalPushMessaging::subscribeToTopic(QString topic) {
    check(topic);
    m_topics.insert(topic);
    qCInfo(pushLog).noquote() << "subscribed to topic" << topic;
    co_return;
}

QCoro::Task<> LocalPushMessaging::unsubscribeFromTopic(QString topic) {
    check(topic);
    // Erasing a topic that was not subscribed does nothing, yet the request is still logged.
    m_topics.erase(topic);
    qCInfo(pushLog).noquote() << "unsubscribed from topic" << topic;
    co_return;
}

QStringList LocalPushMessaging::topics() const { return QStringList(m_topics.begin(), m_topics.end()); }

}  // namespace platform
