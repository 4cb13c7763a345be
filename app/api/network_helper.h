#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "app/api/api_operation.h"
#include "app/api/http_answer.h"
#include "app/api/main_network_client.h"

namespace app {

// The records the operations yield; includers include the ones they read.
class CallInFlight;
class DoubtClient;
struct AddDoubtCommentData;
struct AllCourseData;
struct AllCourseResponse;
struct CourseCategoryData;
struct CourseRecordData;
struct ContentParentData;
struct CourseLiveUpcomingData;
struct CourseConceptData;
struct CourseLiveData;
struct CourseRecordedUpcomingData;
struct CourseSubjectData;
struct CourseTimeTableData;
struct CourseTopicData;
struct FeaturedClassData;
struct FreeCoursesExamData;
struct FreeCourseLiveUpcomingData;
struct FreeCourseRecordedData;
struct FreeCourseSubjectData;
struct FreeCourseTopicData;
struct QuizTitlesData;
struct TestSeriesData;
struct MyCourseData;
struct AppCategoryData;
struct AudioData;
struct DynamicNotesCategoryDataModel;
struct DynamicNotesDataModel;
struct Notes2CategoryData;
struct Notes2Pdfdata;
struct StudyMaterialData;
struct StoreData;
struct StoreResponse;
struct VerifyPinCodeResponse;
struct BlogData;
struct BrevantoSignIn;
struct ConfigurationModel;
struct CounsellingResponseModel;
struct CustomResponseModel;
struct DoubtData;
struct DoubtExamData;
struct DoubtTeacherData;
struct DoubtnutQuestionData;
struct FaqResponse;
struct InstructorResponseModel;
struct CourseSubCategoryDataModel;
struct FeedData;
struct JobAlerList;
struct OtpSignInResponseModel;
struct PaymentStatusResponseModel;
struct CreateOrderResponseModel;
struct DiscountDataModel;
struct PurchaseResponseModel;
struct SavePaymentAddressResponse;
struct PresignedUrlData;
struct QuizQuestionsData;
struct QuizRankData;
struct TestAttempt;
struct TestPDFData;
struct SubjectiveTestAttemptResponse;
struct PostSubjectiveTestResponse;
struct TestTerm;
struct TestMakerGenerateQuestionsResponse;
struct TestMakerSectionResponse;
struct TestMakerTestSeriesResponse;
struct TestPassResponse;
struct SectionDetails;
struct TestAnswerPaper;
struct TestQuestionPaperResponse;
struct TestQuestionSolution;
struct QuickLinkData;
struct TestSeriesSubjectDataModel;
struct BonusEpisodesData;
struct RecordedVideoQualityModel;
struct VideoRestrictionResponseModel;
struct VideoTimestampModel;
struct VideoShortData;
struct RemoteFirebaseData;
struct SearchResponseModel;
struct SignInData;
struct SliderData;
struct SocialLinkModel;
struct TelegramData;
struct TestimonialData;
struct UpdateResponse;
struct UserProfile;
struct UserWalkData;

// The test catalogue's records.
struct RankData;
struct TestResultResponseData;
struct TopScorersModel;
struct QuizSeriesData;
struct TestTitleResponseModel;

// One asynchronous operation per API endpoint. Holds no state but its requests in flight (a
// second identical request joins the running one): every instance talks through the same client. Failures are
// the request exceptions (CustomNetworkException and its kinds) or a record reader's JsonReadError; a state
// machine shows their text.
class NetworkHelper {
public:
    // An operation's parameters: an object of texts, sent as query fields or as the body.
    using Params = nlohmann::ordered_json;

    // `doubts` defaults to the process's photo-doubt client.
    explicit NetworkHelper(MainNetworkClient& client = MainNetworkClient::shared(),
                           DoubtClient* doubts = nullptr);

