#pragma once

#include <QWidget>
#include <optional>

#include "app/models/slider_data.h"
#include "app/screens/screen_target.h"

namespace app {

class ImageBuilder;

// One banner: its picture (the app logo while it loads or when it fails); a tap opens what its
// "TypeFlag" names.
class SliderCard : public QWidget {
    Q_OBJECT

public:
    explicit SliderCard(SliderData banner, QWidget* parent = nullptr);

    const SliderData& banner() const { return m_banner; }
    // The screen the banner leads to; none for a flag that names nothing (a number included,
    // since the flag is compared as text).
    static std::optional<ScreenTarget> handleBannerNavigation(const SliderData& banner);
    std::optional<ScreenTarget> handleBannerNavigation() const { return handleBannerNavigation(m_banner); }
    // Opens the banner's target through the screen registry; nothing when there is none.
    void open();

private:
    SliderData m_banner;
    ImageBuilder* m_image = nullptr;
};

}  // namespace app
