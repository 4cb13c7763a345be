#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "app/blocs/live/workshop_bloc.h"

class QVBoxLayout;

namespace app {

// The rules of the workshop cards and pages.
class WorkshopText {
public:
    WorkshopText() = delete;

    // A server value's text form ("1" for the number 1 and the text "1" alike).
    static QString text(const nlohmann::ordered_json& value);
    // "FREE" for the prices "-3", "-10" and "0", else "₹ <price>" (the price card: no blank).
    static QString priceText(const nlohmann::ordered_json& price, bool withBlank = true);
    static bool isFree(const nlohmann::ordered_json& price);
    // 45 → "45min", 60 → "1hr", 90 → "1hr 30min".
    static QString getDuration(std::int64_t minutes);
    // The description's text, cut at its last blank within 150 characters and ended with "…/"
    // when longer.
    static QString getTwoLineSummary(const QString& html);
    static bool buyShown(const WorkShop& workshop);
    static bool recurring(const WorkShop& workshop);
    static int bottomGap(const WorkShop& workshop);
    // 1 (Sessions) for a purchased recurring workshop, else 0 (Description).
    static int firstTab(const WorkShop& workshop);
    // Joining is open only for the number 1.
    static bool mayJoin(const WorkShopSession& session);
};

// One workshop of the list: picture, title, price, summary, dates and "View".
class WorkshopCard : public QWidget {
    Q_OBJECT
public:
    WorkshopCard(WorkShop workshop, std::function<void(const WorkShop&)> onView, QWidget* parent = nullptr);
};

// The workshop list over its own WorkshopBloc, loaded each time it is shown.
class WorkshopScreen : public QWidget {
    Q_OBJECT
public:
    explicit WorkshopScreen(QString title, std::shared_ptr<WorkshopBloc> bloc = {},
                            QWidget* parent = nullptr);
    ~WorkshopScreen() override;
    void load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(const WorkshopState& state);

    QString m_title;
    std::shared_ptr<WorkshopBloc> m_bloc;
    platform::Subscription m_subscription;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column = nullptr;
};

// One session: title and status, dates, and "Join Session" (open only when joining is).
class WorkshopSessionCard : public QWidget {
    Q_OBJECT
public:
    WorkshopSessionCard(WorkShopSession session, std::function<void(const WorkShopSession&)> onJoin,
                        QWidget* parent = nullptr);
};

// The sessions of one workshop: only states naming that workshop are drawn, the loading view
// until they come.
class WorkshopSessionsScreen : public QWidget {
    Q_OBJECT
public:
    WorkshopSessionsScreen(QString workshopId, int bottomGap, std::shared_ptr<WorkShopSessionBloc> bloc,
                           QWidget* parent = nullptr);
    ~WorkshopSessionsScreen() override;
    bool showsLoading() const;
    std::vector<WorkshopSessionCard*> cards() const;

private:
    void apply(const WorkShopSessionState& state);

    QString m_workshopId;
    int m_bottomGap;
    std::shared_ptr<WorkShopSessionBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
};

// A workshop's page: header, the description and (recurring) sessions tabs, the price card.
class WorkshopDetailsScreen : public QWidget {
    Q_OBJECT
public:
    explicit WorkshopDetailsScreen(WorkShop workshop, std::shared_ptr<WorkShopSessionBloc> bloc = {},
                                   QWidget* parent = nullptr);
    WorkshopSessionsScreen* sessions() const { return m_sessions; }
    int initialTab() const { return m_initialTab; }
    // Starts the purchase of the workshop (the "Buy Now" of the price card).
    void buy();

protected:
    void showEvent(QShowEvent* event) override;

private:
    WorkShop m_workshop;
    std::shared_ptr<WorkShopSessionBloc> m_bloc;
    WorkshopSessionsScreen* m_sessions = nullptr;
    int m_initialTab = 0;
};

}  // namespace app
