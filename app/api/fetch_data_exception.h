#pragma once

#include <optional>

#include "app/api/custom_network_exception.h"
#include "app/api/http_answer.h"

namespace app {

// The client failed: no answer came, or one outside 200 to 299. Its text is read off the answer.
class FetchDataException : public CustomNetworkException {
public:
    explicit FetchDataException(std::optional<HttpAnswer> answer = std::nullopt);

    const std::optional<HttpAnswer>& answer() const { return m_answer; }
    QString text() const override;

private:
    std::optional<HttpAnswer> m_answer;
};

}  // namespace app
