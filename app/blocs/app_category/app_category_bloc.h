#pragma once

#include <variant>
#include <vector>

#include "app/models/app_category_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadAppCategories {
    bool operator==(const LoadAppCategories&) const = default;
};
// The student's choice (the screen sends exactly one).
struct UpdateUserAppCategory {
    std::vector<AppCategoryData> categories;
    bool operator==(const UpdateUserAppCategory&) const = default;
};
using AppCategoryEvent = std::variant<LoadAppCategories, UpdateUserAppCategory>;

struct AppCategoryInitial {
    bool operator==(const AppCategoryInitial&) const = default;
};
struct LoadingAppCategories {
    bool operator==(const LoadingAppCategories&) const = default;
};
struct AppCategoriesLoaded {
    std::vector<AppCategoryData> all;     // the server's list
    std::vector<AppCategoryData> stored;  // the student's stored choice
    bool operator==(const AppCategoriesLoaded&) const = default;
};
struct NoAppCategories {
    bool operator==(const NoAppCategories&) const = default;
};
struct AppCategoriesError {
    QString message;  // the plain sentence of the failure
    bool operator==(const AppCategoriesError&) const = default;
};
struct UserAppCategoryUpdated {
    std::vector<AppCategoryData> categories;
    bool operator==(const UserAppCategoryUpdated&) const = default;
};
using AppCategoryState = std::variant<AppCategoryInitial, LoadingAppCategories, AppCategoriesLoaded,
                                      NoAppCategories, AppCategoriesError, UserAppCategoryUpdated>;

// The institute's app categories and the student's choice among them: loads the list and saves a
// choice, storing it only once the server accepted it.
class AppCategoryBloc : public platform::Bloc<AppCategoryEvent, AppCategoryState> {
public:
    // `network` must outlive the state machine.
    explicit AppCategoryBloc(NetworkHelper& network);

    // Ids as the server reads a list of them: "[3, 5]"; none when an id is not all digits (they
    // travel in a form field and a request header).
    static std::optional<std::string> idListText(const std::vector<AppCategoryData>& categories);

private:
    static QCoro::Task<> load(NetworkHelper* network, Emit emit);
    static QCoro::Task<> save(NetworkHelper* network, UpdateUserAppCategory event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
