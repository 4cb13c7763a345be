#pragma once

#include <QString>

namespace app {

// The link of the student's progress report, from the stored session.
struct StudentReportLink {
    enum class Kind {
        noSession,  // nobody is signed in (yet)
        none,       // no report link, or one that does not decipher
        link,
    };
    Kind kind = Kind::noSession;
    QString url;

    static StudentReportLink current();
};

}  // namespace app
