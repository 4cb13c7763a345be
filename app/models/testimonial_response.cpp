/*
 * Converts the list of reviews to and from JSON, with a table built by the shared envelope helper
 * from the four parts named in its template arguments instead of hand-written rows.
 */
#include "app/models/testimonial_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<TestimonialResponse> kTestimonialResponseFields =
    json::envelope<TestimonialResponse, E::status, E::total, E::data, E::message>("testimonial response");

}  // namespace

TestimonialResponse TestimonialResponse::fromJson(const nlohmann::ordered_json& map) {
    return kTestimonialResponseFields.read(map);
}

nlohmann::ordered_json TestimonialResponse::toJson() const { return kTestimonialResponseFields.write(*this); }

}  // namespace app
