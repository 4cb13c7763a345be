#pragma once

#include <QLabel>
#include <memory>

#include "platform/bloc/subscription.h"

namespace app {

class OmrTestTimerBloc;

// The OMR countdown as hours, minutes and seconds; " --:--:--" until the first second of this
// opening has passed.
class OmrCountdownText : public QLabel {
    Q_OBJECT
public:
    static constexpr const char* kBeforeFirstTick = " --:--:--";

    explicit OmrCountdownText(const std::shared_ptr<OmrTestTimerBloc>& timer, QWidget* parent = nullptr);

private:
    platform::Subscription m_subscription;
};

}  // namespace app
