#include "app/models/doubtnut_ask_response.h"

#include "app/models/json_read.h"

namespace app {

DoubtnutAskResponse DoubtnutAskResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "doubt reply");
    return {json::requireInteger(map, "status"), json::requireText(map, "message"),
            DoubtnutQuestionData::fromJson(json::requireObject(map, "data"))};
}

}  // namespace app
