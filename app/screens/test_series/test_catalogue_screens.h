#pragma once

#include <QHash>
#include <QString>

#include "app/screens/screen_registry.h"

namespace app {

// The test catalogue's entries of the screen registry: the series lists, a series by id, its
// subjects, its tests and the series card other lists show.
class TestCatalogueScreens {
public:
    TestCatalogueScreens() = delete;

    // "AllTestSeries", "TestSeriesWithTab", "MyTestSeries", "PreviousYear" ("title", "showAppBar"),
    // "LiveTestSeries" ("title"); "TestSeriesById" ("id"); "TestSeriesSubjects" and "MainTestTitle"
    // (TestSeriesOpener::target); "TestSeriesCard" ("id", "logo", "title", "testPass").
    static void registerInto(QHash<QString, ScreenRegistry::Factory>& table);
};

}  // namespace app
