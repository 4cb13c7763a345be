#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

namespace app {

// Forward chevrons: two (one with `singleArrow`) of `size` (1.5 % of the window height when
// none), at the row's end after a flexible space, or at its start with `hideSpacer`; aligned to
// the bottom edge, or centred across the row with `centerAligned`.
class HomeCardArrow : public QWidget {
    Q_OBJECT

public:
    struct Params {
        std::uint32_t color = 0xFF000000u;
        bool hideSpacer = false;
        std::optional<double> size;
        bool centerAligned = false;
        bool singleArrow = false;
    };

    explicit HomeCardArrow(Params params, QWidget* parent = nullptr);

    const Params& params() const { return m_params; }
    int chevronCount() const { return m_params.singleArrow ? 1 : 2; }
    double chevronSize() const;
    // Where the chevrons are drawn in the widget.
    QRectF chevronArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Params m_params;
};

}  // namespace app
