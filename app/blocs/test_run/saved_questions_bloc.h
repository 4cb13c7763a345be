#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/question_details.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

using SavedQuestion = std::shared_ptr<const QuestionDetails>;
using SavedQuestionList = std::vector<SavedQuestion>;

struct LoadSavedQuestionsEvent {
    bool operator==(const LoadSavedQuestionsEvent&) const = default;
};
// A question whose bookmark was taken off (the server already knows).
struct RemoveSavedQuestionsEvent {
    SavedQuestion question;
    bool operator==(const RemoveSavedQuestionsEvent&) const = default;
};
struct RefreshSavedQuestionsEvent {
    bool operator==(const RefreshSavedQuestionsEvent&) const = default;
};
using SavedQuestionsEvent =
    std::variant<LoadSavedQuestionsEvent, RemoveSavedQuestionsEvent, RefreshSavedQuestionsEvent>;

struct SavedQuestionsInitial {
    bool operator==(const SavedQuestionsInitial&) const = default;
};
struct SavedQuestionsLoading {
    bool operator==(const SavedQuestionsLoading&) const = default;
};
struct SavedQuestionsLoaded {
    SavedQuestionList questions;
    bool operator==(const SavedQuestionsLoaded&) const = default;
};
struct SavedQuestionsNoData {
    bool operator==(const SavedQuestionsNoData&) const = default;
};
struct SavedQuestionsError {
    QString error;
    bool operator==(const SavedQuestionsError&) const = default;
};
struct RemovedFromBookmarked {
    SavedQuestion question;
    bool operator==(const RemovedFromBookmarked&) const = default;
};
// Carries the time of the refresh, so that every refresh is a new state.
struct RefreshedSavedQuestionState {
    std::int64_t refreshedAtMs = 0;
    std::uint64_t serial = 0;
    bool operator==(const RefreshedSavedQuestionState&) const = default;
};
using SavedQuestionsState =
    std::variant<SavedQuestionsInitial, SavedQuestionsLoading, SavedQuestionsLoaded, SavedQuestionsNoData,
                 SavedQuestionsError, RemovedFromBookmarked, RefreshedSavedQuestionState>;

// The student's saved questions: loads them from the server, and tells the saved-question
// screens of bookmarks taken off and of changes made elsewhere.
//
// The app's saved list (FlavorConfig's, which the bookmark marks read and the toggles change)
// follows every successful load, here or at the dashboard's start: after a restart a saved
// question shows its bookmark filled once either has loaded, and a server without saved rows
// clears it.
class SavedQuestionsBloc : public platform::Bloc<SavedQuestionsEvent, SavedQuestionsState> {
public:
    // Without `network`, the app's operations are found at the root when a load runs.
    explicit SavedQuestionsBloc(NetworkHelper* network = nullptr);

    // Makes `rows` (question-paper rows, as sent) the app's saved list, numbered from 1, and
    // stores them; returns the list.
    static SavedQuestionList adopt(const std::vector<nlohmann::ordered_json>& rows);
    // The app's saved questions: those last adopted, with the bookmarks set and taken off since.
    static SavedQuestionList savedQuestions();

private:
    QCoro::Task<> load(Emit emit);

    NetworkHelper* m_network = nullptr;
    std::uint64_t m_serial = 0;
};

}  // namespace app

Q_DECLARE_METATYPE(app::SavedQuestionList)
