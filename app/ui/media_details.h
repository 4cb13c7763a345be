#pragma once

#include "app/ui/self_placing_widget.h"

namespace app {

// The page of one thing: its picture (or slider of pictures) beside its details on a wide
// window, the picture at the left at most kMaxMediaWidth wide and both from the top, or centred
// above them on a narrower one, the picture still bounded. Either way the details (a price, say)
// start in the first screenful rather than under a window-wide picture.
class MediaDetails : public SelfPlacingWidget {
    Q_OBJECT

public:
    static constexpr int kMaxMediaWidth = 640;
    // From this width on the two stand side by side.
    static constexpr int kSideBySideFrom = 900;
    static constexpr int kSpacing = 16;

    // Takes `media` and `details` over.
    MediaDetails(QWidget* media, QWidget* details, QWidget* parent = nullptr);

    bool isSideBySide() const { return width() >= kSideBySideFrom; }

    int heightForWidth(int width) const override;

protected:
    void place() override;

private:
    // Where the picture and the details stand at `width`.
    std::pair<QRect, QRect> placesAt(int width) const;

    QWidget* m_media;
    QWidget* m_details;
};

}  // namespace app
