#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace app {

class PrimaryButton;

// The free class cards' buttons: "Watch " with a play icon, and "View PDF".
PrimaryButton* freeClassWatchButton(std::function<void()> onPressed, QWidget* parent);
PrimaryButton* freeClassPdfButton(std::function<void()> onPressed, QWidget* parent);

}  // namespace app
