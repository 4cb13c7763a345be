#pragma once

#include "app/ui/load_failure_view.h"

namespace app {

// What a screen shows when its feature failed to load: the plain sentence of the failure and a
// Retry that loads the page again.
class Offline : public LoadFailureView {
    Q_OBJECT

public:
    explicit Offline(QWidget* parent = nullptr, std::function<void()> retry = {});
};

}  // namespace app
