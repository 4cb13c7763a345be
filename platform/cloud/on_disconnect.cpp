/*
 * Registers writes for one location with the database, which holds them for later; nothing is
 * written here. The last argument tells an update of children (true) from a replacement of the
 * node (false).
 */
#include "platform/cloud/on_disconnect.h"

#include "platform/cloud/json_tree.h"
#include "platform/cloud/realtime_database.h"

namespace platform {

OnDisconnect::OnDisconnect(RealtimeDatabase* database, DatabasePath::Keys path)
    : m_database(database), m_path(std::move(path)) {}

void OnDisconnect::set(const nlohmann::ordered_json& value) {
    // Normalizing now makes an invalid key throw at registration.
    m_database->addOnDisconnect(m_path, JsonTree::normalize(JsonTree::fromOrdered(value)), false);
}

void OnDisconnect::update(const nlohmann::ordered_json& children) {
    if (!children.is_object())
        throw DatabaseError(QStringLiteral("invalid-data"),
                            QStringLiteral("An update needs an object of children"));
    // The children go on without being normalized, because that would drop a null child.
    m_database->addOnDisconnect(m_path, JsonTree::fromOrdered(children), true);
}

// A removal is a replacement by null.
void OnDisconnect::remove() { m_database->addOnDisconnect(m_path, nlohmann::json(), false); }

void OnDisconnect::cancel() { m_database->cancelOnDisconnect(m_path); }

}  // namespace platform
