/*
 * Lets the student pay by scanning a QR code within a limited time. The payment machine is asked
 * for a code, showCode() loads its picture, and only once the picture is visible do a countdown
 * and a periodic payment check start. Their events go back to the machine, whose states lead to
 * success, expiry or an error in onState(). Each of these ends sets m_left, after which later
 * states and timer starts are ignored.
 */
#include "app/screens/payment/qr_code_payment_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/checkout/after_payment.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/loading.h"
#include "platform/ui/navigator.h"

namespace app {

const QString QRCodePaymentScreen::kNoCode =
    u"Unable to generate QR code at the moment.\nPlease try using other payment methods."_qs;
const QString QRCodePaymentScreen::kExpired = u"Session expired. Please try again!"_qs;
const QString QRCodePaymentScreen::kPaid = u"Payment successful"_qs;

namespace {

QWidget* qrCentred(QWidget* content, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->addWidget(content, 0, Qt::AlignCenter);
    return holder;
}

}  // namespace

QRCodePaymentScreen::QRCodePaymentScreen(CommonPaymentModel model, PaymentAddress storeNotes, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)) {
    setObjectName(u"QRCodePaymentScreen"_qs);
    auto* body = new QWidget;
    m_pages = new QStackedLayout(body);
    // The order of the pages matters because they are selected by index: 0 is the loading view and
    // 1 the code with its timer.
    m_pages->addWidget(qrCentred(new Loading, body));

    auto* codePage = new QWidget(body);
    auto* codeColumn = new QVBoxLayout(codePage);
    codeColumn->setContentsMargins(0, 0, 0, 20);
    auto* codeHolder = new QWidget(codePage);
    // This inner stack switches between the picture and the message that replaces it, while the
    // time below stays in place.
    m_codeSlot = new QStackedLayout(codeHolder);
    m_picture =
        new ImageBuilder({.fit = BoxFit::contain, .radius = 0, .loadingView = new Loading}, codeHolder);
    m_picture->setObjectName(u"qrCodePicture"_qs);
    m_picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_codeSlot->addWidget(m_picture);
    m_message = new QLabel(kNoCode, codeHolder);
    m_message->setObjectName(u"qrCodeMessage"_qs);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_codeSlot->addWidget(m_message);
    codeColumn->addWidget(codeHolder, 1);
    auto* timeRow = new QVBoxLayout;
    // A picture of the app's own: a font may have no glyph for a timer.
    auto* icon = new QLabel(codePage);
    icon->setObjectName(u"qrCodeTimeIcon"_qs);
    icon->setPixmap(AssetHelper::pixmap(AssetHelper::duration(), QSize(28, 28)));
    timeRow->addWidget(icon, 0, Qt::AlignHCenter);
    m_time = new QLabel(timeText(m_remaining), codePage);
    m_time->setObjectName(u"qrCodeTime"_qs);
    m_time->setStyleSheet(u"font-size:18px;"_qs);
    timeRow->addWidget(m_time, 0, Qt::AlignHCenter);
    codeColumn->addLayout(timeRow);
    m_pages->addWidget(codePage);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body}, this));
    // Connected before the machine is asked for a code, so no change of the picture goes
    // unnoticed.
    connect(m_picture, &ImageBuilder::pictureChanged, this, [this] { onPicture(); });

    m_bloc = std::make_shared<QRCodePaymentBloc>(CatalogueSteps::network(this));
    m_subscription = m_bloc->listen([this](const QRCodePaymentState& state) { onState(state); });
    // Store notes that aren't a JSON object are replaced by an empty one, so the event carries an
    // object in either case.
    m_bloc->add(
        CreateQRPaymentEvent{m_model, storeNotes.is_object() ? storeNotes : PaymentAddress::object()});
}

// The timers' callbacks and the listener use this screen, so they are stopped before the machine
// closes and the members go.
QRCodePaymentScreen::~QRCodePaymentScreen() {
    stopTimers();
    m_imageTimeout.stop();
    m_subscription = {};
    m_bloc->close();
    // A coupon applied for this payment is not carried to the next one.
    LocalRepo::clearDiscountModel();
}

