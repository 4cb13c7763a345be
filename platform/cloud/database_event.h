#pragma once

#include "platform/cloud/data_snapshot.h"

#include <QString>
#include <optional>

namespace platform {

enum class DatabaseEventType { Value = 1, ChildAdded = 2, ChildChanged = 4, ChildRemoved = 8 };

// One event of a listener: the whole node or query window for Value, one child otherwise, with
// the key of the child before it in the query order (none when it is first).
struct DatabaseEvent {
    DatabaseEventType type = DatabaseEventType::Value;
    DataSnapshot snapshot;
    std::optional<QString> previousChildKey;
};

}  // namespace platform