    MainNetworkClient& client() const { return m_client; }
    // A copy of this helper (sharing its requests in flight) that sends the operations of the
    // current base to `base` instead: the test-pass server for the series and tests of a test
    // pass, while the rest of the app keeps its own base. Rows of another base keep theirs.
    NetworkHelper on(ApiBase base) const;
    // The base this helper sends current-base operations to; none: the rows' own.
    std::optional<ApiBase> scope() const { return m_base; }

    // --- The common pattern --------------------------------------------------------------
    // Sends one operation and yields the answer that reached it (2xx, or the made-up 401); a
    // failure of the HTTP client is logged and becomes FetchDataException.
    // `address` stands in for the row's path when the row has none (absolute document addresses).
    QCoro::Task<HttpAnswer> send(const ApiOperation& operation, Params params = Params::object(),
                                 TextMap extraHeaders = {}, QString address = {});
    // send(), then an answer other than the accepted status fails as the row says.
    QCoro::Task<HttpAnswer> exchange(const ApiOperation& operation, Params params = Params::object(),
                                     TextMap extraHeaders = {}, QString address = {});
    // exchange() with the body read by `read`.
    template <typename T>
    QCoro::Task<T> fetch(const ApiOperation& operation, Params params,
                         T (*read)(const nlohmann::ordered_json&)) {
        const HttpAnswer answer = co_await exchange(operation, std::move(params));
        // Read in place: a copy of the body would cost as much as its parse.
        co_return answer.body ? read(*answer.body) : read(nlohmann::ordered_json());
    }
    // fetch() of the "data" member of the reply record `Reply`.
    template <typename Reply>
    QCoro::Task<decltype(Reply{}.data)> fetchData(const ApiOperation& operation, Params params) {
        return fetch(
            operation, std::move(params),
            +[](const nlohmann::ordered_json& body) { return Reply::fromJson(body).data; });
    }
    // Whether the status was 200; never a BadRequestException.
    QCoro::Task<bool> statusTest(const ApiOperation& operation, Params params = Params::object());

    // --- Configuration, app settings, social links, cloud token --------------------------
    QCoro::Task<ConfigurationModel> getConfiguration();
    // Whether the app can go on with app settings, fresh or cached. Never fails.
    QCoro::Task<bool> getAppSettings();
    QCoro::Task<bool> handleAppSettingsJson(QString address);
    QCoro::Task<bool> _appSettingsFallback();
    // Sorted by position, and kept as the app's social links (LocalRepo::setSocialMediaLinks).
    QCoro::Task<std::vector<SocialLinkModel>> getSocialLinkJson();
    QCoro::Task<QString> getFirebaseAuthToken();
    // Asked of the home base, also while a linked course is open.
    QCoro::Task<RemoteFirebaseData> getClientFirebaseDetails(Params params);
    QCoro::Task<QString> sendAdminNotification(Params body);

    // --- Test pass ---------------------------------------------------------------------------
    // The first subscription record of the reply; none when the list is empty or missing (the
    // student never bought a pass). An answer other than 200 fails like any other operation.
    QCoro::Task<std::optional<nlohmann::ordered_json>> loadTestPass();
    // The exam categories of the test pass.
    QCoro::Task<TestPassResponse> loadTestPassCategories();

    // --- Test maker (network_helper_test_maker.cpp) -----------------------------------------
    // The series a custom test can draw from.
    QCoro::Task<TestMakerTestSeriesResponse> getTestMakerTestSeries();
    // One page of the sections of the chosen series: "test_series_id" (ids joined by ","), "start".
    QCoro::Task<TestMakerSectionResponse> getTestMakerSections(Params params);
    // The quizzes of an exam: "start", "userid", "uniqueexam"; the reply's "data".
    QCoro::Task<std::vector<QuizTitlesData>> getQuizTitles(Params params);

