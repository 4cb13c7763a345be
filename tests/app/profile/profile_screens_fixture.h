#pragma once

#include <QLabel>

#include "app/blocs/profile/update_profile_bloc.h"
#include "app/models/sign_in_data.h"
#include "app/storage/local_repo.h"
#include "tests/app/profile/profile_fixture.h"
#include "tests/app/support/sign_in_screens_fixture.h"

namespace profile_test {

// The sign-in screens' navigator with the profile state machine at the root, a stored session
// of user "42" and a plain first route standing for the screen that opened the one under test.
class ProfileScreensTest : public signin_screens_test::SignInScreensTest {
public:
    void SetUp() override {
        SignInScreensTest::SetUp();
        app::LocalRepo::setUserData(app::SignInData::fromJson(user("42", "Asha")));
        platform::BlocProvider::root()->provide<app::UpdateProfileBloc>(
            [this] { return std::make_shared<app::UpdateProfileBloc>(network, formPhoneRule); });
        auto* below = new QLabel(u"below"_qs);
        below->setObjectName(u"below"_qs);
        (void)nav->replaceAll(below, u"below"_qs);
    }

    bool anyWaitDialog() const { return nav->routeNames().contains(u"loaderDialog"_qs); }
    bool waitForNoWaitDialog() const {
        return testing_support::waitUntil([&] { return !anyWaitDialog(); }, std::chrono::seconds(5));
    }
};

}  // namespace profile_test
