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

    const std::optional<nlohmann::ordered_json>& message() const { return message_; }
    const std::optional<QString>& prefix() const { return prefix_; }

    virtual QString text() const;
    const char* what() const noexcept override;

private:
    std::optional<nlohmann::ordered_json> message_;
    std::optional<QString> prefix_;
    mutable std::string what_;
};

}  // namespace app