    // --- Home content ----------------------------------------------------------------------
    // Always the whole list: "start" is "-1".
    QCoro::Task<std::vector<TestimonialData>> getTestimonials();
    QCoro::Task<JobAlerList> getJobAlertList(Params params);
    QCoro::Task<CounsellingResponseModel> getCounsellingList(Params params);
    QCoro::Task<CustomResponseModel> getTelegramLink(Params params);
    QCoro::Task<> addTestimonials(Params body);
    QCoro::Task<> updateUserAppCategory(Params body, TextMap headers);
    QCoro::Task<CustomResponseModel> postHelp(Params body);
    QCoro::Task<CustomResponseModel> postWalkingData(Params body);
    // The whole body: courses, test series, products and documents that match.
    QCoro::Task<SearchResponseModel> getSearch(Params params);
    QCoro::Task<std::vector<SliderData>> getSlider(Params params);
    QCoro::Task<std::vector<AppCategoryData>> getAppCategories();
    QCoro::Task<std::vector<QuickLinkData>> getQuickLink(Params params);
    // The subjects of a test series: the "data" of the reply.
    QCoro::Task<std::vector<TestSeriesSubjectDataModel>> getTestSeriesSubjects(Params params);
    QCoro::Task<std::vector<TelegramData>> getTelegram(Params params);
    QCoro::Task<FaqResponse> getFaqs(Params params);
    QCoro::Task<std::vector<FeedData>> getFeed(Params params);
    QCoro::Task<std::vector<BlogData>> getBlogs(Params params);
    QCoro::Task<std::vector<UserWalkData>> getWalkingRecord();

    // --- Sign-in, password, OTP and profile ------------------------------------------------
    QCoro::Task<SignInData> userLogin(Params body);
    // The review account's sign-in: no review headers, and a refusal has the empty text.
    QCoro::Task<SignInData> reviewUserLogin(Params body);
    QCoro::Task<OtpSignInResponseModel> verifyOtp(Params params);
    // Checks the whole reply (session, institute, a secure institute base) before the switch.
    // The session and its institute, read and checked (a plain-http institute address is
    // refused) before anything is pointed at it.
    QCoro::Task<BrevantoSignIn> brevantoLogin(Params body);
    QCoro::Task<UserProfile> getUserProfile(Params params);
    QCoro::Task<HttpAnswer> requestOtpForLogin(Params params);
    QCoro::Task<CustomResponseModel> resendOTPWithCall(Params body);
    QCoro::Task<HttpAnswer> otpSignUp(Params body);
    QCoro::Task<nlohmann::ordered_json> verifyOtpForProfileUpdate(Params params);
    QCoro::Task<HttpAnswer> requestOtpForProfileUpdate(Params params);
    QCoro::Task<UpdateResponse> postUpdateProfile(Params body);
    QCoro::Task<bool> checkExistingUser(QString value);
    QCoro::Task<CustomResponseModel> resetPasswordForBrevanto(Params params);
    QCoro::Task<CustomResponseModel> brevantoResetPasswordVerifyOtp(Params params);
    QCoro::Task<CustomResponseModel> brevantoChangePassword(Params body);
    QCoro::Task<CustomResponseModel> resetPassword(Params params);
    QCoro::Task<CustomResponseModel> resetPasswordVerifyOtp(Params params);
    QCoro::Task<CustomResponseModel> changePassword(Params body);
    QCoro::Task<CustomResponseModel> disableAccount();

    // --- Orders ---------------------------------------------------------------------------
    // Cancels a gateway order whose payment failed.
    QCoro::Task<CustomResponseModel> cancelOrder(QString orderId);
    QCoro::Task<PaymentStatusResponseModel> getPaymentStatus(QString orderId);

