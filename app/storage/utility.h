#pragma once

#include <cstdint>

#include <QString>

#include <QCoro/QCoroTask>

namespace app {

// Device identity and platform answers, the version code and option letters.
class Utility {
public:
    // This platform has no device identifier: always the empty text.
    static QCoro::Task<QString> getDeviceId();
    static QCoro::Task<bool> canRenderPdf();
    static QCoro::Task<bool> isIpad();

    // The dotted version with its dots removed, read as a decimal integer ("2.3.1" gives 231); 0
    // for a blank text or one that is not all digits ("1.0.0+5"). This is the form the server
    // expects in the version header; it does not order versions ("1.10.0" gives 1100).
    static std::int64_t versionCodeAsInt(const QString& version);

    // Orders two dotted versions field by field, as numbers ("1.10.0" is older than "2.0.0");
    // missing fields count as 0 and a build suffix after "+" is ignored. Negative, zero or positive.
    static int compareVersions(const QString& a, const QString& b);

    // Bijective base-26 letters of a 1-based position: 1 "A", 26 "Z", 27 "AA", 703 "AAA".
    // Throws std::out_of_range naming "index" below 1.
    static QString indexToLetters(std::int64_t position);
};

}  // namespace app
