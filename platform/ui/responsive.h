#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <optional>

class QWidget;

namespace platform {

// Responsive sizing: the window class (phone or tablet) and lengths relative to the window.
// It follows one top-level widget's size; tests set a size instead.
class Responsive : public QObject {
    Q_OBJECT

public:
    // The shorter window side up to which the window counts as a phone.
    static constexpr int kPhoneMaxShortSide = 599;
    static constexpr double kTabletTextScale = 1.25;

    explicit Responsive(QObject* parent = nullptr);

    // The process-wide instance the app's screens read.
    static Responsive& instance();

    // Follows `window`'s size from now on (null stops following).
    void follow(QWidget* window);
    // A fixed size that wins over the followed window until cleared.
    void setOverrideSize(const QSize& size);
    void clearOverrideSize();

    // The window's logical size: the override, else the followed window, else the primary
    // screen's available area, else empty.
    QSize size() const;
    bool isPhone() const;
    bool isTablet() const;

    // `percent` % of the window's width or height, in logical pixels.
    double widthPercent(double percent) const;
    double heightPercent(double percent) const;

    // The text scale of the whole app (1.25 on a tablet, 1.0 on a phone), and a font size in
    // scaled points turned into pixels with it.
    double textScale() const;
    double textSize(double points) const;

Q_SIGNALS:
    // The size or the window class may have changed.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::optional<QSize> m_override;
};

}  // namespace platform