    // --- Payments (network_helper_payments.cpp) ------------------------------------------------
    // Records that the student started to pay: "userid", "itemid", "transactionid", "itemtype",
    // "amount", "is_studymaterial_selected", "is_book_selected", "pricing_plan_id",
    // "corbenny_teacher_id".
    QCoro::Task<PurchaseResponseModel> postPurchase(Params body);
    // The gateway order: a subscription order when `forSubscription`, else a one-time one; both on
    // the institute's own base.
    QCoro::Task<CreateOrderResponseModel> createOrder(Params body, bool forSubscription);
    // The coupon the server accepts for the query; a refusal (404) fails with CustomException
    // "Invalid Coupon".
    QCoro::Task<DiscountDataModel> applyDiscount(Params query);
    // Saves a delivery address (a JSON body); a map that is not empty goes with the student's
    // name under "name". The reply's own "status" is the caller's to judge.
    QCoro::Task<SavePaymentAddressResponse> savePaymentAddress(Params fields);
    // Grants an item whose total is zero; true on 200. The server prices the request again and
    // refuses one that is not free: that answer fails with FetchDataException, whose text is the
    // server's message.
    QCoro::Task<bool> buyCourseForFree(QString itemId, QString itemType,
                                       std::optional<QString> addressId = std::nullopt,
                                       QString couponCode = {},
                                       std::optional<QString> pricingPlanId = std::nullopt);

    // --- Store ------------------------------------------------------------------------------
    // The product list.
    QCoro::Task<StoreResponse> getStore(Params queries);
    // One product by {"product_id"}; the reply's "data" must be an object.
    QCoro::Task<StoreData> getProductById(Params queries);
    // The delivery check of {"pincode"}; the reply's own "status" is the caller's to judge.
    QCoro::Task<VerifyPinCodeResponse> verifyPinCode(Params queries);
    // The coupons featured for {"courseid", "folder_wise_course"}; "data" must be a list.
    QCoro::Task<std::vector<DiscountDataModel>> getDiscountCoupon(Params queries);

    // --- Videos -----------------------------------------------------------------------------
    // The ids of the course's completed videos: those whose state is the number 1, in the reply's
    // order; empty when the reply's "data" is not an object.
    QCoro::Task<std::vector<std::string>> getPlayedVideos(Params params);
    // Asks for a verification token first (nothing when none came in time); its failure fails the
    // operation with "Error retreiving reCaptcha value: " and the error, before any request.
    using VerificationToken = std::function<QCoro::Task<std::optional<QString>>()>;
    // "course_id", "video_id", "ytflag", "folder_wise_course"[, "linked_course_id", "lc_app_api_url"];
    // headers "IS-IPAD" "0", "IOS-VERSION" "0.0", "X-Recaptcha-Token" when a token came, then
    // `extraHeaders`. The reply's "data".
    QCoro::Task<CourseRecordData> getVideoDetailsById(Params params, VerificationToken verificationToken,
                                                      TextMap extraHeaders = {});
    // The qualities of a streamed video, labelled from its master playlist (see
    // mediaQualityLinks); another answer fails with the whole body.
    QCoro::Task<std::vector<RecordedVideoQualityModel>> getMediaIDVideoQualityLinks(QString mediaId);
    // The links of a master playlist, last first, each labelled by its first position in that order
    // ("Audio", "144p" … "720p"); a seventh distinct link fails with std::out_of_range.
    static std::vector<RecordedVideoQualityModel> mediaQualityLinks(const std::string& playlist);
    // "user_id", "course_id", "live_course_id", "ytFlag", "folder_wise_course"; another answer fails
    // with the whole body.
    QCoro::Task<> updateVideoWatchAttempts(Params body);
    // "user_id", "course_id", "video_id", "ytFlag", "watch_time", "current_position",
    // "folder_wise_course".
    QCoro::Task<CustomResponseModel> updateVideoWatchTime(Params body);
    // "user_id", "course_id", "live_course_id", "ytFlag", "folder_wise_course"; the whole reply.
    QCoro::Task<VideoRestrictionResponseModel> checkVideoRestriction(Params params);
    // "item_id", "video_id", "item_type"; another answer fails with the whole body.
    QCoro::Task<std::vector<VideoTimestampModel>> getVideoTimestamp(Params params);
    // The shorts in the order shown ("start" "-1"); nothing when the reply has no "data".
    QCoro::Task<std::optional<std::vector<VideoShortData>>> getVideoShorts();
    // Toggles a video's completion: "item_id", "item_type", "video_id". The ids now complete (state
    // the number 1); a "data" that is not an object fails.
    QCoro::Task<std::vector<std::string>> markVideoAsComplete(Params body);
    // The bonus course (the first of the course list; an empty list fails) and the items of
    // folder `folderId` of course `courseId` (settings of the caller's). The second request is
    // sent only once the first has succeeded.
    QCoro::Task<BonusEpisodesData> getBonusEpisodes(QString courseId, QString folderId);
    // The video-site membership, each answer as the server sends it: the reply's "data" (a
    // one-time token), the "connection_status" inside "data" (null when missing), the whole body.
    // The two POSTs send an empty form.
    QCoro::Task<nlohmann::ordered_json> getOneTimeYTConnectionToken();
    QCoro::Task<nlohmann::ordered_json> getYtconnectionStatus();
    QCoro::Task<nlohmann::ordered_json> disconnectYtMembership();

