/*
 * Stacks the PDF viewer, a watermark and the AI-summary button in one grid cell and adds a menu
 * for exporting the document. A notifier owned by the screen links the parts: it is handed to the
 * viewer, and the menu stays hidden while its value is 0. An export runs as a detached coroutine
 * that may outlive the screen, so it knows the screen through a QPointer and reports its end
 * through a callback.
 */
#include "app/screens/pdf_viewer/my_pdf_viewer.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/errors/crash_reporter.h"
#include "app/helpers/export_service.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/pdf_viewer/pdf_viewer_selector.h"
#include "app/screens/player/watermark.h"
#include "app/storage/file_fetch.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/use_ai_widget.h"
#include "app/ui/value_notifier.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// The radius of 28 is half the fixed size of 56, which makes the button a circle; change the two
// together.
QToolButton* roundButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setFixedSize(56, 56);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        u"QToolButton { background: #1e88e5; color: white; border-radius: 28px;"
        u" font-weight: bold; }"_qs);
    return button;
}

// The export of one viewer: the local copy, the save dialog, then what the student is told.
QCoro::Task<> exportPdf(QPointer<MyPDFViewer> viewer, QString title, QString link,
                        std::function<void()> done) {
    // Stays empty when the student cancels, and an empty message opens no dialog at the end. The
    // cancel handler stands before the general one, so a cancel is not reported as a failed
    // export.
    QString message;
    try {
        const QString copy = co_await FileFetch::fetchLocalPdfCopy(link);
        ExportService::Request request;
        request.title = title;
        request.contentType = DownloadContentType::pdf;
        request.cachedFilePath = copy;
        co_await ExportService::exportToDevice(std::move(request), viewer);
        message = QString::fromLatin1(MyPDFViewer::kExported);
    } catch (const UserCancelledExportException&) {
    } catch (const std::exception&) {
        message = QString::fromLatin1(MyPDFViewer::kExportFailed);
    }
    // Called before the dialog, so the running flag is already clear while the message is open and
    // a new export can be started.
    done();
    // The screen may have been closed during the awaits above, so the pointer is tested again
    // here; without a screen the outcome goes unannounced.
    if (viewer && !message.isEmpty()) co_await UIHelper::showDialogMessage(viewer, message);
}

}  // namespace

MyPDFViewer::MyPDFViewer(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"MyPDFViewer"_qs);
    CrashReporter::instance().setCustomKey(u"onPdfScreen"_qs, u"true"_qs);
    LocalRepo::setLastUsedScreen();
    // Download and the web view are never offered on this platform; other flags leave export unset.
    const QString flag = m_params.saveFlag.value_or(QString());
    m_showExportButton = flag == u"1"_qs || flag == u"3"_qs;
    m_pdfLoadingListener = new ValueNotifier(0, this);

    const std::optional<SignInData> user = LocalRepo::getUserData();
    const QString phone = user ? QString::fromStdString(user->phone) : QString();

    auto* body = new QWidget;
    auto* stack = new QGridLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    // Without a link no viewer is created, so none can raise the notifier, and the options menu
    // stays hidden as well.
    if (m_params.url.isEmpty()) {
        auto* text = new QLabel(QString::fromLatin1(kUnexpected), body);
        text->setObjectName(u"pdfUnexpected"_qs);
        text->setAlignment(Qt::AlignCenter);
        stack->addWidget(text, 0, 0);
    } else {
        stack->addWidget(new PdfViewerSelector(m_params.url, flag, m_pdfLoadingListener, phone, body), 0, 0);
    }
    // Widgets in the same cell are drawn in the order they were created. The watermark therefore
    // lies over the pages, and the AI button, created last, over the watermark.
    stack->addWidget(new Watermark(true, body), 0, 0);
    stack->addWidget(new UseAiWidget(m_params.summaryLink, AiSummaryType::pdf, body), 0, 0,
                     Qt::AlignHCenter | Qt::AlignBottom);

    // With no flag, or with the options forced hidden, buildOptions is not called and m_options
    // stays null, which is what hasOptions tests.
    QWidget* fab = flag.isEmpty() || m_params.forceHideSaveOptions ? nullptr : buildOptions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CustomScaffold::Params frame{
        .body = body, .showAppBar = m_params.showAppbar, .floatingActionButton = fab};
    if (m_params.showAppbar) frame.title = m_params.title;
    layout->addWidget(new CustomScaffold(std::move(frame), this));
}

