#pragma once

#include <vector>

#include <QMap>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/models/tile_type.h"

namespace app {

// Rules over the flavor's run-time modes that the kit and the session store share. The modes live
// in FlavorConfig; these rules only ever switch them on, logout switches them off.
class DefaultConfig {
public:
    DefaultConfig() = delete;

    // Review mode: test mode, or else guest mode.
    static bool inReviewMode();
    // The session record (SignInData's map) belongs to a tester: its "email" is on the settings'
    // tester e-mail list or its "phone" on the tester phone list (exact text). Its own
    // "is_tester" plays no part.
    static bool isTester(const nlohmann::ordered_json& signInData);
    // Switches guest mode on when the stored guest flag is set.
    static void checkForGuestUser();
    // Switches test mode on when the stored session record belongs to a tester.
    static void checkForTestUser();
    // Whether logout removes the downloads: false only when the held (else the stored) server
    // configuration says "0" for removing them; an unreadable stored copy counts as none.
    static bool getDownlaodClear();
    // The tile kinds review mode hides: paid courses and the services a reviewer cannot buy.
    static const std::vector<TileType>& paidTiles();
    // The Referer of every player request: the configuration's "PLAYER_REFERAL_CODE" when set,
    // else the default player referer of the settings.
    static QString playerReferer();
    // {"Referer": the same rule over the configuration the flavor holds (not the stored copy)}.
    static QMap<QString, QString> getRefererHeader();
};

}  // namespace app
