#pragma once

#include <QString>
#include <stdexcept>

namespace tessel {

// A failure of subtitle loading in the engine's error domain, with the engine's code and text.
class SubtitleError : public std::runtime_error {
public:
    enum Code {
        subtitleUnEncoding = 18,
        subtitleUnParse = 19,
        subtitleFormatUnSupport = 20,
    };

    explicit SubtitleError(Code code);

    Code code() const { return m_code; }
    static QString domain() { return QStringLiteral("TesselErrorDomain"); }
    QString localizedDescription() const { return QString::fromUtf8(what()); }

    static const char* description(Code code);

private:
    Code m_code;
};

}  // namespace tessel
