/*
 * Loads the category list and saves the student's choice, each as a coroutine that turns a thrown
 * failure into a report and an AppCategoriesError state. Saving sends the new choice in the body
 * and the stored one in a header, so the store must keep the old choice until the server has
 * answered.
 */
#include "app/blocs/app_category/app_category_bloc.h"

#include <algorithm>

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/api/text_map.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

AppCategoryBloc::AppCategoryBloc(NetworkHelper& network) : Bloc(AppCategoryInitial{}), m_network(network) {
    on<LoadAppCategories>([this](const LoadAppCategories&, Emit emit) { return load(&m_network, emit); });
    on<UpdateUserAppCategory>(
        [this](const UpdateUserAppCategory& event, Emit emit) { return save(&m_network, event, emit); });
}

// Ids 3 and 5 give "[3, 5]" and an empty list gives "[]"; a single id such as "3a" makes the whole
// result absent.
std::optional<std::string> AppCategoryBloc::idListText(const std::vector<AppCategoryData>& categories) {
    std::string text = "[";
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const std::string& id = categories[i].id;
        // The empty check is needed because all_of is true for an empty text.
        if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        if (i > 0) text += ", ";
        text += id;
    }
    return text + "]";
}

QCoro::Task<> AppCategoryBloc::load(NetworkHelper* network, Emit emit) {
    emit(LoadingAppCategories{});
    try {
        std::vector<AppCategoryData> all = co_await network->getAppCategories();
        // Read after the wait, so the state carries the choice stored when the answer arrived.
        std::vector<AppCategoryData> stored = LocalRepo::getAppCategories();
        if (all.empty()) {
            emit(NoAppCategories{});
            co_return;
        }
        AppCategoriesLoaded loaded{std::move(all), std::move(stored)};
        emit(std::move(loaded));
    } catch (...) {
        platform::reportError(u"AppCategoryBloc"_qs, platform::currentExceptionText());
        emit(AppCategoriesError{NetworkFailure::currentSentence()});
    }
}

// Takes the event by value because the coroutine still needs it after the request's wait. It emits
// no loading state.
QCoro::Task<> AppCategoryBloc::save(NetworkHelper* network, UpdateUserAppCategory event, Emit emit) {
    try {
        const std::string userId = LocalRepo::getUserId();
        const auto chosen = idListText(event.categories);
        const auto previous = idListText(LocalRepo::getAppCategories());
        // Thrown before any request is sent, and caught below like a network failure.
        if (!chosen || !previous) throw std::runtime_error("an app category id is not a number");
        nlohmann::ordered_json body{{"app_category", *chosen}, {"userid", userId}};
        TextMap headers{{u"user-id"_qs, QString::fromStdString(userId)},
                        {u"user_app_category"_qs, QString::fromStdString(*previous)}};
        co_await network->updateUserAppCategory(std::move(body), std::move(headers));
        // Reached only when the request did not throw; otherwise the earlier choice stays stored.
        LocalRepo::setAppCategories(event.categories);
        emit(UserAppCategoryUpdated{std::move(event.categories)});
    } catch (...) {
        platform::reportError(u"AppCategoryBloc"_qs, platform::currentExceptionText());
        emit(AppCategoriesError{NetworkFailure::currentSentence()});
    }
}

}  // namespace app
