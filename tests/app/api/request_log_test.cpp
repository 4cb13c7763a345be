/*
 * Builds one log line from a body, query and headers that mix secrets with ordinary values, then
 * checks that the secrets are gone while the rest stays readable.
 */
#include "app/api/request_log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace app {
namespace {

TEST(RequestLogTest, SecretsNeverReachTheLine) {
    // The token inside message sits one level down, so nested objects are covered as well as
    // top-level fields.
    const nlohmann::ordered_json body = {
        {"email", "a@b.c"}, {"password", "hunter2"},      {"newpassword", "hunter3"},
        {"otp", "4711"},    {"devicetoken", "session-1"}, {"message", {{"token", "t"}, {"topic", "x"}}}};
    const TextMap query{{u"useremail"_qs, u"a@b.c"_qs}, {u"otp"_qs, u"4711"_qs}};
    const TextMap headers{
        {u"Authorization"_qs, u"session-1"_qs}, {u"Auth-Key"_qs, u"vlmrcls"_qs}, {u"user-id"_qs, u"9"_qs}};
    const QString line =
        RequestLog::line(u"https://api.example/post/userLogin"_qs, body, query, headers, false);
    // The quotes around t are needed: a bare t would also match "https" and fail.
    for (const char* secret : {"hunter2", "hunter3", "4711", "session-1", "vlmrcls", "\"t\""})
        EXPECT_FALSE(line.contains(QString::fromUtf8(secret))) << secret << " in " << line.toStdString();
    for (const char* kept :
         {"a@b.c", "user-id: 9", "\"topic\":\"x\"", "API Called => https://api.example/post/userLogin"})
        EXPECT_TRUE(line.contains(QString::fromUtf8(kept))) << kept << " missing from " << line.toStdString();
}

}  // namespace
}  // namespace app
