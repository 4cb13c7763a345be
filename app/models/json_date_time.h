#pragma once

#include <string_view>

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

// The one reader and writer of the records' date-time members.
namespace app::json {

// An ISO-8601 date with an optional time; a blank may stand for the "T", fractions and a zone are
// optional, and a text without a zone is local time. Fails with JsonReadError when the member is
// absent, not a text, or does not parse.
QDateTime requireDateTime(const nlohmann::ordered_json& object, std::string_view key);
// The same rules on a bare text; an invalid QDateTime when it does not parse.
QDateTime parseDateTime(const QString& text);
// ISO-8601 with milliseconds: local times without a zone, others in UTC with "Z".
std::string dateTimeText(const QDateTime& value);

}  // namespace app::json
