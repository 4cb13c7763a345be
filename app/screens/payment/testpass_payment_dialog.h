#pragma once

#include <QWidget>

#include "app/config/test_pass_remote_config.h"

namespace app {

// The test-pass offer before the payment sheet: its picture, "Skip" (not when the pass is
// compulsory) and "Add" or "Continue". Closes with true to add the pass, false to go on without.
class TestpassPaymentDialog : public QWidget {
    Q_OBJECT

public:
    explicit TestpassPaymentDialog(const TestPassRemoteConfig& config, QWidget* parent = nullptr);

private:
    void close(bool add);
};

}  // namespace app
