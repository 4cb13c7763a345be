/*
 * Answers single requests of the catalogue screens from local storage or the API, keeping no state
 * between calls beyond a fallback NetworkHelper. Exceptions from the awaited requests pass through
 * to the caller.
 */
#include "app/blocs/catalogue/catalogue_steps.h"

#include "app/api/network_helper.h"
#include "app/models/identity_document.h"
#include "app/models/user_profile.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

NetworkHelper& CatalogueSteps::network(const QObject* context) {
    try {
        if (auto shared = platform::BlocProvider::lookup<NetworkHelper>(context)) return *shared;
    } catch (const std::logic_error&) {
    }
    // Reached when the lookup finds nothing or throws a logic_error. The object is made on first
    // need and shared by later calls that end up here.
    static NetworkHelper own;
    return own;
}

QCoro::Task<bool> CatalogueSteps::isUserAadharVerified(NetworkHelper& network) {
    const UserProfile profile = co_await LocalRepo::getUserProfileData(network);
    co_return IdentityDocument::isOnRecord(profile);
}

QCoro::Task<AllCourseData> CatalogueSteps::currentFolderParent(NetworkHelper& network, QString folderId) {
    co_return co_await network.getCurrentFolderParentId(std::move(folderId));
}

QCoro::Task<std::vector<CourseCategoryData>> CatalogueSteps::loadFolderCourseCategories(
    NetworkHelper& network) {
    std::vector<CourseCategoryData> stored = LocalRepo::getFolderCourseCategories();
    if (!stored.empty()) co_return stored;
    nlohmann::ordered_json query{{"folder_course", "1"}};
    // A failed request throws here, before the store is touched.
    std::vector<CourseCategoryData> fetched = co_await network.getCourseCategories(std::move(query));
    LocalRepo::setFolderCourseCategories(fetched);
    co_return fetched;
}

}  // namespace app
