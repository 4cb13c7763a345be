#include "app/screens/test_series/test_catalogue_screens.h"

#include "app/screens/test_series/main_test_title.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/screens/test_series/test_series_by_id.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_list.h"
#include "app/screens/test_series/test_series_subjects.h"

namespace app {

void TestCatalogueScreens::registerInto(QHash<QString, ScreenRegistry::Factory>& table) {
    for (const QString& name : TestSeriesListRow::names())
        table.insert(name, [name](const QVariantMap& args) { return TestSeriesList::fromArgs(name, args); });
    table.insert(u"TestSeriesById"_qs, &TestSeriesById::fromArgs);
    table.insert(u"TestSeriesSubjects"_qs, &TestSeriesSubjects::fromArgs);
    table.insert(u"MainTestTitle"_qs, &MainTestTitle::fromArgs);
    table.insert(u"TestSeriesCard"_qs, &TestSeriesCard::fromArgs);
    table.insert(u"MockTestPackage"_qs, &MockTestPackage::fromArgs);
}

}  // namespace app
