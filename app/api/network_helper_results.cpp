// The result operations: the attempt with its paper links, the rank and the top scorers.
#include "app/api/network_helper.h"

#include "app/api/api_end_points.h"
#include "app/models/test_result/rank_data.h"
#include "app/models/test_result/test_result_response.h"
#include "app/models/test_result/top_scorers_model.h"

namespace app {

QCoro::Task<TestResultResponseData> NetworkHelper::getTestResult(Params params) {
    return fetchData<TestResultResponse>(ApiEndPoints::getTestResult, std::move(params));
}

QCoro::Task<RankData> NetworkHelper::getUserTestRank(Params params) {
    return fetchData<TestResultRankResponse>(ApiEndPoints::getUserTestRank, std::move(params));
}

QCoro::Task<std::vector<TopScorersModel>> NetworkHelper::getTopTestScorers(Params params) {
    return fetchData<TopScorersResponse>(ApiEndPoints::getTopTestScorers, std::move(params));
}

}  // namespace app
