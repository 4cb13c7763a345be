/*
 * Takes a document picture from the camera or gallery, uploads it and waits until the profile has
 * accepted it before opening the next screen. A tap starts a coroutine that picks and uploads the
 * file, then hands its address to the profile bloc. From there the bloc's states take over: an
 * error unlocks the screen for another try, and success replaces it with the next route. Two
 * flags, one for a run in progress and one for the pending profile update, tie the two halves
 * together.
 */
#include "app/screens/profile/aadhaar_verification.h"

#include "app/blocs/profile/profile_steps.h"
#include "app/blocs/profile/update_profile_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/app_colors.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/profile_routes.h"
#include "app/ui/custom_scaffold.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {
namespace {

// The icon on two light concentric circles, as the tiles draw it.
class DocumentSourceIcon : public QWidget {
public:
    DocumentSourceIcon(const QString& picture, QWidget* parent) : QWidget(parent) {
        m_icon = AssetHelper::pixmap(picture, QSize(50, 50));
        setFixedSize(200, 200);
        // The icon covers much of the tile, so clicks on it must pass through to the button
        // underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QPointF centre = rect().center();
        QColor ring = AppColors::primaryColor();
        ring.setAlphaF(0.06);
        painter.setBrush(ring);
        painter.drawEllipse(centre, 100, 100);
        // The smaller circle is painted over the larger one, so their opacities add up: 1 - 0.94 *
        // 0.88 makes about 17% in the middle against 6% in the outer ring.
        ring.setAlphaF(0.12);
        painter.setBrush(ring);
        painter.drawEllipse(centre, 60, 60);
        // Half of the 50-pixel picture size, which centres the icon on the circles.
        painter.drawPixmap(QPointF(centre.x() - 25, centre.y() - 25), m_icon);
    }

private:
    QPixmap m_icon;
};

// Builds a button whose picture and caption are child widgets in a layout, not the button's own
// icon and text. The label also serves as object name and accessible name, since the button itself
// has no text.
QPushButton* documentSourceTile(const QString& label, const QString& picture, QWidget* parent) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(label);
    tile->setAccessibleName(label);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setStyleSheet(
        QStringLiteral("QPushButton { background: #F5F7FA; border: 1px solid #E3E7EE;"
                       " border-radius: 12px; }"));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(0);
    column->addWidget(new DocumentSourceIcon(picture, tile), 0, Qt::AlignHCenter);
    auto* text = new QLabel(label, tile);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setStyleSheet(
        QStringLiteral("color: black; font-size: 16px; font-weight: 500; background: transparent;"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    // A push button works out its size from its own text and icon and ignores a layout inside it.
    // Without this minimum the 200-pixel icon and the caption could be cut off.
    tile->setMinimumSize(column->sizeHint());
    return tile;
}

}  // namespace

AadhaarVerification::AadhaarVerification(QString title, AnyRoute next, QWidget* parent)
    : QWidget(parent), m_next(std::move(next)) {
    setObjectName(QStringLiteral("AadhaarVerification"));
    m_bloc = platform::BlocProvider::lookup<UpdateProfileBloc>(this);
    // The bloc is looked up, not made here, so states unrelated to this screen can arrive too;
    // onState() sorts them out.
    m_subscription = m_bloc->listen([this](const UpdateProfileState&) { onState(); });

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    auto* instruction = new QLabel(FlavorConfig::instance().aadharVerificationTextTitle, body);
    instruction->setObjectName(QStringLiteral("instruction"));
    instruction->setWordWrap(true);
    instruction->setAlignment(Qt::AlignLeft);
    instruction->setStyleSheet(QStringLiteral("color: grey; font-size: 18px; font-weight: 500;"));
    column->addWidget(instruction);
    m_camera = documentSourceTile(u"Click an image"_qs, AssetHelper::camera(), body);
    m_gallery = documentSourceTile(u"Select from gallery"_qs, AssetHelper::gallery(), body);
    connect(m_camera, &QPushButton::clicked, this, [this] { choose(ImageSource::camera); });
    connect(m_gallery, &QPushButton::clicked, this, [this] { choose(ImageSource::gallery); });
    UIHelper::addToForm(column, m_camera);
    UIHelper::addToForm(column, m_gallery);
    column->addStretch(1);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body, .title = std::move(title)}, this));
}

