#pragma once

#include <QWidget>

namespace app {

// Keeps its content at the largest box of the ratio (width over height) that fits, centred. In a
// layout it asks for the height its width gives, unless it is told to fill what it gets.
class FittedAspectBox : public QWidget {
    Q_OBJECT

public:
    explicit FittedAspectBox(double ratio, QWidget* parent = nullptr);

    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    void setFill(bool fill);
    // Where the content sits.
    QRect contentRect() const;

    bool hasHeightForWidth() const override { return !m_fill; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    double m_ratio;
    QWidget* m_content = nullptr;
    bool m_fill = false;
};

}  // namespace app
