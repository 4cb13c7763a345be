// The test catalogue's operations: the series lists, a series by id and the tests of a series.
#include "app/api/network_helper.h"

#include "app/api/api_end_points.h"
#include "app/models/json_read.h"
#include "app/models/quiz_series_data.h"
#include "app/models/test_series_response_model.h"
#include "app/models/test_title_response_model.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Catalogue requests differ mainly in how much of the reply they give back. Five lists go through
// fetchData with TestSeriesResponseModel, so they share one reader. Quiz series and a series by id
// use the local readers and yield an optional, and getTestSeries returns its whole response model.
std::optional<std::vector<QuizSeriesData>> quizSeriesPage(const Json& body) {
    return QuizSeriesResponseModel::fromJson(body).data;
}

// A series only when "data" is an object with at least one member; anything else is none.
std::optional<TestSeriesData> seriesByIdOfData(const Json& body) {
    // The body itself is checked before the lookup of "data", so a malformed reply is kept apart
    // from a reply that just holds no series.
    json::requireObjectValue(body, "test series by id");
    const Json* data = json::member(body, "data");
    // The pointer test must come first, as the others dereference it. For example {"data": []} and
    // {"data": {}} both give none, while {"data": {"id": 5}} goes on to TestSeriesData::fromJson.
    if (!data || !data->is_object() || data->empty()) return std::nullopt;
    return TestSeriesData::fromJson(*data);
}

}  // namespace

QCoro::Task<std::vector<TestSeriesData>> NetworkHelper::getAllTestSeries(Params params) {
    return fetchData<TestSeriesResponseModel>(ApiEndPoints::getAllTestSeries, std::move(params));
}

QCoro::Task<std::vector<TestSeriesData>> NetworkHelper::getTestpassTests(Params params) {
    return fetchData<TestSeriesResponseModel>(ApiEndPoints::getTestpassTests, std::move(params));
}

QCoro::Task<std::optional<std::vector<QuizSeriesData>>> NetworkHelper::getQuizSeries(Params params) {
    return fetch(ApiEndPoints::getQuizSeries, std::move(params), &quizSeriesPage);
}

QCoro::Task<std::vector<TestSeriesData>> NetworkHelper::getLiveTestSeries(Params params) {
    return fetchData<TestSeriesResponseModel>(ApiEndPoints::getLiveTestSeries, std::move(params));
}

QCoro::Task<std::vector<TestSeriesData>> NetworkHelper::getMyTestSeries(Params params) {
    return fetchData<TestSeriesResponseModel>(ApiEndPoints::getMyTestSeries, std::move(params));
}

QCoro::Task<std::vector<TestSeriesData>> NetworkHelper::getPreviousYear(Params params) {
    return fetchData<TestSeriesResponseModel>(ApiEndPoints::getPreviousYear, std::move(params));
}

// None means the reply held no series; a failed request still ends in an exception.
QCoro::Task<std::optional<TestSeriesData>> NetworkHelper::getTestSeriesById(Params params) {
    return fetch(ApiEndPoints::getTestSeriesById, std::move(params), &seriesByIdOfData);
}

// Yields the whole TestTitleResponseModel, not a list of TestSeriesData as its neighbours do.
QCoro::Task<TestTitleResponseModel> NetworkHelper::getTestSeries(Params params) {
    return fetch(ApiEndPoints::getTestSeries, std::move(params), &TestTitleResponseModel::fromJson);
}

}  // namespace app
