#pragma once

#include "platform/cloud/database_path.h"

#include <nlohmann/json.hpp>

namespace platform {

class RealtimeDatabase;

// Writes that the database applies when this client's connection ends (see goOffline()).
class OnDisconnect {
public:
    OnDisconnect(RealtimeDatabase* database, DatabasePath::Keys path);

    void set(const nlohmann::ordered_json& value);
    void update(const nlohmann::ordered_json& children);
    void remove();
    // Drops the writes registered at this location and below.
    void cancel();

private:
    RealtimeDatabase* m_database;
    DatabasePath::Keys m_path;
};

}  // namespace platform
