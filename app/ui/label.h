#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <optional>

class QLabel;

namespace app {

// A bold form label with an optional 20-pixel icon before it.
class Label : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QIcon icon;
        QString text;
        std::optional<QColor> color;
        bool showIcon = false;
    };

    explicit Label(Params params, QWidget* parent = nullptr);
    bool showsIcon() const { return m_iconShown; }
    QString text() const;

private:
    QLabel* m_text = nullptr;
    bool m_iconShown = false;
};

}  // namespace app
