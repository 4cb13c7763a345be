#pragma once

#include <QWidget>

class QTextLayout;
#include <cstdint>
#include <memory>
#include <optional>

namespace app {

// A tile's title: weight 600, at most two lines, in `fontSize` sp (17 when none) made smaller in
// whole steps down to 12 sp until it fits its box.
class HomeCardTitle : public QWidget {
    Q_OBJECT

public:
    static constexpr double kDefaultSize = 17;
    static constexpr double kSmallestSize = 12;

    HomeCardTitle(QString title, std::optional<std::uint32_t> color = std::nullopt,
                  std::optional<double> fontSize = std::nullopt, QWidget* parent = nullptr);
    ~HomeCardTitle() override;

    const QString& title() const { return m_title; }
    // The size in sp the title is drawn at in its current box.
    double shownFontSize() const;
    QColor color() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Laid {
        int lines = 0;
        double height = 0;
        bool wordBroken = false;
    };
    static Laid layOut(QTextLayout& layout, double width, int maxLines);
    QFont fontAt(double sp) const;
    // Lines and height of the title at `sp` in `width`; the layout goes to `keep` when it fits
    // two lines.
    std::pair<int, double> measure(double sp, double width,
                                   std::unique_ptr<QTextLayout>* keep = nullptr) const;
    double fittingSize(QSizeF box) const;

    QString m_title;
    std::optional<std::uint32_t> m_color;
    double m_fontSize;
    mutable QSize m_fittedFor{-1, -1};
    mutable double m_fittedScale = 0;
    mutable double m_fitted = 0;
    mutable std::unique_ptr<QTextLayout> m_shown;  // laid out at m_fitted for m_fittedFor
};

}  // namespace app
