#pragma once

#include <QString>
#include <optional>

#include "app/models/custom_response_model.h"

namespace app {

// Why the server refused a request it answered with HTTP 200: its envelope's message when the
// envelope's own status is not 200 (a fixed sentence when it gave none); none when accepted.
inline std::optional<QString> envelopeRefusal(const CustomResponseModel& reply) {
    if (reply.status == 200) return std::nullopt;
    if (!reply.message.empty()) return QString::fromStdString(reply.message);
    return QStringLiteral("The request was not accepted");
}

}  // namespace app
