#pragma once

namespace app {

struct BottomNavItem;
class FlavorConfig;

// What a tap on a bottom item does. The rules key on the item's label (and, for downloads, its
// screen) and are tried in order; only the last one changes the selected item.
enum class BottomNavAction {
    openWhatsapp,          // the "Whatsapp" label while a number is set
    pushItemScreen,        // "Chats" and "Help": the item's own screen as a page
    pushDownloads,         // "Downloads", or the downloads screen under any label
    pushVideoShorts,       // "Shorts"
    pushTestPassAttempts,  // "My Attempts"
    call,                  // "Call us"
    select,                // everything else: shown in home's body
};

class BottomNavTapRules {
public:
    BottomNavTapRules() = delete;

    static BottomNavAction actionFor(const BottomNavItem& item, const FlavorConfig& flavor);
};

}  // namespace app
