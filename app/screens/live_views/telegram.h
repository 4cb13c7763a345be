#pragma once

#include <memory>

#include <QWidget>

#include "app/blocs/telegram/telegram_bloc.h"

class QVBoxLayout;

namespace app {

// One messenger group: its icon and name; a tap opens its link.
class TelegramCard : public QWidget {
    Q_OBJECT
public:
    explicit TelegramCard(TelegramData group, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TelegramData m_group;
};

// The messenger groups of an item, over the root TelegramBloc (else a machine of its own),
// loaded each time the list is shown; only states of its own item are drawn.
class Telegram : public QWidget {
    Q_OBJECT
public:
    Telegram(QString itemId, QString itemType, std::shared_ptr<TelegramBloc> bloc = {},
             QWidget* parent = nullptr);
    ~Telegram() override;
    void load();
    std::vector<TelegramCard*> cards() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(const TelegramState& state);

    TelegramItem m_item;
    std::shared_ptr<TelegramBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_column = nullptr;
    bool m_drawn = false;
};

}  // namespace app