// Takes back the mark set by setLastUsedScreen in the constructor, so it does not outlast the
// screen.
MyPDFViewer::~MyPDFViewer() { LocalRepo::clearLastUsedScreen(); }

// Must run after the three visibility fields are set and after the loading notifier exists, as it
// reads them all while building.
QWidget* MyPDFViewer::buildOptions() {
    m_options = new QWidget;
    m_options->setObjectName(u"pdfOptions"_qs);
    auto* column = new QVBoxLayout(m_options);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* entries = new QWidget(m_options);
    entries->setObjectName(u"pdfOptionEntries"_qs);
    auto* list = new QVBoxLayout(entries);
    list->setContentsMargins(0, 0, 0, 0);
    auto* web = roundButton(u"pdfWebViewOption"_qs, u"\U0001F310"_qs, entries);
    // An entry hidden explicitly stays hidden when its parent is shown, so the toggle below can
    // show and hide the whole group without knowing which entries are allowed.
    web->setVisible(m_showWebViewButton);
    auto* download = roundButton(u"pdfDownloadOption"_qs, u"\u2193"_qs, entries);
    download->setVisible(m_showDownloadButton);
    auto* exportButton = roundButton(u"pdfExportOption"_qs, u"Export"_qs, entries);
    exportButton->setVisible(m_showExportButton);
    connect(exportButton, &QToolButton::clicked, this, &MyPDFViewer::onExportButtonPressed);
    list->addWidget(web);
    list->addWidget(download);
    list->addWidget(exportButton);
    entries->hide();
    auto* toggle = roundButton(u"pdfOptionsToggle"_qs, u"\u2630"_qs, m_options);
    connect(toggle, &QToolButton::clicked, this, [options = m_options, entries, toggle] {
        entries->setVisible(!entries->isVisible());
        // Visibility is read again after the change, so the sign matches the new state: a cross
        // while the menu is open, three bars while it is closed.
        toggle->setText(entries->isVisible() ? u"\u2715"_qs : u"\u2630"_qs);
        // The menu grows upwards from where its button sits.
        const QPoint corner = options->geometry().bottomRight();
        options->adjustSize();
        // The corner was taken before the resize, and QRect counts it as left + width - 1, hence
        // the two ones. A 56 by 56 menu at (100, 300) has its corner at (155, 355); grown to 56 by
        // 120 it moves to (100, 236), so the corner stays put.
        options->move(corner - QPoint(options->width() - 1, options->height() - 1));
    });
    column->addWidget(entries);
    column->addWidget(toggle);
    // Nothing until the viewer says the document has loaded.
    m_options->setVisible(m_pdfLoadingListener->value() != 0);
    // The menu itself is the context object, so the connection ends with it and the captured
    // pointer cannot be used afterwards.
    connect(m_pdfLoadingListener, &ValueNotifier::valueChanged, m_options,
            [options = m_options](int loaded) { options->setVisible(loaded != 0); });
    return m_options;
}

void MyPDFViewer::onExportButtonPressed() {
    if (m_exportRunning) return;
    // Set before the coroutine is called: it may run some way, or even finish, before the call
    // returns, and a flag set afterwards could then stay true and block later exports.
    m_exportRunning = true;
    QPointer<MyPDFViewer> self(this);
    // Title and link are passed by value, so the coroutine has its own copies should the screen go
    // away while it waits.
    platform::fireAndForget(exportPdf(self, m_params.title, m_params.url,
                                      [self] {
                                          if (self) self->m_exportRunning = false;
                                      }),
                            u"PDF export"_qs);
}

}  // namespace app
