/*
 * Carries the arguments of the test-maker screens, one struct for each makeScreen overload. The
 * series ids travel as the same string in the sections route and the configuration route, and the
 * latter adds the section records.
 */
#pragma once

#include <QString>
#include <vector>

#include "app/models/test_maker/test_maker_data.h"
#include "app/screens/routes/route.h"

namespace app {

struct TestMakerHomeScreenRoute {
    static constexpr QStringView name = u"TestMakerHomeScreen";
};
QWidget* makeScreen(const TestMakerHomeScreenRoute& route);

// `testSeriesIds`: the chosen series' ids, comma separated.
struct TestMakerSectionsScreenRoute {
    static constexpr QStringView name = u"TestMakerSectionsScreen";
    QString testSeriesIds;
};
QWidget* makeScreen(const TestMakerSectionsScreenRoute& route);

struct TestMakerConfigurationInputScreenRoute {
    static constexpr QStringView name = u"TestMakerConfigurationInputScreen";
    // An owned copy, so the route does not depend on the caller's vector.
    std::vector<TestMakerSectionData> sections;
    QString testSeriesIds;
};
QWidget* makeScreen(const TestMakerConfigurationInputScreenRoute& route);

}  // namespace app
