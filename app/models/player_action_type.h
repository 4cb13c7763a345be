#pragma once

#include <string>

namespace app {

// The action buttons under a recorded player.
enum class PlayerActionType { downloadVideo, viewPdf, attemptQuiz, markAsComplete, markAsInComplete };

// "Download Video", "View PDF", ...
std::string playerActionLabel(PlayerActionType type);
// "PlayerActionType.viewPdf"
std::string toString(PlayerActionType type);

// What an AI summary button summarises.
enum class AiSummaryType { video, pdf };

// "AiSummaryType.video"
std::string toString(AiSummaryType type);

}  // namespace app
