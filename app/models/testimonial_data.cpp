#include "app/models/testimonial_data.h"

#include "app/models/json_list.h"

namespace app {

TestimonialData TestimonialData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "testimonial data");
    TestimonialData record;
    record.testimonial = json::requireText(map, "testimonial");
    record.rating = json::requireText(map, "rating");
    record.name = json::optText(map, "name").value_or(std::string());
    record.image = json::requireText(map, "image");
    return record;
}

nlohmann::ordered_json TestimonialData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "testimonial", testimonial);
    json::appendMember(out, "rating", rating);
    json::appendMember(out, "name", name);
    json::appendMember(out, "image", image);
    return out;
}

}  // namespace app