    // --- Tests and quizzes ---------------------------------------------------------------------
    // The store's documents, by absolute address and without "Authorization"; a body sent as
    // text is read as JSON all the same.
    QCoro::Task<std::vector<TestQuestionPaperResponse>> getQuestionPaper(QString address);
    QCoro::Task<std::vector<TestQuestionSolution>> getTestSolutions(QString address);
    QCoro::Task<TestAnswerPaper> getTestAnswerUrl(QString address);
    // The OMR answer key document (a list), which the OMR records read; another answer fails
    // with the body as its message.
    QCoro::Task<nlohmann::ordered_json> getOmrSolutionFromUrl(QString address);
    // "test_title_id".
    QCoro::Task<std::vector<SectionDetails>> getTestSectionList(Params params);
    // "start", "quizid".
    QCoro::Task<std::vector<QuizQuestionsData>> getQuizQuestions(Params params);
    // "user_id", "quiz_id", "marks", "max_marks".
    QCoro::Task<QuizRankData> getQuizRank(Params params);
    // Saves or removes a question: "question_id", "test_series_id", "test_id". True when the reply's
    // "data" holds 1 (as number or text) under `questionId`: the question is saved now.
    QCoro::Task<bool> toggleQuestion(Params body, std::string questionId);
    // Reports a question: "user_id", "test_id", "question_id", "issue". True for status 200, false
    // for another 2xx answer.
    QCoro::Task<bool> reportQuestion(Params body);
    // Ends an attempt: "id", "answer", "time_remaining", "marks", ["additional_attributes"].
    QCoro::Task<TestAttempt> getEndTestAttemptResponse(Params body);
    // The whole reply of a test-maker generation ("test_series_id", "test_sections", "total_time");
    // its "status" and "data" are the caller's to judge.
    QCoro::Task<TestMakerGenerateQuestionsResponse> generateTestMakerQuestions(Params body);
    // The exam names of the daily quizzes (DailyQuizData maps, as sent).
    QCoro::Task<std::vector<nlohmann::ordered_json>> getQuizTitlesDetails();
    // The student's saved questions, each checked to read as a TestQuestionPaperResponse and
    // yielded as sent.
    QCoro::Task<std::vector<nlohmann::ordered_json>> getSavedQuestion();

    // --- Test results (network_helper_results.cpp) ---------------------------------------------
    // A reply that does not read fails with the record's error, as a failed request.
    // "user_id", "test_id": the attempt and the links of its question papers.
    QCoro::Task<TestResultResponseData> getTestResult(Params params);
    // "test_id", "user_id", "marks", "test_series_id".
    QCoro::Task<RankData> getUserTestRank(Params params);
    // "test_id".
    QCoro::Task<std::vector<TopScorersModel>> getTopTestScorers(Params params);

