/*
 * Holds the frame and shared pieces of the class cards: a bordered box that turns a click into one
 * stored callback, and static builders for pictures, the PDF button and titles. A left click
 * released inside the card goes through mouseReleaseEvent() to tap(), which runs the callback if
 * one was set. The builders keep no state and hand back widgets owned by the parent they were
 * given.
 */
#include "app/screens/classic_course/card_frame.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/ui/image_builder.h"
#include "platform/ui/pressable.h"

namespace app {

CardFrame::CardFrame(QWidget* parent) : QFrame(parent) {
    platform::Pressable::attach(this, [this] { tap(); });
    setCursor(Qt::PointingHandCursor);
    // In a style sheet Qt writes the namespace separator as two dashes. Naming this class keeps
    // the border off the labels inside, which are QFrames too.
    setStyleSheet(u"app--CardFrame { background: white; border: 1px solid #E0E0E0; border-radius: 8px; }"_qs);
}

void CardFrame::tap() {
    if (m_onTap) m_onTap();
}

void CardFrame::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Releasing outside the card cancels the tap, as with a button. tap() comes last, so nothing
    // here touches the card after the callback.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

QWidget* CardFrame::picture(const QString& address, bool locked, int lockSize, QWidget* parent) {
    QWidget* image = nullptr;
    if (address.startsWith(u"assets/"_qs)) {
        // A shipped picture stands in for a missing one.
        auto* label = asset(address, {72, 72}, parent);
        // asset() fixed the label at 72 by 72. Lifting the maximum lets it grow with its column
        // while the centred pixmap keeps its size.
        label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        label->setMinimumSize(72, 72);
        label->setAlignment(Qt::AlignCenter);
        image = label;
    } else {
        ImageBuilder::Params params;
        params.photo = address;
        params.fit = BoxFit::contain;
        params.aspectRatio = 16.0 / 9.0;
        image = new ImageBuilder(std::move(params), parent);
    }
    image->setObjectName(u"classPicture"_qs);
    if (locked) {
        auto* lock = new QLabel(image);
        lock->setObjectName(u"lockIcon"_qs);
        lock->setPixmap(AssetHelper::pixmap(AssetHelper::lock(), QSize(lockSize, lockSize)));
        // Clicks on the lock fall through to the picture beneath it.
        lock->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* centre = new QVBoxLayout(image);
        centre->addWidget(lock, 0, Qt::AlignCenter);
    }
    return image;
}

QLabel* CardFrame::asset(const QString& path, QSize size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(AssetHelper::pixmap(path, size));
    label->setFixedSize(size);
    return label;
}

QToolButton* CardFrame::viewPdfButton(int side, std::function<void()> onTap, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(u"viewPdfButton"_qs);
    button->setIcon(QIcon(AssetHelper::pixmap(AssetHelper::viewPdfDialog(), {side, side})));
    button->setIconSize({side, side});
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QToolButton::clicked, button, std::move(onTap));
    return button;
}

QLabel* CardFrame::title(const QString& text, int pointSize, bool bold, int lines, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"cardTitle"_qs);
    label->setWordWrap(lines > 1);
    QFont font = label->font();
    font.setPixelSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    // The limit comes from the font just set: with a line spacing of 18, two lines give 2 * 18 + 2
    // = 38 pixels, and further lines are cut off.
    label->setMaximumHeight(QFontMetrics(font).lineSpacing() * lines + 2);
    return label;
}

}  // namespace app
