#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/blocs/payment/purchases_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

namespace app {

class StatePane;

// The student's purchases, one card each, loaded on every opening and after a cancelled
// subscription. Route name "MyPurchases" (argument "title").
class MyPurchases : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    explicit MyPurchases(QString title, QWidget* parent = nullptr);
    ~MyPurchases() override;

    StatePane* pane() const { return m_pane; }
    PurchasesBloc& bloc() const { return *m_bloc; }
    void routeShownAgain() override;

private:
    void apply(const PurchasesState& state);
    void onAction(const PurchaseActionState& state);
    void closeLoader();

    std::shared_ptr<PurchasesBloc> m_bloc;
    std::shared_ptr<PurchaseActionsBloc> m_actions;
    platform::Subscription m_subscription;
    platform::Subscription m_actionSubscription;
    StatePane* m_pane = nullptr;
    QPointer<QWidget> m_loader;
};

// A completion certificate as a web page, with a button that saves it as a PDF where the student
// picks. Takes the deciphered link. Route name "CertificateScreen" (argument "url").
class CertificateScreen : public QWidget {
    Q_OBJECT

public:
    explicit CertificateScreen(QString url, QWidget* parent = nullptr);

    static const QString kExported;
    static const QString kExportFailed;
    bool exportRunning() const { return m_exporting; }

private:
    void exportCertificate();

    QString m_url;
    bool m_exporting = false;
};

}  // namespace app
