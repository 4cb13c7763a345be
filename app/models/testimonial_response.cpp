#include "app/models/testimonial_response.h"

#include "app/models/json_list.h"

namespace app {

TestimonialResponse TestimonialResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "testimonial response");
    TestimonialResponse record;
    record.status = json::requireInteger(map, "status");
    record.total = json::requireInteger(map, "total");
    record.data = json::requireListOf<TestimonialData>(map, "data");
    record.message = json::requireText(map, "message");
    return record;
}

nlohmann::ordered_json TestimonialResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "total", total);
    json::appendMember(out, "data", json::listToJson(data));
    json::appendMember(out, "message", message);
    return out;
}

}  // namespace app
