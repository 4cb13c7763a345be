#pragma once

#include <QPlainTextEdit>

namespace app {

// A text field of several lines that grows with what is typed, from one line up to its highest
// (then it scrolls). Return sends (`submitted`); Shift+Return starts a new line.
class GrowingTextInput : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit GrowingTextInput(int maxHeight, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // The text, with the cursor after it (as a one-line field puts it).
    void setText(const QString& text);

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    int m_maxHeight;
};

}  // namespace app
