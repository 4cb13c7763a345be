#pragma once

#include <memory>

#include <QWidget>

#include "app/blocs/live/telegram_link_reminder_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

// The banner of a bought item's messenger group on its course page: hidden (taking no room)
// until the student's invite link arrives; a tap on it opens the link. When the server wants the
// student's identity verified first, the course page gives way to the item's page on the
// institute's website — only if the page is still the one shown when the answer comes.
class TelegramLinkReminderWidget : public QWidget {
    Q_OBJECT
public:
    TelegramLinkReminderWidget(QString itemId, QString itemType,
                               std::shared_ptr<TelegramLinkReminderBloc> bloc = {},
                               QWidget* parent = nullptr);
    ~TelegramLinkReminderWidget() override;

    bool bannerShown() const { return m_banner != nullptr && !m_hidden; }
    const QString& inviteLink() const { return m_inviteLink; }
    QWidget* banner() const { return m_banner; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void apply(const TelegramReminderState& state);
    void leaveForWebsite(const QString& websiteLink);

    QString m_itemId;
    QString m_itemType;
    std::shared_ptr<TelegramLinkReminderBloc> m_bloc;
    platform::Subscription m_subscription;
    QString m_inviteLink;
    QWidget* m_banner = nullptr;
    bool m_hidden = true;
};

}  // namespace app
