/*
 * Picks the text of a failed fetch from its stored answer: fixed words for 429 and 403, then the
 * body's message, or the status text for a body without usable fields, with a general sentence as
 * the fallback.
 */
#include "app/api/fetch_data_exception.h"

namespace app {

namespace {
const QString kSomeError = u"Some error occured"_qs;
}

FetchDataException::FetchDataException(std::optional<HttpAnswer> answer, NetworkFailureKind kind)
    : m_answer(std::move(answer)), m_kind(kind) {}

QString FetchDataException::text() const {
    if (!m_answer) return kSomeError;
    if (m_answer->statusCode == 429) return u"Too many requests! Please try again after sometime."_qs;
    if (m_answer->statusCode == 403) return u"Access forbidden"_qs;
    if (!m_answer->body || m_answer->body->is_null()) return kSomeError;
    const auto& body = *m_answer->body;
    if (body.is_object()) {
        const auto it = body.find("message");
        if (it == body.end() || it->is_null()) return kSomeError;
        if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    }
    // Reached by a body that is no object, such as an HTML page kept as a JSON string, or by a
    // message that is not text, such as 5.
    return m_answer->statusText && !m_answer->statusText->isEmpty() ? *m_answer->statusText : kSomeError;
}

}  // namespace app
