#pragma once

#include <QString>

namespace app {

// The kinds of notes card that carry a share link, each with the type code of its link (the
// deep-link handler opens the matching list for it).
enum class NoteCardType { eBook, notes, syllabus };

inline QString shareTypeCode(NoteCardType type) {
    switch (type) {
        case NoteCardType::eBook:
            return QStringLiteral("4");
        case NoteCardType::notes:
            return QStringLiteral("21");
        case NoteCardType::syllabus:
            break;
    }
    return QStringLiteral("11");
}

}  // namespace app
