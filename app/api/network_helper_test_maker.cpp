// The test pass's categories, the test maker's lists and the quizzes of an exam.
#include "app/api/network_helper.h"

#include "app/api/api_end_points.h"
#include "app/models/quiz_titles_response.h"
#include "app/models/test_maker/test_maker_data.h"
#include "app/models/test_pass_response.h"

namespace app {

QCoro::Task<TestPassResponse> NetworkHelper::loadTestPassCategories() {
    // The client adds the institute's own base as "client_api_url".
    return fetch(ApiEndPoints::loadTestPassCategories, Params::object(), &TestPassResponse::fromJson);
}

QCoro::Task<TestMakerTestSeriesResponse> NetworkHelper::getTestMakerTestSeries() {
    return fetch(ApiEndPoints::getTestMakerTestSeries, Params::object(),
                 &TestMakerTestSeriesResponse::fromJson);
}

QCoro::Task<TestMakerSectionResponse> NetworkHelper::getTestMakerSections(Params params) {
    return fetch(ApiEndPoints::getTestMakerSections, std::move(params), &TestMakerSectionResponse::fromJson);
}

QCoro::Task<std::vector<QuizTitlesData>> NetworkHelper::getQuizTitles(Params params) {
    return fetchData<QuizTitlesResponse>(ApiEndPoints::getQuizTitles, std::move(params));
}

}  // namespace app
