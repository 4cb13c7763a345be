/*
 * Shows the student's purchases as cards, and a certificate page that can be exported as a PDF.
 * Two state machines drive the list: one loads the purchases, and apply() turns its states into
 * the pane's content; the other serves the cards' buttons, and onAction() answers its states with
 * a loader, a message or the screen for a link. A cancelled subscription makes the first machine
 * load again. The certificate screen stands apart: it embeds the web screen without its app bar
 * and runs one export at a time as a detached coroutine.
 */
#include "app/screens/payment/my_purchases.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/export_service.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/payment/purchases_card.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/web_routes.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/responsive.h"
#include "app/screens/routes/payment_routes.h"

namespace app {

MyPurchases::MyPurchases(QString title, QWidget* parent) : QWidget(parent) {
    setObjectName(u"MyPurchases"_qs);
    m_pane = new StatePane;
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = m_pane, .title = std::move(title)}, this));
    m_pane->showLoading();
    NetworkHelper& network = CatalogueSteps::network(this);
    m_bloc = std::make_shared<PurchasesBloc>(network);
    m_actions = std::make_shared<PurchaseActionsBloc>(network);
    // Both listeners are attached before the first load is requested, so no state of that load can
    // be missed.
    m_subscription = m_bloc->listen([this](const PurchasesState& state) { apply(state); });
    m_actionSubscription = m_actions->listen([this](const PurchaseActionState& state) { onAction(state); });
    m_bloc->add(LoadPurchases{});
}

// The subscriptions go first, so that no state reaches this half-destroyed screen while the loader
// is closed and the two machines shut down.
MyPurchases::~MyPurchases() {
    m_subscription = {};
    m_actionSubscription = {};
    closeLoader();
    m_bloc->close();
    m_actions->close();
}

void MyPurchases::routeShownAgain() { m_bloc->add(LoadPurchases{}); }

void MyPurchases::apply(const PurchasesState& state) {
    if (const auto* loaded = std::get_if<PurchasesLoaded>(&state)) {
        // Cards side by side on a wide window: one across a desktop's width would draw its
        // picture a screen high.
        CustomListBuilder::Params params;
        params.itemCount = static_cast<int>(loaded->purchases.size());
        params.maxCardWidth = platform::Responsive::kMaxCardWidth;
        // The builder keeps its own copy of the purchases, so it doesn't depend on how long this
        // state lives. The position is used unchecked, so itemCount must stay the size of the same
        // list.
        params.itemBuilder = [purchases = loaded->purchases, this](QWidget* parent,
                                                                   int position) -> QWidget* {
            return new PurchasesCard(purchases[static_cast<std::size_t>(position)], *m_actions, parent);
        };
        m_pane->show(new CustomListBuilder(std::move(params)));
    } else if (std::holds_alternative<PurchasesNoData>(state)) {
        m_pane->show(new NoData(u"No data"_qs));
    } else if (const auto* error = std::get_if<PurchasesError>(&state)) {
        auto* text = new QLabel(error->message);
        text->setObjectName(u"purchasesError"_qs);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        m_pane->show(text);
    } else {
        m_pane->showLoading();
    }
}

// Pops the loader only while it is the top route, since pop() would otherwise remove whatever lies
// above it. The pointer is cleared either way; as a QPointer it is also null once the dialog has
// been destroyed elsewhere.
void MyPurchases::closeLoader() {
    if (!m_loader) return;
    platform::Navigator* navigator = platform::Navigator::of(m_loader);
    if (navigator && navigator->topRoute() == m_loader) navigator->pop();
    m_loader = nullptr;
}

void MyPurchases::onAction(const PurchaseActionState& state) {
    if (std::holds_alternative<PurchaseActionBusy>(state)) {
        // Repeated busy states share one loader; a second would overwrite the pointer to the
        // first, which could then no longer be closed from here.
        if (!m_loader) m_loader = UIHelper::showLoaderDialog(this);
        return;
    }
    // This must come before any navigation: with a new route on top, closeLoader() would no longer
    // find the loader there and would leave it open beneath.
    closeLoader();
    if (const auto* link = std::get_if<PurchaseLinkReady>(&state)) {
        if (link->kind == PurchaseLinkReady::Kind::invoice)
            navigate(this, MyWebViewRoute{.url = link->url});
        else
            navigate(this, CertificateRoute{.url = link->url});
    } else if (const auto* message = std::get_if<PurchaseActionMessage>(&state)) {
        UIHelper::showMessage(this, message->text);
    } else if (std::holds_alternative<SubscriptionCancelled>(state)) {
        m_bloc->add(LoadPurchases{});
    }
}

const QString CertificateScreen::kExported = u"Certificate exported successfully : \n"_qs;
const QString CertificateScreen::kExportFailed = u"Error exporting Certificate"_qs;

CertificateScreen::CertificateScreen(QString url, QWidget* parent) : QWidget(parent), m_url(std::move(url)) {
    setObjectName(u"CertificateScreen"_qs);
    QWidget* page = screenFor(MyWebViewRoute{.url = m_url, .showAppBar = false});
    auto* download = new QToolButton;
    download->setObjectName(u"exportCertificate"_qs);
    download->setText(u"⤓"_qs);
    download->setAccessibleName(u"Export certificate"_qs);
    download->setFixedSize(56, 56);
    download->setStyleSheet(
        u"QToolButton{background:%1;color:white;border-radius:28px;font-size:24px;}"_qs.arg(
            palette().color(QPalette::Highlight).name()));
    connect(download, &QToolButton::clicked, this, [this] { exportCertificate(); });
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = page, .floatingActionButton = download}, this));
}

void CertificateScreen::exportCertificate() {
    if (m_exporting) return;
    m_exporting = true;
    // The lambda captures nothing and takes its values as parameters: a coroutine copies
    // parameters into its frame, while captures would die with the lambda object at the end of
    // this function.
    const auto run = [](QPointer<CertificateScreen> self, QString url) -> QCoro::Task<> {
        ExportService::Request request;
        request.title = u"Certificate"_qs;
        request.contentType = DownloadContentType::pdf;
        request.url = url;
        // The handlers only note the outcome, because co_await isn't allowed inside a catch block.
        // A cancelled export leaves the message empty, and then no dialog appears.
        QString message;
        try {
            const QString path = co_await ExportService::exportToDevice(std::move(request), self);
            message = kExported + path + u" "_qs;
        } catch (const UserCancelledExportException&) {
            message.clear();
        } catch (...) {
            message = kExportFailed;
        }
        // The screen may be destroyed during the export, so its members are touched only after
        // this test. The flag is reset before the dialog is awaited, which lets a new export start
        // while the dialog is open.
        if (!self) co_return;
        self->m_exporting = false;
        if (!message.isEmpty()) co_await UIHelper::showDialogMessage(self, message);
    };
    platform::fireAndForget(run(this, m_url), u"certificate export"_qs);
}

}  // namespace app