    // --- Test catalogue (network_helper_test_catalogue.cpp) --------------------------------------
    // The "data" of a series list; "start" ("-1": the whole list, "0" for the live list). A reply
    // that does not read fails with the record's error.
    QCoro::Task<std::vector<TestSeriesData>> getAllTestSeries(Params params);
    // The series of a test pass, from the test-pass API ("exam_id", "search", "start"); the client
    // adds the institute's base as "client_api_url".
    QCoro::Task<std::vector<TestSeriesData>> getTestpassTests(Params params);
    // One page of quiz series ("start"); none when the reply has no list.
    QCoro::Task<std::optional<std::vector<QuizSeriesData>>> getQuizSeries(Params params);
    QCoro::Task<std::vector<TestSeriesData>> getLiveTestSeries(Params params);
    // "userid".
    QCoro::Task<std::vector<TestSeriesData>> getMyTestSeries(Params params);
    QCoro::Task<std::vector<TestSeriesData>> getPreviousYear(Params params);
    // "id": the series, or none when the reply's "data" is not an object with a member.
    QCoro::Task<std::optional<TestSeriesData>> getTestSeriesById(Params params);
    // "start", "testseriesid", "userid", "subject_id": the whole reply.
    QCoro::Task<TestTitleResponseModel> getTestSeries(Params params);

    // --- Starting tests ----------------------------------------------------------------------
    // "test_id", "user_id": whether one more attempt is allowed; a 404 answer is no. Another
    // answer fails with its body as the message.
    QCoro::Task<bool> checkTestAttempts(Params params);
    QCoro::Task<bool> checkOMRTestAttempts(Params params);
    // "id", "userid"; the test read from the reply's "data".
    QCoro::Task<TestPDFData> getOmrTestById(Params params);
    // "id".
    QCoro::Task<TestPDFData> getTestSubjectiveById(Params params);
    // "testtitleid": the whole reply.
    QCoro::Task<TestTerm> getTestTerms(Params params);
    // "start" "-1", "id", "userid": the test record of the reply's "data", as sent once it reads as
    // a TestTitleData; none when the reply has no test.
    QCoro::Task<std::optional<nlohmann::ordered_json>> getTestTitleById(Params params);
    // "test_id" (the series id), "user_id", "time_remaining", "answer"; true on 200, any other answer
    // fails with its body as the message.
    QCoro::Task<bool> startOmrTest(Params body);
    // "id", "time_remaining", "answer", "marks".
    QCoro::Task<bool> endOmrTest(Params body);
    // "test_id" (the series id), "user_id".
    QCoro::Task<bool> reattemptOmrTest(Params body);
    // "userid", "test_id"; none for an answer other than 200 or one without a body.
    QCoro::Task<std::optional<SubjectiveTestAttemptResponse>> getSubjectiveTestAttempt(Params params);
    // The reply read whatever its status.
    QCoro::Task<PostSubjectiveTestResponse> postSubjectiveTestAnswer(Params body);

    // --- Course catalogue --------------------------------------------------------------------
    // Courses read from a reply carry their linked institute's base deciphered (`apiUrl`); a
    // base that cannot be deciphered fails the reply.
    QCoro::Task<std::vector<MyCourseData>> getMyCourse(Params params);
    QCoro::Task<std::vector<CourseCategoryData>> getCourseCategories(Params params = Params::object());
    QCoro::Task<std::vector<AllCourseData>> getFreePaidCourse(Params params = Params::object());
    // The featured courses of the home screen.
    QCoro::Task<std::vector<AllCourseData>> getRecentCourses();
    QCoro::Task<std::vector<AllCourseData>> getFolderLevelCourses(Params params);
    QCoro::Task<std::vector<AllCourseData>> getFreeFolderLevelCourses(Params params);
    QCoro::Task<std::vector<AllCourseData>> getFilterFolderLevelCourses(Params params);
    // The level that holds "current_folder_id": its parent is looked up, then that folder's
    // children are listed.
    QCoro::Task<std::vector<AllCourseData>> getFolderLevelCoursesParent(Params params);
    // The folder above `currentFolderId`: a record with parent "-1" and an empty name when it
    // sits at the top, and only the parent id when the reply's folder does not read. Fails only
    // when the request does.
    QCoro::Task<AllCourseData> getCurrentFolderParentId(QString currentFolderId);
    // The first course of the reply; none for an empty list.
    QCoro::Task<std::optional<AllCourseData>> getFolderCourseById(Params params);
    // All courses, or those of one exam category ("exam_name").
    QCoro::Task<std::vector<AllCourseData>> getAllCourse(Params params = Params::object());
    QCoro::Task<std::vector<CourseSubCategoryDataModel>> getCourseSubCategories(Params params);
    // The course asked for by "id", as a list. The server sends the reply as text, which is
    // decoded here; a body that arrives already decoded does not fit.
    QCoro::Task<std::vector<AllCourseData>> getCourseById(Params params);
    QCoro::Task<std::vector<AllCourseData>> getCourseVideosForDashboard();
    // The linked institutes' courses, from the home base with "start" "-1".
    QCoro::Task<std::vector<AllCourseData>> getLinkedCourses();
    // "course_id" and "folder_wise_course".
    QCoro::Task<InstructorResponseModel> getInstructorsList(Params params);

