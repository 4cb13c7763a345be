#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/blocs/shorts/video_shorts_bloc.h"
#include "app/screens/shorts/shorts_page_controller.h"
#include "platform/bloc/subscription.h"

namespace app {

// The institute's shorts in a vertical pager, one per page. The list is asked for once per
// opening (never on a resize); the root keeps the last answer, so a reopened screen shows it
// until the new one arrives.
class VideoShorts : public QWidget {
    Q_OBJECT

public:
    // `pageController` is the opener's, which starts at its first page and keeps its page.
    explicit VideoShorts(ShortsPageController* pageController, QWidget* parent = nullptr);
    ~VideoShorts() override;

    ShortsPageController* pageController() const { return m_pageController; }

private:
    void draw(const VideoShortsState& state);

    QPointer<ShortsPageController> m_pageController;
    std::shared_ptr<VideoShortsBloc> m_bloc;
    platform::Subscription m_subscription;
    QWidget* m_content = nullptr;
};

}  // namespace app
