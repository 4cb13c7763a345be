#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/bloc/cubit.h"

namespace app {

class NetworkHelper;

struct TestTitleByIdState {
    bool loading = false;
    // Once an answer came: the test (as sent, a TestTitleData), or none when the server has none.
    bool answered = false;
    std::optional<nlohmann::ordered_json> test;
    std::optional<QString> error;
    bool operator==(const TestTitleByIdState&) const = default;
};

// Loads the one test that course content links to, for its card.
class TestTitleByIdCubit : public platform::Cubit<TestTitleByIdState> {
public:
    // `network` must outlive the request.
    explicit TestTitleByIdCubit(NetworkHelper& network);
    // With the app's network operations, as found from `from`.
    static std::shared_ptr<TestTitleByIdCubit> create(const QObject* from);

    QCoro::Task<> load(std::string testId, std::string userId);

private:
    NetworkHelper& m_network;
};

}  // namespace app
