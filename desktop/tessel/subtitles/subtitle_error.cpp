/*
 * Maps each error code to the fixed text that the exception carries as what(); description() is
 * static, so it can run for the base class before m_code is set.
 */
#include "desktop/tessel/subtitles/subtitle_error.h"

namespace tessel {

SubtitleError::SubtitleError(Code code) : std::runtime_error(description(code)), m_code(code) {}

const char* SubtitleError::description(Code code) {
    switch (code) {
        case subtitleUnEncoding:
            return "Subtitle encoding format is not supported.";
        case subtitleUnParse:
            return "Subtitle parsing error";
        case subtitleFormatUnSupport:
            return "Current subtitle format is not supported";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "";
}

}  // namespace tessel
