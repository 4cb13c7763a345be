#pragma once

#include <QStringList>

namespace app {

// The states of the registration and address forms: the placeholder "State", "International",
// then the states and union territories of India, in the forms' order.
class RegistrationStates {
public:
    RegistrationStates() = delete;

    static constexpr const char* kPlaceholder = "State";
    static const QStringList& all();
};

}  // namespace app
