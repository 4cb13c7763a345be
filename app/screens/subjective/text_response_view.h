#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace app {

// The typed solution's part of the answer form.
class TextResponseView : public QWidget {
    Q_OBJECT

public:
    explicit TextResponseView(const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return m_field; }

    // A multi-line field of 5 to 8 lines with `hint`, as the subjective forms use.
    static QPlainTextEdit* multiLineField(const QString& hint, QWidget* parent);

private:
    QPlainTextEdit* m_field = nullptr;
};

}  // namespace app
