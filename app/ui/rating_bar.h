#pragma once

#include <QWidget>
#include <functional>

namespace app {

// A row of five stars. Read-only it shows any rating, halves included; choosable, a click or
// the arrow keys pick a whole number of stars, at least one.
class RatingBar : public QWidget {
    Q_OBJECT

public:
    struct Params {
        double rating = 0;
        int starSize = 20;
        int spacing = 0;  // on either side of each star
        bool readOnly = true;
        std::function<void(double rating)> onRatingUpdate;
    };

    explicit RatingBar(Params params, QWidget* parent = nullptr);

    double rating() const { return m_params.rating; }
    void setRating(double rating);
    // How much of the star at `index` (0 to 4) is filled: 0, 0.5 or 1.
    double fillOf(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int stars);

    Params m_params;
};

}  // namespace app
