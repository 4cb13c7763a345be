/*
 * Sends the two answer-video forms to the photo-doubt service through one shared helper, which
 * builds the form and turns failures into the exceptions of the other operations. The callers
 * differ in the path and in what they do with the answer: one parses its body, the other drops it.
 */
#include "app/api/doubt_answers.h"

#include "app/api/bad_request_exception.h"
#include "app/api/doubt_client.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/http_client_error.h"
#include "app/api/network_helper.h"
#include "app/models/json_read.h"
#include "app/models/view_answer_response.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// One form post through the service's client: a failure of the client becomes
// FetchDataException, an answer other than 200 a BadRequestException with its status text.
QCoro::Task<HttpAnswer> postAnswerForm(NetworkHelper& network, QString path, Json fields) {
    TextMap form;
    // A form carries only text, so each JSON value is converted: the number 42 goes out as "42".
    for (const auto& [key, value] : fields.items())
        form.entries.emplace_back(QString::fromStdString(key), QString::fromStdString(json::textForm(value)));
    HttpAnswer answer;
    try {
        answer = co_await network.doubtClient().request(std::move(path), std::move(form));
    } catch (const HttpClientError& error) {
        // The client also throws for a status outside 200 to 299, so a 404 ends here, with its
        // answer carried along, and not in the check below.
        throw FetchDataException(error.answer, error.kind);
    }
    // Only the other 2xx answers get this far: a 204, for example, fails here. The empty prefix
    // puts a blank before the status text.
    if (answer.statusCode != 200)
        throw BadRequestException(Json(answer.statusText.value_or(QString()).toStdString()), QString());
    co_return answer;
}

}  // namespace

QCoro::Task<AnswerVideoDetails> DoubtAnswers::postViewAnswer(NetworkHelper& network, Json fields) {
    const HttpAnswer answer =
        co_await postAnswerForm(network, u"post/doubtnut_view_answer"_qs, std::move(fields));
    // An answer without a body is parsed as JSON null.
    co_return ViewAnswerResponse::fromJson(answer.body.value_or(Json())).data;
}

QCoro::Task<> DoubtAnswers::postUpdateView(NetworkHelper& network, Json fields) {
    (void)co_await postAnswerForm(network, u"post/doubtnut_update_views"_qs, std::move(fields));
}

}  // namespace app