    // --- Course content -------------------------------------------------------------------
    // One page of a content folder. A "parent_id" of "-1" stands for the course's root: the first
    // answer's first item names it and a second request lists its children. The query is the
    // caller's copy, so concurrent callers never see each other's root; a course whose root
    // lookup answers nothing has no content.
    QCoro::Task<std::vector<CourseRecordData>> getFolderLevelCoursesContent(Params params);
    // One page of a course's free content: "start", "courseid", "folder_wise_course".
    QCoro::Task<std::vector<CourseRecordData>> getCourseDemoContent(Params params);
    // The folders above "current_folder_id"; none when the reply has no "data".
    QCoro::Task<std::optional<std::vector<ContentParentData>>> getContentFolderParent(Params params);
    // A course's running and scheduled classes: "course_id", "start", "live_status".
    QCoro::Task<CourseLiveUpcomingData> getFolderCourseLive(Params params);
    QCoro::Task<AllCourseResponse> getSubFolderCourses(Params params);

    // --- Classic courses (network_helper_course_classes.cpp) ----------------------------------
    // "courseid".
    QCoro::Task<std::vector<CourseSubjectData>> getCourseSubjects(Params params);
    // "courseid", "subjectid".
    QCoro::Task<std::vector<CourseTopicData>> getCourseTopics(Params params);
    // "courseid", "subjectid", "topicid".
    QCoro::Task<std::vector<CourseConceptData>> getCourseConcepts(Params params);
    // "courseid", "subjectid", "topicid", "start"[, "conceptid"].
    QCoro::Task<std::vector<CourseRecordData>> getCourseRecorded(Params params);
    // "courseid", "start".
    QCoro::Task<CourseLiveUpcomingData> getCourseLiveUpcoming(Params params);
    // "course_id", "start", "folder_wise_course", "userid"; or "start" alone.
    QCoro::Task<std::vector<CourseRecordData>> getPreviousLiveClasses(Params params);
    // "courseid", "start".
    QCoro::Task<CourseRecordedUpcomingData> getCourseRecordedUpcoming(Params params);
    // "courseid", "start".
    QCoro::Task<std::vector<CourseTimeTableData>> getCourseTimeTable(Params params);
    // "userid", "type", "include_free_classes".
    QCoro::Task<std::vector<CourseLiveData>> getVideoTimetable(Params params);
    // "courseid", "start", "userid", "folder_wise_course".
    QCoro::Task<std::vector<TestSeriesData>> getCourseTestSeries(Params params);
    // "courseid", "userid".
    QCoro::Task<std::vector<QuizTitlesData>> getCourseQuiz(Params params);
    // "stream_id", in the query of a POST; the reply's "data" class.
    QCoro::Task<CourseLiveData> getLiveVideoDetails(Params params);

