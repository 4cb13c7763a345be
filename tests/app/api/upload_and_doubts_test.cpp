#include <QFile>
#include <gtest/gtest.h>

#include "tests/app/support/api_test_fixture.h"
#include "app/api/bad_request_exception.h"
#include "app/api/bucket_file_upload_helper.h"
#include "app/api/custom_exception.h"
#include "app/api/doubt_client.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/network_helper.h"
#include "app/models/add_doubt_comment_data.h"
#include "app/models/doubt_data.h"
#include "app/models/doubt_exam_data.h"
#include "app/models/doubt_teacher_data.h"
#include "app/models/doubtnut_question_data.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;
using testing_support::await;

class UploadTest : public ApiTest {
protected:
    NetworkHelper helper{client};

    // The file is closed when the QFile goes out of scope, so its bytes are written out before the
    // caller gets the path.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Prepares both steps of an upload: the POST answers with an address on this same server, and
    // the PUT to that address answers with storeStatus. The actualUrl differs from presignedUrl so
    // that a test can tell which one is returned.
    void answerAddress(int storeStatus) {
        const Json data = {{"presignedUrl", server.baseUrl() + "store/object"},
                           {"actualUrl", "https://cdn.example/object"}};
        // The address request's path starts with "//", which no plain route names.
        server.addRoute("POST", "*", SandboxResponse::json({{"status", 200}, {"data", data}, {"msg", "ok"}}));
        server.addRoute("PUT", "store/object", SandboxResponse::text("", "text/plain", storeStatus));
    }
};

TEST_F(UploadTest, StoredPathTakesTheExtensionFromTheFileName) {
    struct Case {
        const char* file;
        const char* expected;
    };
    // The extension is what follows the last dot of the file name, with its case kept, so
    // Sheet.PDF gives .PDF. Dots in folders do not count: /tmp/v1.2/photo has none in its name,
    // and the whole name then serves as the extension, giving 1700000000000.photo.
    for (const Case& c : {Case{"/tmp/answers/Sheet.PDF", "tests/1700000000000.PDF"},
                          Case{"/tmp/v1.2/photo", "tests/1700000000000.photo"},
                          Case{"/tmp/v1.2/clip.m4a", "tests/1700000000000.m4a"}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(BucketFileUploadHelper::storedPath(QString::fromUtf8(c.file), u"tests/"_qs, 1700000000000),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(UploadTest, AsksForAnAddressThenPutsTheBytesWithOnlyTheContentType) {
    answerAddress(200);
    env->auth = u"tok"_qs;
    const QString file = writeFile(u"answer.json"_qs, R"({"q1":"b"})");
    const QString stored =
        await(BucketFileUploadHelper::uploadFile(helper, nullptr, file, Mime::json, u"inst/7/"_qs));
    EXPECT_EQ(stored, u"https://cdn.example/object"_qs);

    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].path.ends_with("/post/generateTencentPresignedUrl")) << sent[0].path;
    EXPECT_TRUE(sent[0].query.empty());
    // The requested path is the given prefix inst/7/, a number, and the extension taken from
    // answer.json.
    EXPECT_EQ(sent[0].body, R"({"filePath":"inst/7/1765000000123.json"})");
    EXPECT_EQ(sent[1].method, "PUT");
    EXPECT_EQ(sent[1].body, R"({"q1":"b"})");
    EXPECT_EQ(sent[1].header("Content-Type"), "application/json");
    // A session token is set above, yet the PUT must carry none of the API's headers, since the
    // address may belong to another host.
    EXPECT_EQ(apiHeaderNames(sent[1]), std::vector<std::string>{});
}

TEST_F(UploadTest, OnlyATwoHundredAnswerOfTheStoreIsAStoredFile) {
    const QString file = writeFile(u"photo.jpg"_qs, "jpeg bytes");
    struct Case {
        int status;
        const char* failure;  // empty: stored
    };
    // 204 counts as stored just like 200. A 307 is reported as a failure and not followed.
    for (const Case& c : {Case{200, ""}, Case{204, ""}, Case{307, "Upload failed with status code: 307"},
                          Case{403, "Upload failed with status code: 403"}}) {
        SCOPED_TRACE(c.status);
        answerAddress(c.status);
        // Both outcomes are checked against the same field: returning normally requires failure to
        // be empty, and throwing requires its exact text. A 200 that throws therefore fails too,
        // because its expected text is empty.
        try {
            EXPECT_EQ(await(helper.uploadFile(QString::fromStdString(server.baseUrl() + "store/object"), file,
                                              u"https://cdn.example/object"_qs, u"image/jpeg"_qs)),
                      u"https://cdn.example/object"_qs);
            EXPECT_STREQ(c.failure, "");
        } catch (const CustomNetworkException& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.failure));
        }
    }
}

