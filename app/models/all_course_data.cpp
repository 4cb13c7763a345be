/*
 * Converts a catalogue item between JSON and its struct, and builds one from a purchased course. A
 * single table, assembled from the header's key groups and the typed entries between them, drives
 * both fromJson and toJson, with a reader and writer pair where a member needs its own rule. From
 * either source the API address lands only in its enciphered member.
 */
#include "app/models/all_course_data.h"

#include <QString>

#include "app/models/featured_discounts.h"
#include "app/models/json_fields.h"
#include "app/models/my_course_data.h"

namespace app {
namespace {

using json::Json;

// When no member is found the list stays absent, while an empty list gives an empty vector, so the
// two remain distinct.
std::optional<std::vector<PricingPlan>> readPricingPlans(const Json& object, std::string_view key) {
    if (!json::member(object, key)) return std::nullopt;
    std::vector<PricingPlan> plans;
    for (const Json& plan : json::requireArray(object, key)) plans.push_back(PricingPlan::fromMap(plan));
    return plans;
}

Json writePricingPlans(const std::optional<std::vector<PricingPlan>>& plans) {
    if (!plans) return nullptr;
    // A default Json is null, so without array() an empty list would be written just like an
    // absent one.
    Json list = Json::array();
    for (const PricingPlan& plan : *plans) list.push_back(plan.toMap());
    return list;
}

// Text or null; an empty text is no address at all (a "/" base would send every request astray).
std::optional<std::string> readApiUrl(const Json& object, std::string_view key) {
    std::optional<std::string> text = json::optText(object, key);
    if (text && text->empty()) return std::nullopt;
    return text;
}

// The codecs are constexpr, so they are ready before the table that uses them is built during
// static initialization.
constexpr json::Codec<std::optional<std::vector<PricingPlan>>> kPricingPlans{&readPricingPlans,
                                                                             &writePricingPlans};
constexpr json::Codec<std::optional<std::vector<DiscountDataModel>>> kFeaturedDiscounts{
    &readFeaturedDiscounts, &json::writeOptional<std::vector<DiscountDataModel>>};
constexpr json::Codec<std::optional<std::string>> kApiUrl{&readApiUrl, &json::writeOptional<std::string>};

// Entries stand in writer order, so a key group has to keep its place between the typed entries.
std::vector<json::Field<AllCourseData>> allCourseFields() {
    using C = AllCourseData;
// The trailing comma lets a group run straight into the next entry: X(id, "id") becomes {"id",
// &C::id}, and so on.
#define VELMORA_ALL_COURSE_FIELD(field, key) {key, &C::field},
    return {
        VELMORA_ALL_COURSE_HEAD(VELMORA_ALL_COURSE_FIELD){"book", &C::book},
        VELMORA_ALL_COURSE_STUDY(VELMORA_ALL_COURSE_FIELD){"study_material", &C::studyMaterial},
        {"upsell_items", &C::upsellItems},
        {"pricing_plans", &C::pricingPlans, kPricingPlans},
        VELMORA_ALL_COURSE_PRICES(VELMORA_ALL_COURSE_FIELD){"installment_price", &C::installmentPrice},
        {"installmentplan", &C::installmentplan},
        VELMORA_ALL_COURSE_SWITCHES(VELMORA_ALL_COURSE_FIELD){"featured_discounts", &C::featuredDiscounts,
                                                              kFeaturedDiscounts},
        VELMORA_ALL_COURSE_VALIDITY(VELMORA_ALL_COURSE_FIELD){"subscription_plans", &C::subscriptionPlans,
                                                              json::keepsDefault},
        VELMORA_ALL_COURSE_DOWNLOAD(VELMORA_ALL_COURSE_FIELD){"currency", &C::currency},
        VELMORA_ALL_COURSE_COMBO(VELMORA_ALL_COURSE_FIELD){"contents", &C::contents, json::keepsDefault},
        VELMORA_ALL_COURSE_SUMMARY(VELMORA_ALL_COURSE_FIELD){"api_url", &C::encipheredApiUrl, kApiUrl,
                                                             json::readOnly},
    };
#undef VELMORA_ALL_COURSE_FIELD
}

const json::Fields<AllCourseData> kAllCourseDataFields{"course", allCourseFields()};

}  // namespace

AllCourseData AllCourseData::fromJson(const nlohmann::ordered_json& map) {
    return kAllCourseDataFields.read(map);
}

nlohmann::ordered_json AllCourseData::toJson() const { return kAllCourseDataFields.write(*this); }

// Members that are not copied here keep their defaults, which leaves subscriptionPlans and
// contents empty.
AllCourseData AllCourseData::fromMyCourseData(const MyCourseData& data) {
    AllCourseData course;
#define VELMORA_COPY_MEMBER(field) course.field = data.field;
    VELMORA_MY_COURSE_COPIED(VELMORA_COPY_MEMBER)
#undef VELMORA_COPY_MEMBER
    course.installmentPrice = data.installmentPrice;
    course.installmentplan = data.installmentplan;
    // The kind is checked before get_ref, which throws on a value that is not a string. A number
    // or "" therefore leaves the address absent.
    if (data.apiUrl && data.apiUrl->is_string() && !data.apiUrl->get_ref<const std::string&>().empty())
        course.encipheredApiUrl = data.apiUrl->get<std::string>();
    return course;
}

// The comparison is case-sensitive, so "course" counts as a folder, as does an absent type.
bool AllCourseData::isCourse() const { return type && type->is_string() && *type == "COURSE"; }

bool AllCourseData::isOn(const Value& value) { return json::textFormIsOne(value ? &*value : nullptr); }

// Only absence is settled here; a JSON null is passed on to json::textForm.
std::optional<std::string> AllCourseData::textOf(const Value& value) {
    if (!value) return std::nullopt;
    return json::textForm(*value);
}

}  // namespace app
