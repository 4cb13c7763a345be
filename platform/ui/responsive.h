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
    // Wider windows: cards of a content grid are at most this wide, pages of text keep to a
    // reading column and forms to a narrower one, and a side drawer never grows past its width.
    static constexpr int kMaxCardWidth = 480;
    static constexpr int kMaxGridColumns = 4;
    static constexpr int kReadingWidth = 900;
    static constexpr int kFormWidth = 640;
    static constexpr int kMaxDrawerWidth = 360;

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

    // The columns of a grid of cards `available` wide: one on a phone (its list, as ever); else
    // as many as keep each card within `maxCardWidth`, up to kMaxGridColumns.
    int gridColumns(int available, int maxCardWidth = kMaxCardWidth) const;
    // The width of a column of text or a form in `available`: all of it on a phone, else at most
    // kReadingWidth.
    int readingWidth(int available) const;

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
