/*
 * Offers two picture sources in a bottom sheet and hands the chosen file path back to the caller.
 * show() opens the sheet and waits; a tap runs choose(), which gets a path from pick() and pops
 * the sheet's route with that path as its result, and this is what show() resumes with. pick()
 * uses the picker installed through setPicker(), or the desktop's camera and file dialog when none
 * is installed. That picker is shared by the whole program, so it has to be installed before the
 * first tap it should serve.
 */
#include "app/ui/upload_media_pop_up.h"

#include "app/helpers/app_colors.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "platform/embedder/camera_capture.h"
#include "platform/ui/navigator.h"
#include "platform/ui/responsive.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace app {

namespace {

// Keeps three endings apart: a path for a picture, nullopt for a cancel, and an exception when the
// source could not be used. Callers of pick() can therefore tell the user why no picture came,
// while choose() treats the last two alike.
std::optional<QString> desktopPicker(ImageSource source, QWidget* parent) {
    if (source == ImageSource::camera) {
        const platform::CameraCapture::Result photo = platform::CameraCapture::takePhoto(parent);
        using Outcome = platform::CameraCapture::Outcome;
        switch (photo.outcome) {
            case Outcome::taken:
                return photo.file;
            case Outcome::cancelled:
                return std::nullopt;
            case Outcome::noCamera:
                // Told as such: "nothing picked" would send the user looking for a picture.
                throw std::runtime_error(UploadMediaPopUp::kNoCamera);
            case Outcome::failed:
                throw std::runtime_error(photo.error.toStdString());
        }
    }
    const QString file = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Choose from gallery"), UploadMediaPopUp::pictureFolder(),
        QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif)"));
    // QFileDialog reports a cancel as an empty name, which is turned into nullopt here to match
    // the camera branch.
    if (file.isEmpty()) return std::nullopt;
    return file;
}

}  // namespace

QString UploadMediaPopUp::pictureFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The system may name a Pictures folder that was never created, so its existence is checked as
    // well.
    if (!pictures.isEmpty() && QDir(pictures).exists()) return pictures;
    return QDir::homePath();
}

namespace {

// A static inside a function is built on first use, so setPicker() works even when called during
// the start-up of other static objects.
UploadMediaPopUp::Picker& picker() {
    static UploadMediaPopUp::Picker current;
    return current;
}

// Builds a flat button with a picture above its caption. Both labels let the mouse through, so a
// click on either one reaches the button and sets off its clicked signal.
QPushButton* option(const QString& caption, const QString& picture, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(caption);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* column = new QVBoxLayout(button);
    column->setAlignment(Qt::AlignCenter);
    // Five percent of the height, rounded, but at least 16 pixels: 40.3 gives 40, while 12.4 gives
    // 16.
    const int side = std::max(16, qRound(platform::Responsive::instance().heightPercent(5)));
    auto* image = new QLabel(button);
    image->setPixmap(AssetHelper::pixmap(picture, QSize(side, side)));
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(image, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    auto* text = new QLabel(caption, button);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 500;")
                            .arg(AppColors::primaryColor().name()));
    column->addWidget(text, 0, Qt::AlignHCenter);
    // A QPushButton works out its size hint from its own text and icon, both empty here, and not
    // from a layout inside it. Without this minimum the row could squeeze the picture and caption.
    button->setMinimumSize(column->sizeHint());
    return button;
}

}  // namespace

void UploadMediaPopUp::setPicker(Picker newPicker) { picker() = std::move(newPicker); }

std::optional<QString> UploadMediaPopUp::pick(ImageSource source, QWidget* parent) {
    return picker() ? picker()(source, parent) : desktopPicker(source, parent);
}

UploadMediaPopUp::UploadMediaPopUp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("uploadMediaPopUp"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#uploadMediaPopUp { background: #FAFAFA;"
                       " border-top-left-radius: 20px; border-top-right-radius: 20px; }"));
    setFixedHeight(200);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(15, 10, 15, 20);
    auto* gallery = option(QStringLiteral("Choose from gallery"), AssetHelper::gallery(), this);
    auto* camera = option(QStringLiteral("Take a Picture"), AssetHelper::camera(), this);
    row->addStretch();
    row->addWidget(gallery);
    row->addStretch();
    row->addWidget(camera);
    row->addStretch();
    connect(gallery, &QPushButton::clicked, this, [this] { choose(ImageSource::gallery); });
    connect(camera, &QPushButton::clicked, this, [this] { choose(ImageSource::camera); });
}

// Ends without closing anything when the pick threw, was cancelled or gave an empty path, so the
// user can try the other option.
void UploadMediaPopUp::choose(ImageSource source) {
    std::optional<QString> file;
    try {
        file = pick(source, this);
    } catch (...) {
        file.reset();  // a failed pick leaves the sheet open, silently
    }
    if (!file || file->isEmpty()) return;
    auto* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    // The navigator knows the route's page, which may be this widget or one of its ancestors, so
    // the search climbs from here until it meets a page the navigator holds. The pop happens only
    // if that page is on top; otherwise it would close another route and give it the file path as
    // a result.
    for (QWidget* above = this; above; above = above->parentWidget()) {
        if (navigator->contains(above)) {
            if (navigator->topRoute() == above) navigator->pop(QVariant(*file));
            return;
        }
    }
}

QCoro::Task<std::optional<QString>> UploadMediaPopUp::show(QWidget* context) {
    auto build = [](QWidget* sheet) { return new UploadMediaPopUp(sheet); };
    const QVariant result = co_await BottomSheetHelper().showCustomBottomSheet(context, false, build);
    // An invalid or empty result, as from a sheet that ended without a picture, counts as nothing
    // picked.
    if (!result.isValid() || result.toString().isEmpty()) co_return std::nullopt;
    co_return result.toString();
}

}  // namespace app
