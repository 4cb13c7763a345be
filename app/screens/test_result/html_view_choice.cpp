#include "app/screens/test_result/html_view_choice.h"

#include "app/config/configuration_model.h"
#include "app/storage/local_repo.h"

namespace app {

bool htmlViewChoice() {
    try {
        const ConfigurationHandle configuration = LocalRepo::getConfiguration();
        return configuration && configuration->basic.WEBVIEW_IN_TEST_IOS == std::optional<std::string>("1");
    } catch (const std::exception&) {
        // A stored configuration that does not read switches nothing on.
        return false;
    }
}

}  // namespace app
