/*
 * Collects small steps for the course content screens: finding the network helper, turning an
 * enciphered field into text and asking for a folder's parent. Apart from a call counter and a
 * fallback helper, both shared by the whole process, nothing is kept between calls. Missing input
 * and empty answers come back as an empty string or no value, not as an exception.
 */
#include "app/blocs/course/course_content_steps.h"

#include <atomic>
#include <exception>
#include <stdexcept>

#include "app/api/linked_base_switch.h"
#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/models/json_read.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

// Atomic, so that calls from several threads are all counted.
std::atomic<long long>& decipherCount() {
    static std::atomic<long long> count{0};
    return count;
}

}  // namespace

NetworkHelper& CourseContentSteps::network(const QObject* context) {
    return CatalogueSteps::network(context);
}

std::shared_ptr<NetworkHelper> CourseContentSteps::sharedNetwork(const QObject* context) {
    try {
        // A null result and a std::logic_error both lead on to the fallback below.
        if (auto shared = platform::BlocProvider::lookup<NetworkHelper>(context)) return shared;
    } catch (const std::logic_error&) {
    }
    // Built once, on the first lookup that finds nothing, and then handed to each later caller in
    // the same position.
    static const auto own = std::make_shared<NetworkHelper>();
    return own;
}

QString CourseContentSteps::decipher(const CourseRecordData::Value& value) {
    if (!value || value->is_null()) return {};
    // Counted after the null check: an absent value adds nothing, one that fails to decipher does.
    ++decipherCount();
    try {
        return Security::decrypt(QString::fromStdString(json::textForm(*value)));
    } catch (const std::exception&) {
        // A link that does not decipher opens nothing, as a missing one does.
        return {};
    }
}

long long CourseContentSteps::decipherCalls() { return decipherCount().load(); }

void CourseContentSteps::restoreBaseUrl() { LinkedBaseSwitch::restoreBaseUrl(); }

// The ids are copied into the coroutine, but `network` is a reference and must outlive the task.
QCoro::Task<std::optional<ContentParentData>> CourseContentSteps::parentFolder(NetworkHelper& network,
                                                                               QString courseId,
                                                                               QString folderId) {
    if (courseId.isEmpty() || folderId.isEmpty()) co_return std::nullopt;
    NetworkHelper::Params query{{"start", "-1"},
                                {"course_id", courseId.toStdString()},
                                {"current_folder_id", folderId.toStdString()}};
    const std::optional<std::vector<ContentParentData>> parents =
        co_await network.getContentFolderParent(std::move(query));
    if (!parents || parents->empty()) co_return std::nullopt;
    co_return parents->front();
}

}  // namespace app
