/*
 * Maps test series, and the subjects within one, from JSON and back through static tables. The two
 * halves differ in strictness. A series keeps whatever values the server sent as optional raw JSON
 * and leaves their display to text(), whereas subjects and their reply have typed members that
 * must be present. The subject table serves the entries of the reply's data list.
 */
#include "app/models/test_series_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using S = TestSeriesData;
// The order of the rows is the order of the written keys, so moving one changes the output.
// Equality works on the raw values: a price of 499 and a price of "499" make two series unequal,
// although both show the same text.
const json::Fields<S> kTestSeriesDataFields{"test series data",
                                            {
                                                {"id", &S::id},
                                                {"title", &S::title},
                                                {"testseries_slug", &S::testseriesSlug},
                                                {"exam", &S::exam},
                                                {"examname", &S::examname},
                                                {"logo", &S::logo},
                                                {"price", &S::price},
                                                {"offer_price", &S::offerPrice},
                                                {"feature_1", &S::feature1},
                                                {"feature_2", &S::feature2},
                                                {"feature_3", &S::feature3},
                                                {"totaltesttitle", &S::totaltesttitle},
                                                {"is_paid", &S::isPaid},
                                                {"freetest", &S::freetest},
                                                {"paidtest", &S::paidtest},
                                                {"totaltestpdf", &S::totaltestpdf},
                                                {"freetestpdf", &S::freetestpdf},
                                                {"paidtestpdf", &S::paidtestpdf},
                                                {"offline_test", &S::offlineTest},
                                                {"validity", &S::validity},
                                                {"price_kicker", &S::priceKicker},
                                                {"bharat_emi_price", &S::bharatEmiPrice},
                                            }};

using Subject = TestSeriesSubjectDataModel;
// Here "is_paid" is an integer, while the series above keeps its "is_paid" as raw optional JSON,
// so the two cannot be compared directly.
const json::Fields<Subject> kSubjectFields{"test series subject",
                                           {
                                               {"subjectid", &Subject::subjectid},
                                               {"subject_name", &Subject::subjectName},
                                               {"subject_logo", &Subject::subjectLogo},
                                               {"sortingparam", &Subject::sortingparam},
                                               {"is_paid", &Subject::isPaid},
                                           }};

using E = json::Envelope;
// The data part is a vector of subjects, so its entries have to satisfy the subject table for the
// reply to read.
const json::Fields<TestSeriesSubjectResponseModel> kSubjectResponseFields =
    json::envelope<TestSeriesSubjectResponseModel, E::status, E::message, E::data>("test series subjects");

}  // namespace

// Missing keys do not fail the record: an empty object gives a series with its members all empty.
// Check a member, or go through text(), before relying on it.
TestSeriesData TestSeriesData::fromJson(const nlohmann::ordered_json& map) {
    return kTestSeriesDataFields.read(map);
}
// Values go out with the JSON type they came in with, so a price sent as a number is not turned
// into text.
nlohmann::ordered_json TestSeriesData::toJson() const { return kTestSeriesDataFields.write(*this); }

// Takes the optional itself, so callers need no check of their own. An absent member and one
// holding an empty text give the same result; look at the optional when that difference matters.
std::string TestSeriesData::text(const Value& value) {
    // The test comes before the dereference because reading an empty optional is undefined
    // behaviour.
    return value ? json::textForm(*value) : std::string();
}

TestSeriesSubjectDataModel TestSeriesSubjectDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kSubjectFields.read(map);
}
nlohmann::ordered_json TestSeriesSubjectDataModel::toJson() const { return kSubjectFields.write(*this); }

TestSeriesSubjectResponseModel TestSeriesSubjectResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kSubjectResponseFields.read(map);
}
nlohmann::ordered_json TestSeriesSubjectResponseModel::toJson() const {
    return kSubjectResponseFields.write(*this);
}

}  // namespace app
