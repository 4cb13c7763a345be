#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "app/base/timer_seam.h"
#include "app/config/configuration_model.h"
#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/video_player_model.h"
#include "app/screens/embedded_player/recorded_player_frame.h"
#include "app/screens/embedded_player/ts_player_config.h"
#include "app/screens/routes/embedded_player_routes.h"

#include <qcoro/qcorotask.h>

namespace app {

class MacTessel;
class ViewLimitGate;

// The recorded video, or a downloaded file, in the program's native player. It resumes where the
// video was left once the player plays, and at closing saves the position and reports the time
// watched; a downloaded file does neither.
class TSPLayer : public QWidget {
    Q_OBJECT

public:
    using Params = TSPLayerRoute;

    // The first resume try after opening, and how long a refused one is tried again.
    static constexpr std::chrono::milliseconds kResumeDelay{1500};
    static constexpr std::chrono::milliseconds kResumeRetry{500};
    static constexpr std::chrono::milliseconds kResumeGiveUp{30000};

    explicit TSPLayer(Params params, QWidget* parent = nullptr);
    ~TSPLayer() override;

    // The native view's settings for this video under `configuration`.
    static TsPlayerConfig playerConfig(const Params& params, const ConfigurationModel& configuration);

    MacTessel* tessel() const { return m_tessel; }

private:
    void showPlayer(const QString& timeLeft);
    QWidget* buildTopRow(const CourseRemoteConfig& courseConfig);
    void scheduleResume(std::int64_t seconds, std::chrono::milliseconds delay);
    static QCoro::Task<> resumeStep(QPointer<TSPLayer> self, std::int64_t seconds);
    static QCoro::Task<> seekTo(double seconds);

    Params m_params;
    RecordedPlayerFrame m_frame;
    ConfigurationHandle m_configuration;
    std::unique_ptr<ViewLimitGate> m_gate;
    MacTessel* m_tessel = nullptr;
    TimerSeam m_resumeTimer;
};

}  // namespace app
