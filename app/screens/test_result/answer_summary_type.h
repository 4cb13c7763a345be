#pragma once

#include <QColor>

namespace app {

// The outcome a page of answers shows, and its colour.
enum class AnswerSummaryType { correct, incorrect, unattempted, all };

inline QColor answerSummaryColor(AnswerSummaryType type) {
    switch (type) {
        case AnswerSummaryType::unattempted:
            return QColor::fromRgba(0xFF999999);
        case AnswerSummaryType::incorrect:
            return QColor::fromRgba(0xFFF54235);
        case AnswerSummaryType::correct:
        case AnswerSummaryType::all:
            break;
    }
    return QColor::fromRgba(0xFF4CB14B);
}

}  // namespace app
