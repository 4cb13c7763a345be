/*
 * Supplies button labels and printable names for the player's actions and for the AI summary
 * kinds. The actions share one table, searched by actionName.
 */
#include "app/models/player_action_type.h"

namespace app {
namespace {

struct ActionName {
    PlayerActionType type;
    const char* name;
    const char* label;
};

constexpr ActionName kActionNames[] = {
    {PlayerActionType::downloadVideo, "downloadVideo", "Download Video"},
    {PlayerActionType::viewPdf, "viewPdf", "View PDF"},
    {PlayerActionType::attemptQuiz, "attemptQuiz", "Attempt Quiz"},
    {PlayerActionType::markAsComplete, "markAsComplete", "Mark as complete"},
    {PlayerActionType::markAsInComplete, "markAsInComplete", "Mark as incomplete"},
};

// Searches by type, so the rows may stand in any order. A value without a row gets the first row's
// texts, so a new action needs its own row to show its own label.
const ActionName& actionName(PlayerActionType type) {
    for (const ActionName& entry : kActionNames)
        if (entry.type == type) return entry;
    return kActionNames[0];
}

}  // namespace

std::string playerActionLabel(PlayerActionType type) { return actionName(type).label; }

std::string toString(PlayerActionType type) {
    return std::string("PlayerActionType.") + actionName(type).name;
}

std::string toString(AiSummaryType type) {
    return type == AiSummaryType::video ? "AiSummaryType.video" : "AiSummaryType.pdf";
}

}  // namespace app
