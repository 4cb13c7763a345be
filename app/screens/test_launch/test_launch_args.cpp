/*
 * Turns launch records into JSON text for registry arguments and back, with json() accepting what
 * of() produces.
 */
#include "app/screens/test_launch/test_launch_args.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace app {

nlohmann::ordered_json TestLaunchArgs::json(const QVariant& value) {
    QByteArray text;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        text = value.toByteArray();
    else if (value.typeId() == QMetaType::QVariantMap)
        text = QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact);
    // Exceptions are off, so bad text gives a discarded value. The text "[1,2]" parses but is no
    // object, so it too ends as {}, as does the empty text left by other types.
    auto parsed = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return nlohmann::ordered_json::object();
    return parsed;
}

QVariant TestLaunchArgs::of(const nlohmann::ordered_json& record) {
    return QString::fromStdString(record.dump());
}

}  // namespace app
