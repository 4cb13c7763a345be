/*
 * Tests the workshop list, the sessions of a workshop, the links into webinar and meeting pages,
 * and the meeting loader. The tests with a fixture talk to a sandbox server filled from the
 * repository's sample data, and replace single answers to see how a bloc takes a reply it cannot
 * read. The others need no server: they check that a record survives a round trip through JSON and
 * that links keep special characters intact.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "app/blocs/live/webinar_bloc.h"
#include "app/blocs/live/workshop_bloc.h"
#include "app/models/json_read_error.h"
#include "app/models/work_shop_response.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/app/support/home_fixture.h"

namespace app {
namespace rooms_and_workshops_test {

using Json = nlohmann::ordered_json;

class RoomsAndWorkshops : public home_test::HomeTest {
public:
    void SetUp() override {
        // The sample data is loaded before the base set-up runs, so any request made from there on
        // can be answered from it.
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        HomeTest::SetUp();
    }
    // Adds a GET route for one path. The tests rely on the newest route winning, over the sample
    // data and over earlier answers to the same path. The path is given without a leading slash,
    // though the server's request log shows one.
    void answer(const std::string& path, Json body, int http = 200) {
        sandbox::Route route;
        route.method = "GET";
        route.path = path;
        route.response = sandbox::SandboxResponse::json(std::move(body), http);
        server.addRoute(std::move(route));
    }
    template <typename Bloc>
    static void settle(Bloc& bloc, const std::function<bool()>& done) {
        // A timeout leaves only this function and not the test, so a std::get that follows in the
        // test then throws if the state is not the expected one.
        ASSERT_TRUE(testing_support::waitUntil(done, std::chrono::seconds(5)));
        (void)bloc;
    }
};

TEST_F(RoomsAndWorkshops, TheWorkshopListAndTheSessionsOfEachWorkshop) {
    auto workshops = std::make_shared<WorkshopBloc>(network);
    workshops->add(FetchWorkShopEvent{});
    settle(*workshops, [&] { return std::holds_alternative<WorkshopsLoadedState>(workshops->state()); });
    const auto& list = std::get<WorkshopsLoadedState>(workshops->state()).workshops;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].price, "0");
    EXPECT_EQ(list[1].price, "499");
    EXPECT_EQ(list[0].startDate.date(), QDate(2026, 12, 19));

    auto sessions = std::make_shared<WorkShopSessionBloc>(network);
    sessions->add(FetchWorkShopSessionEvent{u"31"_qs});
    settle(*sessions, [&] { return std::holds_alternative<WorkShopSessionLoadedState>(sessions->state()); });
    EXPECT_EQ(std::get<WorkShopSessionLoadedState>(sessions->state()).workshopId, u"31"_qs);
    EXPECT_EQ(std::get<WorkShopSessionLoadedState>(sessions->state()).sessions.size(), 2u);
    sessions->add(FetchWorkShopSessionEvent{u"32"_qs});
    // The bloc is already in the loaded state from workshop 31, so waiting for the type alone
    // would end at once with the old sessions. The id tells the new answer from the old.
    settle(*sessions, [&] {
        const auto* loaded = std::get_if<WorkShopSessionLoadedState>(&sessions->state());
        return loaded && loaded->workshopId == u"32"_qs;
    });
    EXPECT_EQ(std::get<WorkShopSessionLoadedState>(sessions->state()).sessions.size(), 1u)
        << "the state names the workshop it answers, so another's details ignore it";
    const auto requests = server.requests();
    // One request for each workshop asked for: nothing is fetched twice, and the second workshop
    // is not answered from the first reply.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& r) { return r.path == "/Workshops/listWorkshopSessions"; }),
              2);
}

TEST_F(RoomsAndWorkshops, WorkshopRepliesThatDoNotReadEndInTheirStates) {
    struct Row {
        const char* name;
        Json body;
        const char* state;
    };
    // The smallest entry used here as readable; the bad ones below each differ from it in one
    // field.
    const Json good = {
        {"id", "1"}, {"start_date", "2026-12-19 09:00:00"}, {"end_date", "2026-12-19 10:00:00"}};
    Json badDate = good;
    badDate["start_date"] = "next Friday";
    Json noEnd = good;
    noEnd.erase("end_date");
    const Row rows[] = {
        {"no data", {{"status", 200}}, "none"},
        {"an empty list", {{"status", 200}, {"data", Json::array()}}, "none"},
        {"a start that is no date", {{"status", 200}, {"data", {good, badDate}}}, "error"},
        {"no end date", {{"status", 200}, {"data", {noEnd}}}, "error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answer("Workshops/listWorkshops", row.body);
        // A new bloc for each row, so that the end state of the row before cannot satisfy the
        // wait.
        auto workshops = std::make_shared<WorkshopBloc>(network);
        workshops->add(FetchWorkShopEvent{});
        // Either end state finishes the wait, so a wrong one fails at once in the comparison below
        // and not by a timeout.
        settle(*workshops, [&] {
            return std::holds_alternative<WorkshopNoDataState>(workshops->state()) ||
                   std::holds_alternative<WorkShopErrorState>(workshops->state());
        });
        EXPECT_EQ(std::holds_alternative<WorkshopNoDataState>(workshops->state()),
                  row.state == std::string("none"));
    }
    // A reply without data is an error for the sessions, while the same gap in the workshop list
    // counts as "no data".
    answer("Workshops/listWorkshopSessions", {{"status", 200}, {"message", "ok"}});
    auto sessions = std::make_shared<WorkShopSessionBloc>(network);
    sessions->add(FetchWorkShopSessionEvent{u"99"_qs});
    settle(*sessions, [&] { return std::holds_alternative<WorkShopSessionErrorState>(sessions->state()); });
    EXPECT_EQ(std::get<WorkShopSessionErrorState>(sessions->state()).workshopId, u"99"_qs);
}

TEST(WorkShopRecords, RoundTripKeepsKeysAndOrder) {
    const Json session = {{"id", "311"},
                          {"title", "Day 1"},
                          {"start_datetime", "2026-12-19T09:00:00.000"},
                          {"end_datetime", "2026-12-19T10:30:00.000"},
                          {"meeting_link", "https://m.example/1"},
                          {"workshop_id", "31"},
                          {"allow_join", 1},
                          {"status", "Live"}};
    // ordered_json compares objects in the order of their keys, so this also fails if toJson
    // writes the right values in another order. The dates must come back with the "T" and the
    // milliseconds.
    EXPECT_EQ(WorkShopSession::fromJson(session).toJson(), session);
}

TEST(RoomLinks, EveryValueIsPercentEncoded) {
    // These values hold characters with a meaning of their own in a link: a bare "&" would end the
    // value early, "#" would start the fragment, and many readers take "+" for a space.
    SignInData user = cloud_test::CloudTestBackend::session("5&1");
    user.token = "a+b/c=d";
    user.name = "Asha R&D";
    const QUrl webinar = WebinarBloc::webinarPlayerLink(u"https://webinar.example/"_qs, u"s 1#x"_qs, user);
    EXPECT_EQ(
        webinar.toString(QUrl::FullyEncoded),
        u"https://webinar.example/webinar-player?webinarId=s%201%23x&token=a%2Bb%2Fc%3Dd&name=Asha%20R%26D&"
        "userId=5%261"_qs);
    const QUrlQuery query(webinar);
    EXPECT_EQ(query.queryItemValue(u"token"_qs, QUrl::FullyDecoded), u"a+b/c=d"_qs);

    // The spaces around the name are trimmed before encoding, while the one inside the meeting
    // number is kept as %20.
    const QUrl meeting =
        meetingPageLink(u"https://meeting.example/join"_qs, u"123 456"_qs, u"p&ss"_qs, u"  Asha "_qs);
    EXPECT_EQ(meeting.toString(QUrl::FullyEncoded),
              u"https://meeting.example/join?meetingNumber=123%20456&password=p%26ss&userName=Asha"_qs);
}

TEST_F(RoomsAndWorkshops, LoadingAMeetingAlwaysEndsInAnError) {
    auto zoom = std::make_shared<ZoomBloc>(network);
    std::vector<ZoomState> seen;
    // The subscription is held in a local variable so that listening lasts through the test. The
    // listener gets only changes: the first state seen is the loading one and not the state the
    // bloc began with.
    auto subscription = zoom->listen([&](const ZoomState& s) { seen.push_back(s); });
    zoom->add(LoadZoom{});
    ASSERT_TRUE(testing_support::waitUntil([&] { return seen.size() == 2; }, std::chrono::seconds(2)));
    EXPECT_TRUE(std::holds_alternative<ZoomLoading>(seen[0]));
    EXPECT_TRUE(std::holds_alternative<ZoomError>(seen[1]));
}

}  // namespace rooms_and_workshops_test
}  // namespace app
