#include "platform/cloud/on_disconnect.h"

#include "platform/cloud/json_tree.h"
#include "platform/cloud/realtime_database.h"

namespace platform {

OnDisconnect::OnDisconnect(RealtimeDatabase* database, DatabasePath::Keys path)
    : database_(database), path_(std::move(path)) {}

void OnDisconnect::set(const nlohmann::ordered_json& value) {
    database_->addOnDisconnect(path_, JsonTree::normalize(JsonTree::fromOrdered(value)), false);
}

void OnDisconnect::update(const nlohmann::ordered_json& children) {
    if (!children.is_object())
        throw DatabaseError(QStringLiteral("invalid-data"), QStringLiteral("An update needs an object of children"));
    database_->addOnDisconnect(path_, JsonTree::fromOrdered(children), true);
}

void OnDisconnect::remove() { database_->addOnDisconnect(path_, nlohmann::json(), false); }

void OnDisconnect::cancel() { database_->cancelOnDisconnect(path_); }

}  // namespace platform
