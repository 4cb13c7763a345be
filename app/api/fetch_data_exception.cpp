#include "app/api/fetch_data_exception.h"

namespace app {

namespace {
const QString kSomeError = u"Some error occured"_qs;
}

FetchDataException::FetchDataException(std::optional<HttpAnswer> answer) : answer_(std::move(answer)) {}

QString FetchDataException::text() const {
    if (!answer_)
        return kSomeError;
    if (answer_->statusCode == 429)
        return u"Too many requests! Please try again after sometime."_qs;
    if (answer_->statusCode == 403)
        return u"Access forbidden"_qs;
    if (!answer_->body || answer_->body->is_null())
        return kSomeError;
    const auto& body = *answer_->body;
    if (body.is_object()) {
        const auto it = body.find("message");
        if (it == body.end() || it->is_null())
            return kSomeError;
        if (it->is_string())
            return QString::fromStdString(it->get<std::string>());
    }
    return answer_->statusText && !answer_->statusText->isEmpty() ? *answer_->statusText : kSomeError;
}

}  // namespace app