    // --- Featured classes and free classes (network_helper_free_classes.cpp) ---------------------
    // "start".
    QCoro::Task<std::vector<FeaturedClassData>> getFeaturedClasses(Params params);
    // No query fields of its own.
    QCoro::Task<std::vector<FreeCoursesExamData>> getFreeExam(Params params = Params::object());
    // "examid".
    QCoro::Task<std::vector<FreeCourseSubjectData>> getFreeCoursesSubject(Params params);
    // "subjectid", "examid".
    QCoro::Task<std::vector<FreeCourseTopicData>> getFreeCoursesTopics(Params params);
    // "start", "examid".
    QCoro::Task<std::vector<FreeCourseLiveUpcomingData>> getFreeCoursesLiveUpcoming(Params params);
    // "start", "examid", "type".
    QCoro::Task<std::vector<FreeCourseLiveUpcomingData>> getFreeCoursesLive(Params params);
    // "subjectid", "examid", "topicid", "start".
    QCoro::Task<std::vector<FreeCourseRecordedData>> getFreeCoursesRecorded(Params params);

    // --- Presigned upload -------------------------------------------------------------------
    // The address record, or nothing when the reply has none.
    QCoro::Task<std::optional<PresignedUrlData>> getFileUploadPathfromPresignedUrl(Params params);
    // PUTs the file's bytes to `presignedUrl` with only a Content-Type header and yields
    // `actualUrl` once the store answered 2xx; any other status fails with "Upload failed with
    // status code: N".
    QCoro::Task<QString> uploadFile(QString presignedUrl, QString filePath, QString actualUrl,
                                    QString contentType);

    // --- Study material, notes and audio classes ------------------------------------------
    // The items of one material type ("start", "type").
    QCoro::Task<std::vector<StudyMaterialData>> getStudyMaterialByType(Params params);
    // Absent when the reply has no list.
    QCoro::Task<std::optional<std::vector<Notes2CategoryData>>> getNotes2CategoriesList();
    QCoro::Task<std::optional<std::vector<Notes2Pdfdata>>> getNotes2PdfsByCategory(Params params);
    QCoro::Task<std::vector<DynamicNotesCategoryDataModel>> getDynamicNotesCategories();
    QCoro::Task<std::vector<DynamicNotesDataModel>> getDynamicNotes(Params params);
    QCoro::Task<std::vector<AudioData>> getAudio(Params params);
    // --- Doubts -------------------------------------------------------------------------------
    // The photo-doubt service's client, shared by every helper.
    DoubtClient& doubtClient() const;
    // Fails like any operation (no placeholder record stands in for a failed post).
    QCoro::Task<DoubtnutQuestionData> postDoubt(Params params);
    QCoro::Task<bool> addDoubt(Params body);
    QCoro::Task<bool> deleteDoubt(Params body);
    QCoro::Task<bool> addcomment(Params body);
    QCoro::Task<std::vector<DoubtData>> getdoubt(Params params);
    QCoro::Task<std::vector<AddDoubtCommentData>> getDoubtComment(Params params);
    QCoro::Task<std::vector<DoubtExamData>> getDoubtExam(Params params);
    QCoro::Task<std::vector<DoubtTeacherData>> getDoubtTecher(Params params);

private:
    // A store document's decoded body, after the row's rule for another answer.
    QCoro::Task<nlohmann::ordered_json> document(const ApiOperation& operation, QString address);

    static QCoro::Task<ApiEnvironment::ReviewCreds> signInReviewAccount(MainNetworkClient* client);

    QCoro::Task<HttpAnswer> sendNow(const ApiOperation& operation, Params params, TextMap extraHeaders,
                                    QString address);

    MainNetworkClient& m_client;
    DoubtClient* m_doubts;
    std::optional<ApiBase> m_base;
    // Shared by copies of this helper; each running request's waiters hold their own entry.
    std::shared_ptr<std::map<std::string, std::shared_ptr<CallInFlight>>> m_calls =
        std::make_shared<std::map<std::string, std::shared_ptr<CallInFlight>>>();
};

}  // namespace app
