/*
 * Converts a messenger group record to and from JSON. One constant table pairs the snake_case keys
 * with the members, and both directions run through it, so they agree on the keys.
 */
#include "app/models/telegram_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The members are plain values rather than optionals, so the struct can't record that a key was
// absent. "datetime" is the one entry that isn't text: it is held as a QDateTime.
const json::Fields<TelegramData> kTelegramDataFields{"telegram data",
                                                     {
                                                         {"id", &TelegramData::id},
                                                         {"item_type", &TelegramData::itemType},
                                                         {"course_id", &TelegramData::courseId},
                                                         {"group_name", &TelegramData::groupName},
                                                         {"link", &TelegramData::link},
                                                         {"datetime", &TelegramData::datetime},
                                                         {"status", &TelegramData::status},
                                                     }};

}  // namespace

TelegramData TelegramData::fromJson(const nlohmann::ordered_json& map) {
    return kTelegramDataFields.read(map);
}

nlohmann::ordered_json TelegramData::toJson() const { return kTelegramDataFields.write(*this); }

}  // namespace app
