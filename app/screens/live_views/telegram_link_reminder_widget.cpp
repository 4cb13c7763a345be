/*
 * Asks for the invite link of one item's group as soon as it is built and reacts when the answer
 * comes. apply() either builds the banner and lets the widget grow from zero height, or passes a
 * website link to leaveForWebsite(), which closes the page through the navigator. Other states
 * change nothing. The mouse handlers work from the banner's geometry and m_hidden, and open the
 * link stored along with the banner.
 */
#include "app/screens/live_views/telegram_link_reminder_widget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/ui_helper.h"
#include "platform/ui/navigator.h"

namespace app {

TelegramLinkReminderWidget::TelegramLinkReminderWidget(QString itemId, QString itemType,
                                                       std::shared_ptr<TelegramLinkReminderBloc> bloc,
                                                       QWidget* parent)
    : QWidget(parent), m_itemId(std::move(itemId)), m_itemType(std::move(itemType)), m_bloc(std::move(bloc)) {
    setObjectName(u"TelegramLinkReminderWidget"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    setMaximumHeight(0);
    if (!m_bloc) m_bloc = std::make_shared<TelegramLinkReminderBloc>(CatalogueSteps::network(this));
    m_subscription = m_bloc->listen([this](const TelegramReminderState& state) { apply(state); });
    // Sent after subscribing, so an answer emitted during add() still reaches apply().
    m_bloc->add(FetchTelegramReminderLink{m_itemId, m_itemType});
}

// Ends the callback, which holds a bare this; a bloc passed in may live on after the widget.
TelegramLinkReminderWidget::~TelegramLinkReminderWidget() { m_subscription.reset(); }

void TelegramLinkReminderWidget::apply(const TelegramReminderState& state) {
    if (const auto* ready = std::get_if<TelegramReminderReady>(&state)) {
        // Shown once; the banner never hides again while it lives.
        if (m_banner) return;
        m_inviteLink = ready->inviteLink;
        m_banner = new QWidget(this);
        m_banner->setObjectName(u"telegramReminderBanner"_qs);
        m_banner->setAttribute(Qt::WA_StyledBackground);
        m_banner->setCursor(Qt::PointingHandCursor);
        m_banner->setStyleSheet(
            u"#telegramReminderBanner { background: white; border: 1px solid #BDBDBD; border-radius: 10px; }"_qs);
        auto* row = new QHBoxLayout(m_banner);
        row->setContentsMargins(12, 8, 12, 8);
        auto* icon = new QLabel(m_banner);
        icon->setFixedSize(22, 22);
        icon->setPixmap(QPixmap(u":/assets/images/telegram.png"_qs)
                            .scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto* text = new QLabel(u"Join our Telegram Group"_qs, m_banner);
        text->setObjectName(u"telegramReminderText"_qs);
        text->setStyleSheet(u"font-weight: bold;"_qs);
        auto* redirect = new QLabel(m_banner);
        redirect->setFixedSize(18, 18);
        redirect->setPixmap(QIcon(u":/assets/images/redirect.svg"_qs).pixmap(18, 18));
        row->addWidget(icon);
        row->addWidget(text, 1);
        row->addWidget(redirect);
        // Margins and height open up together with the banner; until now both were zero, so the
        // page showed no gap.
        layout()->setContentsMargins(10, 8, 10, 8);
        layout()->addWidget(m_banner);
        m_hidden = false;
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else if (const auto* unverified = std::get_if<TelegramReminderUnverified>(&state)) {
        leaveForWebsite(unverified->websiteLink);
    }
}

void TelegramLinkReminderWidget::leaveForWebsite(const QString& websiteLink) {
    QPointer<platform::Navigator> navigator(platform::Navigator::of(this));
    if (!navigator) {
        // Without a navigator there is no page to close, so the link opens at once and this widget
        // stays.
        if (!websiteLink.isEmpty()) UIHelper::openLinks(this, websiteLink);
        return;
    }
    // After the machine's emit: closing the page destroys this banner and its machine.
    QPointer<TelegramLinkReminderWidget> self(this);
    // The navigator is the timer's context, so the call is dropped if it is destroyed first; self
    // turns null if the banner goes in the meantime.
    QTimer::singleShot(0, navigator, [self, navigator, websiteLink] {
        // Only the page this banner sits on is closed: a student who moved on keeps the screen.
        QWidget* top = navigator->topRoute();
        if (self && top && (top == self || top->isAncestorOf(self))) navigator->pop();
        // The pop may have destroyed this widget, so the navigator is the context here. The link
        // opens even when no page was closed.
        if (!websiteLink.isEmpty()) UIHelper::openLinks(navigator, websiteLink);
    });
}

void TelegramLinkReminderWidget::mousePressEvent(QMouseEvent* event) {
    // Taking the press makes the release come here, wherever on the row it was pressed.
    if (event->button() == Qt::LeftButton && m_banner && !m_hidden &&
        m_banner->geometry().contains(event->position().toPoint()))
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void TelegramLinkReminderWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_banner || m_hidden) return;
    // The banner is a direct child, so its geometry and the event share coordinates; letting go in
    // the margins or outside opens nothing.
    if (m_banner->geometry().contains(event->position().toPoint())) UIHelper::openLinks(this, m_inviteLink);
}

}  // namespace app
