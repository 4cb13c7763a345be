/*
 * Shows the notifications of a shared bloc as one replaceable view inside a scaffold. The
 * constructor listens, draws the current state and asks for a load after the first paint;
 * showState then picks a loading, failure, empty or list view and replaceView swaps it in. List
 * rows read from a shared copy of the loaded notifications, so they don't depend on the bloc's
 * later states. The same two static functions make a card for a row and bind an existing card to
 * another one.
 */
#include "app/screens/notification/notification_history_screen.h"

#include "app/screens/routes/notification_routes.h"

#include <QVBoxLayout>

#include "app/base/logging_helper.h"
#include "app/blocs/notification/notification_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/notification/notification_history_tile.h"
#include "app/screens/notification/orvallis_notification_history_tile.h"
#include "app/storage/local_repo.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/after_first_paint.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"

namespace app {

NotificationHistoryScreen::NotificationHistoryScreen(std::shared_ptr<NotificationBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)) {
    setObjectName(u"NotificationHistoryScreen"_qs);
    if (!m_bloc) m_bloc = platform::BlocProvider::lookup<NotificationBloc>(this);
    // Without stored sign-in data the name stays as it was, and the cards are made with that.
    if (const std::optional<SignInData> user = LocalRepo::getUserData())
        m_userName = QString::fromStdString(user->name);

    m_body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CustomScaffold(
        {.body = m_body, .title = u"Notifications"_qs, .backgroundColor = Qt::white}, this));

    m_subscription = m_bloc->listen([this](const NotificationState& state) {
        // Marking all read after a load leaves the list as it is.
        if (!std::holds_alternative<NotificationCountLoaded>(state)) showState(state);
    });
    showState(m_bloc->state());
    // The load is requested only after the listener is in place, so the states it brings are seen.
    // The callback holds the bloc itself, not the screen.
    afterFirstPaint(this, [bloc = m_bloc] { bloc->add(LoadNotifications{}); });
}

QWidget* NotificationHistoryScreen::getNotificationCard(const PushNotification& notification,
                                                        const QString& userName) {
    if (FlavorConfig::instance().flavor == Flavors::orvallis)
        return new OrvallisNotificationHistoryTile(notification, userName);
    return new NotificationHistoryTile(notification, userName);
}

bool NotificationHistoryScreen::bindNotificationCard(QWidget* card, const PushNotification& notification,
                                                     const QString& userName) {
    try {
        // Goes by the card's real type, not the flavor. A card of neither type, such as the blank
        // widget put in for a row that failed, gives false.
        if (auto* tile = qobject_cast<NotificationHistoryTile*>(card))
            return tile->bind(notification, userName);
        if (auto* tile = qobject_cast<OrvallisNotificationHistoryTile*>(card))
            return tile->bind(notification, userName);
    } catch (...) {
        // A throwing bind is logged and answered with false, as for a card that can't be bound, so
        // the exception doesn't reach the list.
        dLog(u"Error showing another notification in a tile: "_qs + platform::currentExceptionText());
    }
    return false;
}

void NotificationHistoryScreen::showState(const NotificationState& state) {
    if (std::holds_alternative<NotificationInitial>(state) ||
        std::holds_alternative<NotificationLoading>(state)) {
        // Loading after the initial state keeps the indicator shown.
        if (!qobject_cast<Loading*>(m_view)) replaceView(new Loading);
        return;
    }
    if (const auto* error = std::get_if<NotificationError>(&state)) {
        // The retry sends the same event as the opening load; its outcome comes back through the
        // listener.
        replaceView(
            LoadFailureView::forMessage(error->message, [bloc = m_bloc] { bloc->add(LoadNotifications{}); }));
        return;
    }
    const auto* loaded = std::get_if<NotificationsLoaded>(&state);
    // A state that carries no list ends here too, not just an empty list; the flavor's own message
    // wins over the default when it is set.
    if (!loaded || loaded->notifications.empty()) {
        const QString& configured = FlavorConfig::instance().noNotificationMessage;
        replaceView(new NoData(configured.isEmpty() ? QString::fromLatin1(kNoNotifications) : configured,
                               NoDataScreenType::notification));
        return;
    }
    // Rows are made as they scroll into view, newest first.
    const auto notifications = std::make_shared<const std::vector<PushNotification>>(loaded->notifications);
    // Row 0 is the last element: with 3 notifications, rows 0, 1, 2 read indexes 2, 1, 0. The row
    // isn't checked, so it must stay below the size. The explicit return type avoids copying the
    // element, and each copy of the lambda keeps the vector alive.
    const auto at = [notifications](int row) -> const PushNotification& {
        return (*notifications)[notifications->size() - 1 - static_cast<std::size_t>(row)];
    };
    // Copied to a local so that the row callbacks capture the name and not the screen.
    const QString userName = m_userName;
    auto* list = new LazyListView(
        [at, userName](QWidget* parent, int row) -> QWidget* {
            QWidget* tile = nullptr;
            try {
                tile = getNotificationCard(at(row), userName);
            } catch (...) {
                dLog(u"Error building notification tile at index "_qs + QString::number(row) + u": "_qs +
                     platform::currentExceptionText());
                // A blank widget stands in for the failed row, so the other rows keep their
                // indexes and still show.
                tile = new QWidget;
            }
            tile->setParent(parent);
            return tile;
        },
        0);
    list->setObjectName(u"notificationList"_qs);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setReadingColumn(true);
    // The messages in view come in the first frame, those just below it right after.
    list->setFirstScreenfulFirst(true);
    // A card that scrolls out takes the next message of its shape.
    list->setRowRecycler(
        {.kind = [at](int row) { return NotificationHistoryTile::shapeOf(at(row)); },
         .bind = [at, userName](QWidget* card,
                                int row) { return bindNotificationCard(card, at(row), userName); }});
    replaceView(list);
    // Must follow replaceView, which clears m_list.
    m_list = list;
    // Rows are made once the list has its place, size and looks, so none is made for a size it
    // never shows at (or measured twice) before the first frame.
    m_body->layout()->activate();
    list->setItemCount(static_cast<int>(notifications->size()));
}

void NotificationHistoryScreen::replaceView(QWidget* view) {
    // The old view may be the list m_list points to, so both go together; deleting null on the
    // first call is harmless.
    delete m_view;
    m_list = nullptr;
    m_view = view;
    m_body->layout()->addWidget(view);
    // A new child of a visible parent starts hidden, and layouts skip hidden widgets; without this
    // the activate() in showState would give the list no place.
    view->show();
}

QWidget* makeScreen(const NotificationHistoryRoute&) { return new NotificationHistoryScreen; }

}  // namespace app
