/*
 * Gives ordinary widgets an opacity, background, corner radius, content mode and rotation by
 * keeping them as dynamic properties. The setters store a value and request a repaint; a widget
 * shows it only if its own painting reads it back, for example through effectiveAlpha and
 * paintBackground. Inside the callback of animate, setAlpha adds a fade to the collecting group
 * instead of changing the opacity at once. That group is held in one global pointer, so these
 * calls belong on the GUI thread.
 */
#include "desktop/tessel/controls/view_helpers.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>
#include <cmath>

namespace tessel {

namespace {

// Storing an invalid QVariant under one of these names removes the property, and reading it then
// gives an invalid value.
constexpr const char* alphaKey = "tsAlpha";
constexpr const char* alphaAnimationKey = "tsAlphaAnimation";
constexpr const char* backgroundKey = "tsBackgroundColor";
constexpr const char* cornerRadiusKey = "tsCornerRadius";
constexpr const char* contentModeKey = "tsContentMode";
constexpr const char* rotationKey = "tsRotation";

// The group that `animate` is collecting into, while its callback runs.
QParallelAnimationGroup* collectingGroup = nullptr;

// A newer change of the opacity takes over from a running animation: the animation only acts
// while the view still names it as its own.
void stopAlphaAnimation(QWidget* view) { view->setProperty(alphaAnimationKey, QVariant()); }

// Kept as a number: it is only compared, never followed, so a finished animation cannot dangle.
bool isCurrentAnimation(const QWidget* view, const QObject* animation) {
    // A missing property reads as 0, which matches no live animation.
    return view->property(alphaAnimationKey).value<quintptr>() == reinterpret_cast<quintptr>(animation);
}

// Leaves the animation mark alone, so a running fade can store its steps without cancelling itself
// as setAlpha would.
void storeAlpha(QWidget* view, double value) {
    view->setProperty(alphaKey, value);
    view->update();
}

}  // namespace

double alpha(const QWidget* view) {
    const QVariant value = view->property(alphaKey);
    return value.isValid() ? value.toDouble() : 1.0;
}

void setAlpha(QWidget* view, double value) {
    // Needed on both paths: an older fade still running would otherwise overwrite the new opacity
    // with its next step.
    stopAlphaAnimation(view);
    if (!collectingGroup) {
        storeAlpha(view, value);
        return;
    }
    auto* animation = new QVariantAnimation(collectingGroup);
    // The fade starts from the opacity of this moment, so one that replaces another at 0.4 goes on
    // from 0.4 without a jump.
    animation->setStartValue(alpha(view));
    animation->setEndValue(value);
    animation->setDuration(collectingGroup->property("durationMs").toInt());
    // The view may be destroyed during the fade; the pointer is then null and the remaining steps
    // do nothing.
    QPointer<QWidget> target(view);
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation,
                     [target, animation](const QVariant& v) {
                         if (target && isCurrentAnimation(target, animation))
                             storeAlpha(target, v.toDouble());
                     });
    QObject::connect(animation, &QAbstractAnimation::finished, animation, [target, animation] {
        // Only the current fade may clear the mark, or an older one finishing late would cancel
        // its successor.
        if (target && isCurrentAnimation(target, animation)) stopAlphaAnimation(target);
    });
    view->setProperty(alphaAnimationKey, QVariant::fromValue(reinterpret_cast<quintptr>(animation)));
    collectingGroup->addAnimation(animation);
}

double effectiveAlpha(const QWidget* view) {
    double result = 1.0;
    // Multiplies from the view up to and including its window: 0.5 inside a parent of 0.5 gives
    // 0.25. A dialog's parent lies beyond the window and does not count.
    for (const QWidget* w = view; w; w = w->isWindow() ? nullptr : w->parentWidget()) result *= alpha(w);
    return result;
}

std::optional<QColor> backgroundColor(const QWidget* view) {
    const QVariant value = view->property(backgroundKey);
    if (!value.isValid()) return std::nullopt;
    return value.value<QColor>();
}

void setBackgroundColor(QWidget* view, std::optional<QColor> color) {
    view->setProperty(backgroundKey, color ? QVariant(*color) : QVariant());
    view->update();
}

// An unset radius reads as 0, which paints square corners.
double cornerRadius(const QWidget* view) { return view->property(cornerRadiusKey).toDouble(); }

void setCornerRadius(QWidget* view, double radius) {
    view->setProperty(cornerRadiusKey, radius);
    view->update();
}

void paintBackground(QPainter& painter, const QWidget* view) {
    const std::optional<QColor> color = backgroundColor(view);
    if (!color) return;
    const double radius = cornerRadius(view);
    if (radius <= 0) {
        painter.fillRect(view->rect(), *color);
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(view->rect()), radius, radius);
    // Keeps the antialiasing hint from leaking into what the caller paints next; the caller's
    // opacity still applies to the fill.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, *color);
    painter.restore();
}

ContentMode contentMode(const QWidget* view) {
    const QVariant value = view->property(contentModeKey);
    if (!value.isValid()) return ContentMode::scaleAspectFit;
    const auto mode = static_cast<ContentMode>(value.toInt());
    // Centred content reports aspect fit as its scaling; isContentCentered reads the raw property
    // to tell the two apart.
    return mode == ContentMode::center ? ContentMode::scaleAspectFit : mode;
}

void setContentMode(QWidget* view, ContentMode mode) {
    switch (mode) {
        case ContentMode::scaleToFill:
        case ContentMode::scaleAspectFit:
        case ContentMode::scaleAspectFill:
        case ContentMode::center:
            view->setProperty(contentModeKey, static_cast<int>(mode));
            view->update();
            return;
        default:
            return;
    }
}

bool isContentCentered(const QWidget* view) {
    const QVariant value = view->property(contentModeKey);
    return value.isValid() && value.toInt() == static_cast<int>(ContentMode::center);
}

void centerRotate(QWidget* view, double degrees) {
    // The angle replaces the earlier one and is not added to it.
    view->setProperty(rotationKey, degrees);
    view->update();
}

double rotation(const QWidget* view) { return view->property(rotationKey).toDouble(); }

void layoutIfNeeded(QWidget* view) {
    if (view->layout()) view->layout()->activate();
}

void animate(double seconds, const std::function<void()>& animations,
             const std::function<void(bool)>& completion) {
    // Owned by the application until it stops, so one still running at exit is freed with it.
    auto* group = new QParallelAnimationGroup(QCoreApplication::instance());
    // 0.25 seconds become 250 ms. This has to be set before the callback runs, because setAlpha
    // reads it for each fade it adds.
    group->setProperty("durationMs", static_cast<int>(std::lround(seconds * 1000)));
    // Restoring the outer group lets a nested call collect its own fades, while later changes in
    // the outer callback still join the outer group.
    QParallelAnimationGroup* outer = collectingGroup;
    collectingGroup = group;
    if (animations) animations();
    collectingGroup = outer;
    // With no fades collected, the completion runs before animate returns; otherwise it waits for
    // the group to finish.
    if (group->animationCount() == 0) {
        delete group;
        if (completion) completion(true);
        return;
    }
    // Connected before the start, since a group with a duration of 0 can finish inside start. A
    // fade that was taken over still runs out its time, so it does not bring the completion
    // forward.
    if (completion)
        QObject::connect(group, &QAbstractAnimation::finished, [completion] { completion(true); });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace tessel
