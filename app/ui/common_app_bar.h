#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace app {

// The app bar of ordinary pages: a leading control (or the back button, shown only while the
// page can go back), the title at the start in the main heading style, white, no shadow.
class CommonAppBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 56;
    static constexpr int kLeadingWidth = 50;

    CommonAppBar(QWidget* leading, const QString& titleText, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& titleText);
    // The automatic back button (null when a leading control was given).
    QToolButton* backButton() const { return m_back; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateBack();

    QLabel* m_title = nullptr;
    QToolButton* m_back = nullptr;
};

}  // namespace app