// The reply reports status 200 but has no data, so the upload must stop on the missing address and
// not on the status.
TEST_F(UploadTest, AReplyWithoutAnAddressFailsTheUpload) {
    server.addRoute("POST", "*", SandboxResponse::json({{"status", 200}, {"msg", "no"}}));
    const QString file = writeFile(u"photo.jpg"_qs, "jpeg bytes");
    EXPECT_THROW(await(BucketFileUploadHelper::uploadFile(helper, nullptr, file, Mime::image)),
                 CustomException);
    EXPECT_EQ(server.requests().size(), 1u);  // nothing was put
}

class DoubtsTest : public ApiTest {
protected:
    // doubts has to be declared before helper, because members are built in declaration order and
    // helper receives its address.
    DoubtClient doubts{env};
    NetworkHelper helper{client, &doubts};
};

TEST_F(DoubtsTest, APhotoDoubtCarriesOnlyTheServiceHeadersToTheCurrentBase) {
    // The extra braces make matched_questions an array holding one object, which is why the test
    // reads it with at(0).
    const Json question = {{"question_id", "q9"},
                           {"ocr_text", "2+2"},
                           {"question_image", "img"},
                           {"matched_questions",
                            {{{"question_id", "m1"},
                              {"ocr_text", "1+1"},
                              {"subject", "maths"},
                              {"chapter", "sums"},
                              {"resource_type", "video"}}}}};
    // The same answer is served under both paths, so the calls succeed with either base and only
    // the recorded path shows which one was used.
    for (const char* path : {"post/doubtnut_ask", "linked/post/doubtnut_ask"})
        server.addRoute("POST", path,
                        SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", question}}));
    env->auth = u"tok"_qs;

    const auto got = await(helper.postDoubt({{"image_url", "https://cdn.example/q.jpg"}}));
    EXPECT_EQ(got.questionId, "q9");
    ASSERT_TRUE(got.matchedQuestions.has_value());
    EXPECT_EQ(got.matchedQuestions->at(0).subject, "maths");
    auto sent = lastRequest();
    // The session token "tok" must not travel to the doubt service: its requests carry their own
    // token under x-auth-token.
    EXPECT_EQ(apiHeaderNames(sent), (std::vector<std::string>{"x-auth-token", "package_name"}));
    EXPECT_EQ(sent.header("x-auth-token"), "doubt.jwt.token");
    ASSERT_EQ(sent.multipart.size(), 1u);
    EXPECT_EQ(sent.multipart[0].content, "https://cdn.example/q.jpg");

    // A linked course's base reaches the client, and so does the restore.
    env->base = env->alias + u"linked/"_qs;
    await(helper.postDoubt({{"image_url", "x"}}));
    EXPECT_EQ(lastRequest().path, "/linked/post/doubtnut_ask");
    // Setting the base back must take effect on the next call, so the client may not hold on to
    // the linked base.
    env->base = env->alias;
    await(helper.postDoubt({{"image_url", "x"}}));
    EXPECT_EQ(lastRequest().path, "/post/doubtnut_ask");
}

TEST_F(DoubtsTest, AFailedPhotoDoubtFailsInsteadOfAnsweringAPlaceholder) {
    server.addRoute("POST", "post/doubtnut_ask", SandboxResponse::json({{"message", "token expired"}}, 401));
    int expired = 0;
    client.setSessionExpired([&] { ++expired; });
    // ADD_FAILURE is reached only if postDoubt returns normally, which would mean the error was
    // swallowed.
    try {
        await(helper.postDoubt({{"image_url", "x"}}));
        ADD_FAILURE();
    } catch (const FetchDataException& e) {
        EXPECT_EQ(e.text(), u"token expired"_qs);
    }
    EXPECT_EQ(expired, 0);  // the service's 401 is not the session's

    // Nothing is expected to listen on port 1, so the connection itself fails. It must raise the
    // same exception type as the 401 above.
    env->base = u"http://127.0.0.1:1/"_qs;
    EXPECT_THROW(await(helper.postDoubt({{"image_url", "x"}})), FetchDataException);

    env->base = env->alias;
    // An envelope with status 201 and null data is refused as a bad request, a different type from
    // the 401 and connection failures above.
    server.addRoute("POST", "post/doubtnut_ask", SandboxResponse::envelope(201, "later", nullptr));
    EXPECT_THROW(await(helper.postDoubt({{"image_url", "x"}})), BadRequestException);
}

TEST_F(DoubtsTest, DeleteDoubtFailsOnNotFound) {
    server.addRoute("POST", "doubt/remove_doubt", SandboxResponse::envelope(404, "gone", nullptr));
    EXPECT_THROW(await(helper.deleteDoubt({{"doubt_id", "1"}})), FetchDataException);
}

}  // namespace
}  // namespace app::api_test
