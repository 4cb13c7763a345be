#pragma once

#include <QString>
#include <QWidget>

namespace app {

// One feature line under a course card: a green check mark and the text, at most two lines. The
// linked card's form has a round mark, no margins and the default text style.
class FeatureWidget : public QWidget {
    Q_OBJECT

public:
    explicit FeatureWidget(const QString& text, bool linkedForm = false, QWidget* parent = nullptr);

    QString text() const { return m_text; }

private:
    QString m_text;
};

}  // namespace app
