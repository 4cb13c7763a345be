/*
 * Moves the app's shared flavor settings to a linked institute's base and back. A switch checks
 * the address, asks the API about it and writes the settings only after that answer, while a
 * restore copies baseUrlAlias back. Two process-wide counters guard this: one lets the latest
 * switch win, the other holds off restores while a linked page is open.
 */
#include "app/api/linked_base_switch.h"

#include <QHostAddress>
#include <QUrl>

#include "app/api/custom_exception.h"
#include "app/api/network_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/api/security.h"
#include "app/models/remote_firebase_data.h"

namespace app {

namespace {
// Counts the switches asked for: only the latest may set the base when its check returns.
int& switchGeneration() {
    static int generation = 0;
    return generation;
}

int& scopeDepth() {
    static int depth = 0;
    return depth;
}

void restoreHome() {
    auto& flavor = FlavorConfig::instance();
    if (flavor.baseUrlAlias.isEmpty()) return;
    flavor.baseUrl = flavor.baseUrlAlias;
    flavor.temporaryFirebaseUrl.clear();
    flavor.currentLinkedCourseId.clear();
}
}  // namespace

void LinkedBaseSwitch::restoreBaseUrl() {
    if (scopeDepth() > 0) return;
    restoreHome();
}

void LinkedBaseSwitch::enterLinkedScope() { ++scopeDepth(); }

void LinkedBaseSwitch::leaveLinkedScope() {
    // An unmatched leave is ignored, so the depth never goes below 0. With two pages open, going
    // from 2 to 1 restores nothing and from 1 to 0 does.
    if (scopeDepth() == 0) return;
    if (--scopeDepth() == 0) restoreHome();
}

int LinkedBaseSwitch::linkedScopeDepth() { return scopeDepth(); }

bool LinkedBaseSwitch::isAcceptableBase(const QString& base) {
    const QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    if (url.scheme() == u"https") return true;
    return url.scheme() == u"http" && (url.host() == u"localhost" || QHostAddress(url.host()).isLoopback());
}

QCoro::Task<> LinkedBaseSwitch::setNewBaseUrlForLinkedCourses(NetworkHelper& helper, QString apiUrl,
                                                              QString linkedCourseId, bool isEncrypted) {
    QString base = isEncrypted ? Security::decrypt(apiUrl) : apiUrl;
    // MainNetworkClient joins base and path with nothing between them, so the base carries the
    // slash.
    if (!base.endsWith(u'/')) base += u'/';
    if (!isAcceptableBase(base))
        throw CustomException(
            nlohmann::ordered_json(std::string("The linked institute's address is not a secure one")));
    // Taken after the address check, so a refused address does not overtake a switch still
    // waiting. If A takes 1 and B then takes 2, A finds 2 on its return and throws.
    const int generation = ++switchGeneration();
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    query["client_api_url"] = QUrl(base).host().toStdString();
    query["linked_course_id"] = linkedCourseId.toStdString();
    const RemoteFirebaseData details = co_await helper.getClientFirebaseDetails(std::move(query));
    // A later switch was asked for while this one waited: its answer must not win.
    if (generation != switchGeneration())
        throw CustomException(nlohmann::ordered_json(std::string("Another course is being opened")));

    // No co_await stands between the check above and these writes, so no other task on this thread
    // sees a partial switch.
    auto& flavor = FlavorConfig::instance();
    flavor.currentLinkedCourseId = linkedCourseId;
    flavor.baseUrl = base;
    flavor.temporaryFirebaseUrl = QString::fromStdString(details.databaseURL);
}

}  // namespace app
