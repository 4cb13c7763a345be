#pragma once

#include <QString>

namespace app {

// The profile as it is before a change: what the profile form starts from.
struct UpdateProfileParams {
    QString name;
    QString phone;
    QString district;
    QString email;
};

}  // namespace app