// Minutes and seconds are padded to two digits: 299 seconds give 4 and 59, shown as "04:59". From
// 100 minutes on the first part simply grows wider.
QString QRCodePaymentScreen::timeText(std::chrono::seconds remaining) {
    const auto seconds = remaining.count();
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

void QRCodePaymentScreen::onState(const QRCodePaymentState& state) {
    if (m_left) return;
    if (const auto* created = std::get_if<QRCodePaymentCreatedState>(&state)) {
        showCode(created->qrCodePaymentModel);
    } else if (std::holds_alternative<QRCodePaymentSuccessfullState>(state)) {
        m_left = true;
        stopTimers();
        QPointer<platform::Navigator> navigator = platform::Navigator::of(this);
        if (!navigator) return;
        // The message is attached to the navigator because this screen is about to be left.
        UIHelper::showMessage(navigator.data(), kPaid);
        AfterPayment::leaveAfterPayment(*navigator, m_model);
    } else if (const auto* error = std::get_if<QRCodePaymentErrorState>(&state)) {
        leave(error->message);
    } else if (std::holds_alternative<QRCodePaymentTimeOver>(state)) {
        leave(kExpired);
    } else {
        m_pages->setCurrentIndex(0);
    }
}

void QRCodePaymentScreen::showCode(const QRCodePaymentModel& code) {
    m_pages->setCurrentIndex(1);
    m_qrCodeId = QString::fromStdString(code.id);
    const QString link = QString::fromStdString(code.qrCode);
    if (link.trimmed().isEmpty()) {
        showNoCode();
        return;
    }
    m_codeSlot->setCurrentWidget(m_picture);
    // The timeout starts before setPhoto(), so a picture that reports at once finds it running and
    // can stop it.
    m_imageTimeout.startSingleShot(kImageTimeout, [this] {
        if (!m_timersStarted) showNoCode();
    });
    m_picture->setPhoto(link);
}

// Reacts to the picture's first final result. Changes while it is still loading are skipped, and
// once the timers have started further changes have no effect, so the countdown can't be started
// twice.
void QRCodePaymentScreen::onPicture() {
    if (m_left || m_timersStarted || m_picture->isLoading()) return;
    if (m_picture->showsPlaceholder()) {
        // The picture could not be had: nothing to scan, so nothing to wait for.
        if (m_pages->currentIndex() == 1) showNoCode();
        return;
    }
    m_timersStarted = true;
    m_imageTimeout.stop();
    // Queued, so the timers start from the event loop and not within the picture's signal. With
    // this screen as the context, Qt drops the call if the screen is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { startTimers(); }, Qt::QueuedConnection);
}

void QRCodePaymentScreen::showNoCode() {
    m_imageTimeout.stop();
    m_codeSlot->setCurrentWidget(m_message);
}

void QRCodePaymentScreen::startTimers() {
    // The screen may have been left between the queued call and its execution.
    if (m_left) return;
    m_countdown.startPeriodic(kTick, [this] { countdownTick(); });
    m_poll.startPeriodic(kPollInterval, [this] {
        // Without an id there is nothing to ask about, so the check stops itself while the
        // countdown goes on.
        if (m_qrCodeId.trimmed().isEmpty()) {
            m_poll.stop();
            return;
        }
        m_bloc->add(CheckQRPaymentPaymentEvent{m_qrCodeId});
    });
}

void QRCodePaymentScreen::stopTimers() {
    m_countdown.stop();
    m_poll.stop();
}

// Each tick takes off one second, and expiry is noticed one tick after zero is shown. From 2
// seconds the ticks show "00:01" and "00:00", and the third stops both timers and sends the
// time-over event, whose state then closes the screen.
void QRCodePaymentScreen::countdownTick() {
    if (m_remaining < std::chrono::seconds(1)) {
        stopTimers();
        m_bloc->add(QRPaymentTimeOverEvent{});
        return;
    }
    m_remaining -= std::chrono::seconds(1);
    m_time->setText(timeText(m_remaining));
}

void QRCodePaymentScreen::leave(const QString& message) {
    const QString text = message;  // may live in a state that goes with this screen
    m_left = true;
    stopTimers();
    QPointer<platform::Navigator> navigator = platform::Navigator::of(this);
    if (!navigator) return;
    QWidget* below = nullptr;
    // Pops only when this screen is on top, so another route isn't removed in its place. After the
    // pop the screen may be gone, so the rest uses local variables only, and the message goes to
    // the screen now visible or else to the navigator.
    if (navigator->topRoute() == this) {
        navigator->pop();
        below = navigator->topRoute();
    }
    UIHelper::showMessage(below ? below : navigator.data(), text);
}

}  // namespace app
