#pragma once

#include <exception>
#include <optional>
#include <string>

#include <QString>

#include <nlohmann/json.hpp>

namespace app {

// The base of every request failure: a message (any value, usually a text) and a prefix, both
// optional. text() is what screens show.
class CustomNetworkException : public std::exception {
public:
    CustomNetworkException(std::optional<nlohmann::ordered_json> message = std::nullopt,
                           std::optional<QString> prefix = std::nullopt);

    const std::optional<nlohmann::ordered_json>& message() const { return m_message; }
    const std::optional<QString>& prefix() const { return m_prefix; }

    virtual QString text() const;
    const char* what() const noexcept override;

private:
    std::optional<nlohmann::ordered_json> m_message;
    std::optional<QString> m_prefix;
    mutable std::string m_what;
};

}  // namespace app
