#pragma once

#include "desktop/tessel/engine/core/av_error.h"
#include "desktop/tessel/engine/core/tessel_error_code.h"

#include <exception>
#include <map>
#include <optional>
#include <string>

namespace tessel {

// An error the engine makes itself: the engine's domain, a code and a user-facing description,
// with the FFmpeg failure beneath it when there was one. Thrown by operations that fail and
// handed as a value to completions.
class TesselError : public std::exception {
public:
    using UserInfo = std::map<std::string, std::string>;

    static constexpr const char* domain = "TesselErrorDomain";
    static constexpr const char* localizedDescriptionKey = "NSLocalizedDescription";

    // An error of `code`; the code's text becomes the localized description, replacing any
    // description already in `userInfo`.
    explicit TesselError(TesselErrorCode code, UserInfo userInfo = {},
                         std::optional<AVError> underlying = std::nullopt);
    // An error of code 0 whose only user information is the given description.
    static TesselError withDescription(std::string description);

    int code() const { return m_code; }
    const UserInfo& userInfo() const { return m_userInfo; }
    const std::string& localizedDescription() const;
    const std::optional<AVError>& underlyingError() const { return m_underlying; }

    const char* what() const noexcept override { return localizedDescription().c_str(); }

private:
    TesselError() = default;

    int m_code = 0;
    UserInfo m_userInfo;
    std::optional<AVError> m_underlying;
};

}  // namespace tessel
