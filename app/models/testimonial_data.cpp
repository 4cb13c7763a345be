/*
 * Reads and writes one review through a shared key table; "name" is the one row with keepsDefault,
 * so a review without a name still reads while the other three keys are required.
 */
#include "app/models/testimonial_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<TestimonialData> kTestimonialDataFields{
    "testimonial data",
    {
        {"testimonial", &TestimonialData::testimonial},
        {"rating", &TestimonialData::rating},
        {"name", &TestimonialData::name, json::keepsDefault},
        {"image", &TestimonialData::image},
    }};

}  // namespace

TestimonialData TestimonialData::fromJson(const nlohmann::ordered_json& map) {
    return kTestimonialDataFields.read(map);
}

nlohmann::ordered_json TestimonialData::toJson() const { return kTestimonialDataFields.write(*this); }

}  // namespace app
