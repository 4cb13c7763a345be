#pragma once

#include <optional>

#include "app/api/custom_network_exception.h"
#include "app/api/http_answer.h"
#include "app/api/network_failure.h"

namespace app {

// The client failed: no answer came, or one outside 200 to 299. Its text is read off the answer.
class FetchDataException : public CustomNetworkException {
public:
    explicit FetchDataException(std::optional<HttpAnswer> answer = std::nullopt,
                                NetworkFailureKind kind = NetworkFailureKind::serverFault);

    const std::optional<HttpAnswer>& answer() const { return m_answer; }
    // What a student is told: no connection or no answer when none came, else a server fault.
    NetworkFailureKind kind() const { return m_answer ? NetworkFailureKind::serverFault : m_kind; }
    QString text() const override;

private:
    std::optional<HttpAnswer> m_answer;
    NetworkFailureKind m_kind;
};

}  // namespace app