// A tap is ignored while a pick, an upload or the profile update is still going on, so two runs
// cannot overlap.
void AadhaarVerification::choose(ImageSource source) {
    if (m_busy || m_waiting) return;
    platform::fireAndForget(run(QPointer<AadhaarVerification>(this), source),
                            u"AadhaarVerification.upload"_qs);
}

// Static, with a QPointer to the screen, because the screen may be destroyed while the picker is
// open or the upload runs. The pointer is tested after both steps, before any member is touched
// again.
QCoro::Task<> AadhaarVerification::run(QPointer<AadhaarVerification> self, ImageSource source) {
    self->m_busy = true;
    QString failure;
    try {
        const std::optional<QString> file = UploadMediaPopUp::pick(source, self);
        if (!self) co_return;
        // No file chosen is not treated as an error: the loader is not open yet, so clearing
        // m_busy is enough to allow another try.
        if (!file || file->isEmpty()) {
            self->m_busy = false;
            UIHelper::showMessage(self, QString::fromLatin1(kNoImage));
            co_return;
        }
        self->m_loader.set(UIHelper::showLoaderDialog(self));
        // The upload's own failure text is told first; the failure path below adds its own.
        QPointer<QWidget> context(self.data());
        const ProfileSteps::FailureNotice notice = [context](const QString& message) {
            UIHelper::showMessage(context, message);
        };
        const QString url = co_await ProfileSteps::uploadImage(notice, *file);
        if (!self) co_return;
        // An upload that returns without throwing but gives a blank address counts as failed, so
        // no empty document address reaches the profile.
        if (url.trimmed().isEmpty()) {
            self->fail(QString::fromLatin1(kUploadFailed));
            co_return;
        }
        // The profile must have the document before the next screen opens: that screen asks
        // for it again otherwise.
        self->m_waiting = true;
        // m_waiting is already set at this point, because onState() drops every state that comes
        // while it is false, even one emitted during add(). m_busy stays true until the bloc
        // answers.
        self->m_bloc->add(AadhaarVerificationEvent{url});
        co_return;
    } catch (...) {
        // The text has to be taken inside the handler, while the exception is still the current
        // one.
        failure = platform::currentExceptionText();
    }
    if (self) self->fail(QString::fromLatin1(kErrorPrefix) + failure);
}

// The common way out for upload and profile errors: it clears both flags so the tiles work again,
// and closes the loader before the message is shown.
void AadhaarVerification::fail(const QString& message) {
    m_busy = m_waiting = false;
    m_loader.close();
    UIHelper::showMessage(this, message);
}

// Handles the bloc's answer to the event sent by run(). States that come while nothing is pending
// are ignored.
void AadhaarVerification::onState() {
    if (!m_waiting) return;
    const UpdateProfileState& state = m_bloc->state();
    // The bloc's own message is shown as it is, without the prefix that run() puts before
    // exception texts.
    if (const auto* error = std::get_if<UpdateProfileError>(&state)) {
        fail(error->message);
        return;
    }
    // Any state other than an error or the confirmation leaves the loader open and the wait
    // running.
    if (!std::holds_alternative<AadhaarVerified>(state)) return;
    m_busy = m_waiting = false;
    // Closed before the topRoute() test below, since a route still lying above this screen would
    // keep the next one from opening.
    m_loader.close();
    platform::Navigator* navigator = platform::Navigator::of(this);
    // The message is attached to the navigator because this screen is about to be replaced.
    UIHelper::showMessage(navigator, QString::fromLatin1(kUpdated));
    // If another route lies above this screen, the success is still announced, but no replacement
    // takes place.
    if (navigator && navigator->topRoute() == this) m_next.open(this, {.pushReplacement = true});
}

// Made without a parent, so the caller has to take ownership of the screen.
QWidget* makeScreen(const AadhaarVerificationRoute& route) {
    return new AadhaarVerification(route.title, route.next);
}

}  // namespace app
