/*
 * Builds engine errors; both ways of making one store a text under localizedDescriptionKey, which
 * is why localizedDescription() can look it up with at() and needs no fallback.
 */
#include "desktop/tessel/engine/core/tessel_error.h"

namespace tessel {

TesselError::TesselError(TesselErrorCode code, UserInfo userInfo, std::optional<AVError> underlying)
    : m_code(static_cast<int>(code)), m_userInfo(std::move(userInfo)), m_underlying(std::move(underlying)) {
    m_userInfo[localizedDescriptionKey] = std::string(description(code));
}

TesselError TesselError::withDescription(std::string description) {
    TesselError error;
    error.m_userInfo[localizedDescriptionKey] = std::move(description);
    return error;
}

const std::string& TesselError::localizedDescription() const {
    return m_userInfo.at(localizedDescriptionKey);
}

}  // namespace tessel
