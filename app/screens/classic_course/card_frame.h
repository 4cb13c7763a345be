#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QToolButton;

namespace app {

class ImageBuilder;

// A bordered card with rounded corners whose tap (anywhere outside its own buttons) runs
// `onTap`, plus the small pieces the class cards share.
class CardFrame : public QFrame {
    Q_OBJECT

public:
    explicit CardFrame(QWidget* parent = nullptr);

    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    void tap();

    // A network picture (fitted inside) with a grey lock over it when `locked`.
    static QWidget* picture(const QString& address, bool locked, int lockSize, QWidget* parent);
    // A shipped picture at `size`.
    static QLabel* asset(const QString& path, QSize size, QWidget* parent);
    // The view-PDF button: the shipped picture, `side` square.
    static QToolButton* viewPdfButton(int side, std::function<void()> onTap, QWidget* parent);
    // A title of at most `lines` lines, bold when asked.
    static QLabel* title(const QString& text, int pointSize, bool bold, int lines, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

}  // namespace app
