#include "app/blocs/test_result/student_report_link.h"

#include "app/api/security.h"
#include "app/models/sign_in_data.h"
#include "app/storage/local_repo.h"

namespace app {

StudentReportLink StudentReportLink::current() {
    const std::optional<SignInData> session = LocalRepo::getUserData();
    if (!session) return {};
    if (!session->reportUrl || session->reportUrl->empty()) return {Kind::none, {}};
    try {
        const QString url = Security::decrypt(QString::fromStdString(*session->reportUrl));
        if (url.trimmed().isEmpty()) return {Kind::none, {}};
        return {Kind::link, url};
    } catch (const std::exception&) {
        // A link in another form than the enciphered field's is no link to open.
        return {Kind::none, {}};
    }
}

}  // namespace app
