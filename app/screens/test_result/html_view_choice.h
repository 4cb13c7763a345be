#pragma once

namespace app {

// Whether question texts are shown in the web view: the stored configuration's
// "WEBVIEW_IN_TEST_IOS" is "1". False without a configuration.
bool htmlViewChoice();

}  // namespace app
