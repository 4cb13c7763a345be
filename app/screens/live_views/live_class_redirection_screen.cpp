/*
 * Shows a spinner, then turns the route's parameters into a class card and navigates with it. The
 * constructor only schedules the work; handleVideoClick builds the card, serialises it to JSON
 * text and puts it in the route. The m_handled flag is shared by the scheduled call and by outside
 * callers, so whichever comes first does the navigation.
 */
#include "app/screens/live_views/live_class_redirection_screen.h"

#include <QVBoxLayout>

#include "app/ui/after_first_paint.h"
#include "app/ui/loading.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/player_routes.h"

namespace app {

LiveClassRedirectionScreen::LiveClassRedirectionScreen(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"LiveClassRedirectionScreen"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#LiveClassRedirectionScreen { background: white; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new Loading(this), 1, Qt::AlignCenter);
    afterFirstPaint(this, [this] { handleVideoClick(); });
}

nlohmann::ordered_json LiveClassRedirectionScreen::card(const Params& params) {
    bool numeric = false;
    // Text that is not a whole number leaves `numeric` false, as does an empty flag: "2" gives 2,
    // while "abc" and "" both give 0.
    const int ytFlag = params.ytFlag.isEmpty() ? 0 : params.ytFlag.toInt(&numeric);
    nlohmann::ordered_json card = nlohmann::ordered_json::object();
    card["id"] = params.id.toStdString();
    card["course_id"] = params.courseId.toStdString();
    card["ytFlag"] = numeric ? ytFlag : 0;
    // A purchase the server's class details answered is handed on as it is; without one the
    // class passes to the opener, whose details read is the server's to refuse.
    card["is_purchased"] = params.isPurchased.isEmpty() ? "1" : params.isPurchased.toStdString();
    // The key is left out, not set to an empty string, when the route has no free flag.
    if (!params.freeFlag.isEmpty()) card["free_flag"] = params.freeFlag.toStdString();
    for (const char* list : {"livestream_links", "download_links", "links", "encrypted_links"})
        card[list] = nlohmann::ordered_json::array();
    card["low_latency_enabled"] = false;
    return card;
}

void LiveClassRedirectionScreen::handleVideoClick() {
    if (m_handled) return;
    // Set before navigating, so a call made while navigation runs returns at once.
    m_handled = true;
    navigate(this, LiveVideoClickRoute{.card = QString::fromStdString(card(m_params).dump()),
                                       .folderWiseCourse = m_params.isFolderWiseCourse,
                                       .fromNotificationHistory = m_params.fromNotificationHistory,
                                       .fromPushNotification = m_params.fromPushNotification,
                                       .closeOnFailure = !m_params.fromPushNotification});
}

}  // namespace app
