#include <gtest/gtest.h>

#include "tests/app/support/api_test_fixture.h"
#include "app/api/main_network_client.h"

namespace app::api_test {
namespace {
using testing_support::await;

// In review mode only our own API needs the review account: a document elsewhere is fetched
// without its sign-in, even while that sign-in fails.
TEST_F(ApiTest, ADocumentFromAnotherHostNeedsNoReviewSignIn) {
    server.addRoute("GET", "docs/a.pdf", sandbox::SandboxResponse::json({{"ok", true}}));
    const QString document = env->base + u"docs/a.pdf"_qs;
    env->base = env->alias = u"https://api.example/"_qs;
    env->reviewMode = true;
    env->auth = u"tok"_qs;
    int signIns = 0;
    client.setReviewSignIn([&]() -> QCoro::Task<ApiEnvironment::ReviewCreds> {
        ++signIns;
        throw std::runtime_error("refused");
        co_return ApiEnvironment::ReviewCreds{};
    });
    for (bool withResponse : {false, true}) {
        const HttpAnswer answer =
            await(withResponse ? client.requestWithResponse(RequestType::GET_RAW, document)
                               : client.request(RequestType::GET_RAW, document));
        EXPECT_EQ(answer.statusCode, 200) << withResponse;
        EXPECT_FALSE(lastRequest().header("Authorization").has_value()) << withResponse;
    }
    EXPECT_EQ(signIns, 0);
}

}  // namespace
}  // namespace app::api_test
