#pragma once

#include <QColor>
#include <QFrame>
#include <QString>
#include <utility>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace app {

// The white rounded card of the result screens, with the few text kinds they share.
class ResultCard : public QFrame {
    Q_OBJECT

public:
    explicit ResultCard(QWidget* parent = nullptr);
    QVBoxLayout* column() const { return m_column; }

    // A bold heading, a plain text, and a label over a value (the value in `valueColor`).
    static QLabel* heading(const QString& text, QWidget* parent);
    static QLabel* text(const QString& text, QWidget* parent, int pixelSize = 14, bool bold = false,
                        const QColor& color = Qt::black);
    static QWidget* labelOverValue(const QString& label, const QString& value, QWidget* parent,
                                   const QColor& valueColor = Qt::black);
    // A row of coloured squares with their names.
    static QWidget* legend(const std::vector<std::pair<QString, QColor>>& entries, QWidget* parent);

private:
    QVBoxLayout* m_column = nullptr;
};

}  // namespace app
