/*
 * Turns link texts into open screens. The launch link from init() and the links LinkHandOff
 * signals both end in handleDeepLink(), which filters them and keeps the latest in m_pending.
 * openPending() takes it out when the burst timer fires or when setStartupDone() is called,
 * targetFor() maps it to a screen name with arguments, and navigate() pushes that screen on a
 * later turn of the event loop. The navigator has to be set by then, or the screen is dropped.
 */
#include "app/core/universal_link_service.h"

#include "app/core/link_hand_off.h"
#include "app/flavors/flavor_config.h"
#include "app/base/logging_helper.h"
#include "app/helpers/page_route.h"
#include "app/storage/local_repo.h"
#include "app/screens/route_from_data.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/embedder/launch_arguments.h"
#include "platform/ui/navigator.h"

#include <QTimer>
#include <algorithm>
#include <QUrlQuery>

namespace app {
namespace {

const QString kMinusOne = QStringLiteral("-1");

ScreenTarget screen(const QString& name, QVariantMap args = {}) { return {name, std::move(args)}; }

// An empty optional equals none of these texts, so a link without a type opens Home, just as one
// with an unknown type does.
ScreenTarget pdfScreen(const std::optional<QString>& type) {
    if (type == u"4"_qs) return screen(u"EBooks"_qs, {{u"title"_qs, u"Ebook"_qs}});
    if (type == u"11"_qs) return screen(u"Syllabus"_qs, {{u"title"_qs, u"Syllabus"_qs}, {u"flag"_qs, true}});
    if (type == u"21"_qs) return screen(u"Notes"_qs);
    if (type == u"20"_qs)
        return screen(
            u"Notes2"_qs,
            {{u"title"_qs, u"Notes 2"_qs}, {u"flag1"_qs, true}, {u"flag2"_qs, false}, {u"flag3"_qs, false}});
    return screen(u"Home"_qs);
}

bool userIsStored() {
    try {
        return LocalRepo::getUserData().has_value();
    } catch (...) {
        return false;  // a record that does not read is no signed-in user
    }
}

}  // namespace

UniversalLinkService::UniversalLinkService() {
    m_burst.setSingleShot(true);
    m_burst.setInterval(kBurstWindow);
    connect(&m_burst, &QTimer::timeout, this, &UniversalLinkService::openPending);
}

UniversalLinkService& UniversalLinkService::instance() {
    // Never deleted, so its timer is not torn down among the static objects, after the Qt
    // application has gone.
    static UniversalLinkService* service = new UniversalLinkService;  // lives for the process
    return *service;
}

UniversalLinkService::Config UniversalLinkService::defaultConfig() {
    Config config{u"velmoraclasses"_qs, {}};
    if (FlavorConfig::exists()) {
        const auto& flavor = FlavorConfig::instance();
        // Lower case because accepts() lowers only the link's side of the comparison: an alias
        // "My_School" gives the scheme "myschool". The copy keeps remove() from editing the
        // flavor's own alias.
        config.scheme = QString(flavor.alias).remove(u'_').toLower();
        // A domain written without a scheme parses as a path and yields an empty host, which turns
        // web links off in accepts().
        config.domainHost = QUrl(flavor.dynamicLinkDomain).host().toLower();
    }
    return config;
}

void UniversalLinkService::setNavigator(platform::Navigator* navigator) { m_navigator = navigator; }

void UniversalLinkService::setHandOff(LinkHandOff* handOff) {
    // Without this the former hand-off, if still alive, would go on delivering its links here.
    if (m_handOff) disconnect(m_handOff, nullptr, this, nullptr);
    m_handOff = handOff;
    if (m_handOff)
        connect(m_handOff, &LinkHandOff::linkReceived, this, &UniversalLinkService::handleDeepLink);
}

void UniversalLinkService::init(const QStringList& arguments) {
    if (m_initialized) return;
    m_initialized = true;
    if (const auto link = linkFromArguments(arguments)) handleDeepLink(*link);
    // A hand-off set before init() is kept, and no listener is made in its place.
    if (!m_handOff) {
        // The parent marks this hand-off as the service's own; reset() deletes a hand-off only
        // when it has this parent.
        auto* handOff = new LinkHandOff(LinkHandOff::defaultName(), this);
        if (handOff->listen()) {
            setHandOff(handOff);
        } else {
            dLog(u"Error listening to deep links: "_qs + handOff->name() + u" is taken"_qs);
            delete handOff;
        }
    }
}

void UniversalLinkService::setStartupDone() {
    if (m_startupDone) return;
    m_startupDone = true;
    // Opens the waiting link at once, without a burst window: before this point handleDeepLink()
    // does not start the timer.
    openPending();
}

void UniversalLinkService::openPending() {
    m_burst.stop();
    if (!m_pending) return;
    // The link leaves m_pending before the coroutine starts, so one that arrives while a live
    // class is loading is stored as new and not wiped. Moving from an optional leaves it engaged,
    // hence the explicit reset.
    AppLink link = std::move(*m_pending);
    m_pending.reset();
    platform::fireAndForget(navigateToScreen(std::move(link)), u"UniversalLinkService"_qs);
}

bool UniversalLinkService::accepts(const QUrl& url) const {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    // The app's own scheme passes with whatever host it carries. The check for an empty setting
    // matters because a relative URL has an empty scheme too and would match it.
    if (!m_config.scheme.isEmpty() && scheme == m_config.scheme) return true;
    if (m_config.domainHost.isEmpty()) return false;
    // The whole host must match, so a subdomain of the configured one is refused. m_config is
    // compared as it stands, so setConfig() needs lower-case values.
    return (scheme == u"https"_qs || scheme == u"http"_qs) && url.host().toLower() == m_config.domainHost;
}

void UniversalLinkService::handleDeepLink(const QString& text) {
    // Strict parsing makes malformed text an invalid URL, which accepts() refuses, where the
    // tolerant mode would try to repair it.
    const QUrl url(text, QUrl::StrictMode);
    dLog(u"Deep link: "_qs + text + u" scheme "_qs + url.scheme() + u" host "_qs + url.host() + u" path "_qs +
         url.path() + u" query "_qs + url.query());
    if (!accepts(url)) {
        dLog(u"Deep link refused: "_qs + text);
        return;
    }
    AppLink link = AppLink::fromUrl(url);
    if (link.kind.isEmpty()) {
        dLog(u"Unable to determine link type from URI: "_qs + text);
        return;
    }
    // The last one wins, of those that came before start-up as of a burst.
    m_pending = std::move(link);
    // Starting a running timer restarts its 400 ms: of links at 0, 300 and 600 ms only the third
    // opens, at about 1000 ms.
    if (m_startupDone) m_burst.start();
}

// The link is taken by value so that it lives in the coroutine's frame across the wait for the
// live class. With no stored user the answer is Opening, whatever the link asks for; a kind that
// matches none of the cases ends at Home.
QCoro::Task<ScreenTarget> UniversalLinkService::targetFor(AppLink link) {
    if (!userIsStored()) co_return screen(u"Opening"_qs);
    const QString& kind = link.kind;
    if (kind == u"courses"_qs) {
        co_return screen(u"FolderLevelCoursesScreen"_qs, {{u"parentId"_qs, kMinusOne},
                                                          {u"folderParentId"_qs, kMinusOne},
                                                          {u"currentFolderId"_qs, kMinusOne},
                                                          {u"initialParentId"_qs, kMinusOne},
                                                          {u"title"_qs, u"Folder Level Courses"_qs},
                                                          {u"showTitle"_qs, true},
                                                          {u"showAppBar"_qs, true}});
    }
    if (kind == u"test-series"_qs) co_return screen(u"AllTestSeries"_qs, {{u"flag"_qs, true}});
    if (kind == u"pdf"_qs) co_return pdfScreen(link.pdfType);
    if (kind == u"quiz"_qs) co_return screen(u"DailyQuiz"_qs, {{u"title"_qs, u"Daily Quiz"_qs}});
    if (kind == u"exterior-books"_qs)
        co_return screen(u"ExternalBooks"_qs, {{u"title"_qs, u"External Book"_qs}, {u"flag"_qs, true}});
    if (kind == u"books"_qs) co_return screen(u"Store"_qs, {{u"flag1"_qs, false}, {u"flag2"_qs, false}});
    if (kind == u"new-courses"_qs) {
        // The course screen needs its id; without one the link opens home.
        if (!link.id || link.id->isEmpty()) co_return screen(u"Home"_qs);
        co_return screen(u"FolderCourseById"_qs, {{u"id"_qs, *link.id}});
    }
    if (kind == u"live"_qs) {
        QString error;
        // A missing id, a missing lookup and a failed load all go through the one catch below, so
        // each is logged and leads to Home.
        try {
            if (!link.id || link.id->isEmpty()) throw std::runtime_error("the link names no live class");
            if (!m_liveLookup) throw std::runtime_error("live classes cannot be loaded");
            // A key absent from the map reads as an invalid QVariant. isFolderWiseCourse compares
            // as text, so the number 1 and the string "1" both count as true and an absent value
            // as false.
            const QVariantMap live = co_await m_liveLookup(*link.id);
            co_return screen(
                u"LiveClassRedirectionScreen"_qs,
                {{u"id"_qs, live.value(u"id"_qs)},
                 {u"isFolderWiseCourse"_qs, live.value(u"folder_wise_course"_qs).toString() == u"1"_qs},
                 {u"ytFlag"_qs, live.value(u"ytFlag"_qs)},
                 {u"courseId"_qs, live.value(u"course_id"_qs)},
                 {u"fromNotification"_qs, false},
                 {u"fromHistory"_qs, false}});
        } catch (...) {
            error = platform::currentExceptionText();
        }
        dLog(u"Error fetching live video details: "_qs + error);
        co_return screen(u"Home"_qs);
    }
    co_return screen(u"Home"_qs);
}

QCoro::Task<> UniversalLinkService::navigateToScreen(AppLink link) {
    navigate(co_await targetFor(std::move(link)));
}

void UniversalLinkService::navigate(const ScreenTarget& target) {
    dLog(u"navigate "_qs + target.name);
    // The target is copied because the caller's may be gone when the timer fires. Passing this as
    // context drops the call if the service is destroyed, and the navigator is checked inside
    // since it can vanish in between.
    QTimer::singleShot(0, this, [this, target] {
        if (!m_navigator) return;
        // A second home would run its start-up hooks again and take the download port's name:
        // a link that leads home goes back to the one already open.
        if (target.name == u"Home"_qs && m_navigator->routeNames().contains(target.name)) {
            // The check above makes sure that there is a Home route for the popping to stop at.
            m_navigator->popUntil([&target](const QString& name) { return name == target.name; });
            Q_EMIT navigated(target);
            return;
        }
        // Runs before the comparison below, so that only pages still on the stack are compared and
        // counted. A page can be deleted, which nulls its QPointer, or be off the stack but still
        // alive.
        std::erase_if(m_linkPages, [this](const LinkPage& opened) {
            return !opened.page || !m_navigator->contains(opened.page);
        });
        // The page on top is one a link opened for this screen.
        QWidget* top = m_navigator->topRoute();
        // Both page and target must match: a link to a page further down, or to another target
        // than the top one's, opens a new page.
        if (std::any_of(m_linkPages.begin(), m_linkPages.end(), [&](const LinkPage& opened) {
                return opened.page == top && opened.target == target;
            }))
            return;
        QWidget* widget = routeOf(target).make();
        const QString name = pageRoute(widget);
        (void)m_navigator->push(widget, name);
        // Recorded only if the navigator really holds the page after the push, so the limit below
        // counts no page that was not taken.
        if (m_navigator->contains(widget)) m_linkPages.push_back({widget, target});
        // The oldest page a link opened leaves the stack (and frees what it held) as it is deleted.
        while (static_cast<int>(m_linkPages.size()) > kMaxLinkPages) {
            // With the limit of 8, a ninth page brings the count to 9, and the first is deleted to
            // leave 8. deleteLater() waits for the event loop, so the page is not destroyed in the
            // middle of this call. An entry whose page is already gone is just removed.
            if (m_linkPages.front().page) m_linkPages.front().page->deleteLater();
            m_linkPages.pop_front();
        }
        Q_EMIT navigated(target);
    });
}

std::optional<QString> UniversalLinkService::linkFromArguments(const QStringList& arguments) {
    const QStringList links = platform::LaunchArguments::links(arguments);
    if (links.isEmpty()) return std::nullopt;
    // Further links on the same command line are dropped.
    return links.first();
}

void UniversalLinkService::reset() {
    // Worked out first, because setHandOff(nullptr) clears m_handOff. A hand-off with another
    // parent is only disconnected and stays with its owner.
    LinkHandOff* owned = m_handOff && m_handOff->parent() == this ? m_handOff.data() : nullptr;
    setHandOff(nullptr);
    delete owned;
    m_pending.reset();
    m_burst.stop();
    m_linkPages.clear();
    m_initialized = false;
    m_startupDone = false;
    // A navigate() still queued from before the reset then does nothing, unless a new navigator is
    // set before it runs.
    m_navigator = nullptr;
    m_liveLookup = nullptr;
    m_config = defaultConfig();
}

}  // namespace app
