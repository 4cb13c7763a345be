#pragma once

#include "app/screens/routes/route.h"

namespace app {

// The choice of the student's class (app category); a saved choice leads home.
struct AppCategoriesRoute {
    static constexpr QStringView name = u"AppCategoriesScreen";
};
QWidget* makeScreen(const AppCategoriesRoute& route);

}  // namespace app
