/*
 * Describes the requests of the app as compile-time constants, so that a caller passes a row
 * instead of spelling out mode, path, base and answer rule itself. A row holds no state and sends
 * nothing; it is read by the code that performs the request. Rows with a null path have no fixed
 * address, so the caller has to bring one: from an earlier answer, or, for a payment order, from
 * the two path builders at the end. Those builders encode the id before joining it in, so callers
 * pass the raw id.
 */
#pragma once

#include <QString>

#include "app/api/api_operation.h"

namespace app {

// The endpoint catalogue: one row per operation (name, mode, path, then only what deviates from
// the common pattern), and the paths that carry an id of their own.
class ApiEndPoints {
    using RT = RequestType;

public:
    // Configuration, app settings, social links, cloud token.
    static constexpr ApiOperation getConfiguration{"getConfiguration", RT::GET, "get/configuration"};
    // ApiBase::current has to be written out here because the row is filled by position: the
    // answer rule is the fifth value and cannot be given without the fourth.
    static constexpr ApiOperation getAppSettings{"getAppSettings", RT::GET, "get/appsettingsurlv2",
                                                 ApiBase::current, OtherAnswer::bodyMessage};
    // The null path means this row knows no address, so the request needs one from its caller. The
    // name string also differs from the constant's name; a search for one does not find the other.
    static constexpr ApiOperation appSettingsDocument{"handleAppSettingsJson", RT::GET_RAW, nullptr};
    // Sent to the API base: the path names no host of its own.
    static constexpr ApiOperation appSettingsFallback{"appSettingsFallback", RT::GET,
                                                      "config/mobile-app-config"};
    // Same shape as appSettingsDocument: no fixed path, and a name string of its own. Code that
    // reads the path of a row has to expect null before using it as text.
    static constexpr ApiOperation socialLinks{"getSocialLinkJson", RT::GET_RAW, nullptr};
    // A row that stops after the path takes everything else from the defaults of ApiOperation.
    // Changing a default there therefore changes all these short rows at once, while rows that
    // write the value out keep theirs.
    static constexpr ApiOperation getFirebaseAuthToken{"getFirebaseAuthToken", RT::GET,
                                                       "auth/getFirebaseLoginToken"};
    // Names ApiBase::home where getTelegramLink, otherwise of the same shape, names
    // ApiBase::current. The closing true is the sixth value; statusText stands before it because
    // positional values cannot be skipped.
    static constexpr ApiOperation getClientFirebaseDetails{"getFirebaseDetailsApi",           RT::GET,
                                                           "get/get_client_firebase_details", ApiBase::home,
                                                           OtherAnswer::statusText,           true};
    // POST_RAW and POST are not interchangeable: the first sends a JSON body, the second form
    // fields. Changing the mode of a row changes what the server has to parse, so both sides must
    // agree.
    static constexpr ApiOperation sendAdminNotification{"sendAdminNotification", RT::POST_RAW,
                                                        "post/sendAdminNotification"};
    // The student's test-pass subscription, and the pass's exam categories.
    static constexpr ApiOperation loadTestPass{"loadTestPass", RT::GET, "get/test_pass_subscription_list",
                                               ApiBase::testPass};
    // The rows for the pass name ApiBase::testPass, and so does getTestpassTests further down. A
    // new request for the pass has to name it too, because a row without a base silently takes the
    // default one.
    static constexpr ApiOperation loadTestPassCategories{"loadTestPassCategories", RT::GET,
                                                         "get/get_testseries_exams", ApiBase::testPass,
                                                         OtherAnswer::bodyAsMessage};
    // Home content.
    static constexpr ApiOperation getTestimonials{"getTestimonials", RT::GET, "get/approved_testimonials"};
    static constexpr ApiOperation getJobAlertList{"getJobAlertList", RT::GET, "get/job_notifications"};
    // A row carries no query fields. Where an operation needs some, they have to come with the
    // request, so a look at the row alone does not tell whether it is complete.
    static constexpr ApiOperation getCounsellingList{"getCounsellingList", RT::GET, "get/counsellinglist"};
    static constexpr ApiOperation getTelegramLink{
        "getTelegramLink",       RT::GET, "telegram/fetchTelegramLink", ApiBase::current,
        OtherAnswer::statusText, true};
    // Sends form fields, with bodyAsMessage as its rule for other answers. The rule sits in the
    // row, so a caller that switches to another row also switches how a refusal is reported.
    static constexpr ApiOperation addTestimonials{"addTestimonials", RT::POST, "post/insert_testimonial",
                                                  ApiBase::current, OtherAnswer::bodyAsMessage};
    static constexpr ApiOperation updateUserAppCategory{"updateUserAppCategory", RT::POST,
                                                        "post/update_user_app_category"};
    static constexpr ApiOperation postHelp{"postHelp", RT::POST, "post/help"};
    // JSON body, unlike the two form posts just before it. The caller must build its payload to
    // match the mode, not the "post/" prefix, which both kinds share.
    static constexpr ApiOperation postWalkingData{"postWalkingData", RT::POST_RAW, "post/postwalkingtracker"};
    // Sent as a JSON body although the path begins with "get/".
    static constexpr ApiOperation getSearch{"getSearch", RT::POST_RAW, "get/search"};
    static constexpr ApiOperation getSlider{"getSlider", RT::GET, "get/slider"};
    static constexpr ApiOperation getAppCategories{"getAppCategories", RT::GET, "get/app_categories"};
    static constexpr ApiOperation getQuickLink{"getQuickLink", RT::GET, "get/quick_links"};
    static constexpr ApiOperation getTestSeriesSubjects{"getTestSeriesSubjects", RT::GET,
                                                        "get/testseries_subjects"};
    static constexpr ApiOperation getTelegram{"getTelegram", RT::GET, "get/telegram"};
    // Workshops and webinar rooms.
    static constexpr ApiOperation getWorkShopList{"getWorkShopList", RT::GET, "Workshops/listWorkshops"};
    // The capital in "Workshops" is part of the address. URL paths are case-sensitive by the
    // standard, so prefixes such as this one, "Livepush", "Test_Series" and "Test_maker" must not
    // be brought into one style.
    static constexpr ApiOperation getWorkShopSessionList{"getWorkShopSessionList", RT::GET,
                                                         "Workshops/listWorkshopSessions"};
    // A lookup by its path, yet sent as a JSON post. The mode is what decides the kind of request;
    // neither the path nor the constant's name has any effect on it.
    static constexpr ApiOperation authenticateWebinarId{"authenticateWebinarId", RT::POST_RAW,
                                                        "Livepush/get_schedule_id_by_meetingid"};
    static constexpr ApiOperation getFaqs{"getFaqs", RT::GET, "get/faqs"};
    static constexpr ApiOperation getFeed{"getFeed", RT::GET, "get/getposts"};
    // A version such as "v2" is plain text inside the path, not a setting of the row. Moving to
    // another version means editing the string, and the answer's format should be checked at the
    // same time.
    static constexpr ApiOperation getBlogs{"getBlogs", RT::GET, "get/blogsv2"};
    static constexpr ApiOperation getWalkingRecord{"getWalkingRecord", RT::GET, "get/userwalkingtracker"};
    // Sign-in, password, OTP and profile.
    static constexpr ApiOperation userLogin{"userLogin", RT::POST, "post/userLogin", ApiBase::current,
                                            OtherAnswer::customMessage};
    // Same path and mode as userLogin; the difference lies in the answer rule, customEmpty instead
    // of customMessage, and in the seventh value. The false before it is needed to reach that
    // position. A change of the login path has to be made in both rows.
    static constexpr ApiOperation reviewUserLogin{"reviewUserLogin",
                                                  RT::POST,
                                                  "post/userLogin",
                                                  ApiBase::current,
                                                  OtherAnswer::customEmpty,
                                                  false,
                                                  true};
    // Shares "get/otpverify" with resetPasswordVerifyOtp, but sets customMessage where that row
    // keeps the default. The two are therefore not duplicates: merging them would change how one
    // of them treats other answers.
    static constexpr ApiOperation verifyOtp{"verifyOtp", RT::GET, "get/otpverify", ApiBase::current,
                                            OtherAnswer::customMessage};
    // Follows userLogin in mode, base and answer rule and differs in the path, so the code that
    // handles a refused sign-in can expect the same rule from both.
    static constexpr ApiOperation brevantoLogin{"brevantoLogin", RT::POST, "post/brevantoLogin",
                                                ApiBase::current, OtherAnswer::customMessage};
    // Sets both the sixth and the seventh value to true, the only row to do so. The seventh
    // appears alone in reviewUserLogin and otpSignUp, the sixth alone in rows such as
    // checkExistingUser, so the two are independent settings.
    static constexpr ApiOperation getUserProfile{
        "getUserProfile", RT::GET, "get/get_user_dt", ApiBase::current, OtherAnswer::bodyMessage, true, true};
    // Uses noMessage, as requestOtpForProfileUpdate does. The paths differ, "get/sendotp" here and
    // "get/sendotpv2" there, so an edit to one does not carry over to the other.
    static constexpr ApiOperation requestOtpForLogin{"requestOtpForLogin", RT::GET, "get/sendotp",
                                                     ApiBase::current, OtherAnswer::noMessage};
    // A POST, while the requests that send or verify a code are GETs. Its fields thus travel in a
    // form body, and the resend cannot be produced by repeating the first request with a new path.
    static constexpr ApiOperation resendOTPWithCall{"resendOTPWithCall",         RT::POST,
                                                    "post/resend_otp_with_call", ApiBase::current,
                                                    OtherAnswer::bodyMessage,    true};
    // Writes to "post/update_profile", whereas postUpdateProfile uses the "v3" path. It also sets
    // its own answer rule and the seventh value, so neither row can stand in for the other.
    static constexpr ApiOperation otpSignUp{
        "otpSignUp", RT::POST, "post/update_profile", ApiBase::current, OtherAnswer::bodyMessage,
        false,       true};
    // Same mode and answer rule as verifyOtp, but a separate path. Picking the wrong one of the
    // two compiles without complaint, since all rows have the same type.
    static constexpr ApiOperation verifyOtpForProfileUpdate{"verifyOtpForProfileUpdate", RT::GET,
                                                            "get/otpverifywithoutuser", ApiBase::current,
                                                            OtherAnswer::customMessage};
    static constexpr ApiOperation requestOtpForProfileUpdate{
        "requestOtpForProfileUpdate", RT::GET, "get/sendotpv2", ApiBase::current, OtherAnswer::noMessage};
    // Leaves base and answer rule to the defaults, unlike otpSignUp, which reports other answers
    // through bodyMessage.
    static constexpr ApiOperation postUpdateProfile{"postUpdateProfile", RT::POST, "post/update_profilev3"};
    static constexpr ApiOperation checkExistingUser{"checkExistingUser",      RT::GET,
                                                    "get/check_user_exist",   ApiBase::current,
                                                    OtherAnswer::bodyMessage, true};
    // This row and the next two use the reset paths ending in "coaching". The rows resetPassword,
    // resetPasswordVerifyOtp and changePassword hold the same three steps without the suffix. When
    // one step changes, look at its counterpart as well.
    static constexpr ApiOperation resetPasswordForBrevanto{"resetPasswordForBrevanto", RT::GET,
                                                           "get/checkemailforresetpasswordcoaching"};
    // The only row with an eighth value other than 0. The two falses have to stay in front of 203:
    // the row is filled by position, and without them the number would be meant for a different
    // field. Its counterpart resetPasswordVerifyOtp sets neither this value nor an answer rule.
    static constexpr ApiOperation brevantoResetPasswordVerifyOtp{"brevantoResetPasswordVerifyOtp",
                                                                 RT::GET,
                                                                 "get/otpverifycoaching",
                                                                 ApiBase::current,
                                                                 OtherAnswer::bodyAsMessage,
                                                                 false,
                                                                 false,
                                                                 203};
    static constexpr ApiOperation brevantoChangePassword{"brevantoChangePassword", RT::POST,
                                                         "post/changepasswordwithotpv3coaching"};
    static constexpr ApiOperation resetPassword{"resetPassword", RT::GET, "get/checkemailforresetpassword"};
    // Uses the same address as verifyOtp but stops after the path, so the default answer rule
    // applies here and not customMessage.
    static constexpr ApiOperation resetPasswordVerifyOtp{"resetPasswordVerifyOtp", RT::GET, "get/otpverify"};
    static constexpr ApiOperation changePassword{"changePassword", RT::POST, "post/changepasswordwithotpv3"};
    // A form post with default handling. Deleting or disabling is expressed by the path in this
    // catalogue; there is no row with a delete mode.
    static constexpr ApiOperation disableAccount{"disableAccount", RT::POST, "post/disableUserAccount"};
    // Orders; the path carries the order id.
    static constexpr ApiOperation cancelOrder{"cancelOrder",           RT::PUT, nullptr, ApiBase::current,
                                              OtherAnswer::statusText, true};
    // The path is null because it depends on the order. The caller obtains it from
    // getPaymentStatusApi, and for cancelOrder from cancelOrderWithFailedPaymentApi. Mode and path
    // have to be paired correctly by hand: this row is a GET and goes with "/status", the cancel
    // row is a PUT and goes with "/cancel".
    static constexpr ApiOperation getPaymentStatus{
        "getPaymentStatus", RT::GET, nullptr, ApiBase::current, OtherAnswer::statusText, true};
    // Payments. Orders always go to the institute's own base, also while a linked course has
    // switched it; a refused coupon (404) is told apart by its own rule in NetworkHelper.
    static constexpr ApiOperation postPurchase{"postPurchase", RT::POST, "post/purchaseapiv5"};
    // ApiBase::home is what keeps the order with the institute. Without it the row would take the
    // default base, as postPurchase just before it does.
    static constexpr ApiOperation createOrder{"createOrder", RT::POST, "post/createorderv2", ApiBase::home};
    // Shares the name "createOrder" with the row before it. Anything that looks only at the name
    // cannot tell a subscription order from a plain one; the path does.
    static constexpr ApiOperation createSubscriptionOrder{"createOrder", RT::POST,
                                                          "post/createSubscriptionForPayment", ApiBase::home};
    // Nothing in this row shows that a 404 is treated specially here. Before renaming it or
    // changing its path, look at the coupon rule in NetworkHelper.
    static constexpr ApiOperation applyDiscount{"applyDiscount", RT::GET, "get/discount_coupon"};
    static constexpr ApiOperation savePaymentAddress{"savePaymentAddress", RT::POST_RAW,
                                                     "post/savepaymentaddressdetails"};
    // Five values, from the base to the 0, are written out to reach the ninth. None may be
    // dropped: without the 0, the true would move to the eighth place, where a number belongs, and
    // C++ would accept it there as 1 without an error.
    static constexpr ApiOperation buyCourseForFree{"buyCourseForFree",
                                                   RT::POST,
                                                   "post/add_free_purchase",
                                                   ApiBase::current,
                                                   OtherAnswer::statusText,
                                                   false,
                                                   false,
                                                   0,
                                                   true};
    // Paying by QR code: the code for one payment, then whether it has been paid.
    static constexpr ApiOperation createQRPayment{"createQRPayment", RT::POST_RAW,
                                                  "post/createQRCodeForPayment"};
    // A GET with no body, while createQRPayment posts JSON. This one can be sent repeatedly for
    // the same code until the payment shows up, with the creating request sent first.
    static constexpr ApiOperation checkQRCodePaymentStatus{"checkQRCodePaymentStatus", RT::GET,
                                                           "get/checkPaymentStatusForQRCode"};
    // The student's purchases, their invoices and subscriptions. The invoice link is never logged.
    static constexpr ApiOperation getPurchases{"getPurchases", RT::GET, "get/get_all_purchases"};
    // Same layout as buyCourseForFree, with the closing true in the ninth place. If a field is
    // ever inserted into ApiOperation before that place, this row and the others of this length
    // have to be adjusted by hand.
    static constexpr ApiOperation generateInvoiceUrl{"generateInvoiceUrl",
                                                     RT::GET,
                                                     "purchases/generate-invoice-url",
                                                     ApiBase::current,
                                                     OtherAnswer::statusText,
                                                     false,
                                                     false,
                                                     0,
                                                     true};
    // The path belongs to the "ytsubscription/" group, like the membership rows further down, but
    // the mode is POST_RAW where disconnectYtMembership uses a form post.
    static constexpr ApiOperation cancelSubscription{"cancelSubscription", RT::POST_RAW,
                                                     "ytsubscription/cancel-subscription"};
    // The store and its delivery check; featured coupons of a course.
    static constexpr ApiOperation getStore{"getStore", RT::GET, "get/productlist"};
    static constexpr ApiOperation getProductById{"getProductById", RT::GET, "get/product_by_id"};
    // A delivery check whose other answers are handled through bodyAsMessage, like the coupon row
    // that follows. A caller should be ready to get text back instead of a result.
    static constexpr ApiOperation verifyPinCode{"verifyPinCode", RT::GET, "get/verify_pincode",
                                                ApiBase::current, OtherAnswer::bodyAsMessage};
    // Separate from applyDiscount: this one reads the coupons featured for a course, that one
    // deals with a single coupon entered for a purchase. The 404 rule described at the payments
    // does not follow from anything set here.
    static constexpr ApiOperation getDiscountCoupon{"getDiscountCoupon", RT::GET,
                                                    "get/featured_discounts_by_courseid", ApiBase::current,
                                                    OtherAnswer::bodyAsMessage};
    // Presigned upload: the leading "/" is the server's own form.
    static constexpr ApiOperation presignedUploadUrl{"presignedUploadUrl", RT::POST_RAW,
                                                     "/post/generateTencentPresignedUrl"};
    // Doubts.
    static constexpr ApiOperation addDoubt{"addDoubt", RT::POST, "doubt/add_doubt"};
    // Removal is a form post to a path of its own, not an HTTP DELETE, so the id of the doubt has
    // to travel in the fields of the request.
    static constexpr ApiOperation deleteDoubt{"deleteDoubt", RT::POST, "doubt/remove_doubt"};
    // Our own row: the server owner is to confirm the path.
    static constexpr ApiOperation deleteDoubtComment{"deleteDoubtComment", RT::POST,
                                                     "doubt/remove_doubt_comment"};
    static constexpr ApiOperation addcomment{"addcomment", RT::POST, "doubt/add_doubt_comment"};
    static constexpr ApiOperation getdoubt{"getdoubt", RT::GET, "doubt/get_doubt_list"};
    static constexpr ApiOperation getDoubtComment{"getDoubtComment", RT::GET, "doubt/get_doubt_comments"};
    static constexpr ApiOperation getDoubtExam{"getDoubtExam", RT::GET, "doubt/get_doubt_exams"};
    // The one row of this group outside the "doubt/" prefix. A search for the doubt requests by
    // path misses it.
    static constexpr ApiOperation getDoubtTecher{"getDoubtTecher", RT::GET, "get/getteacherbycourse"};
    // Videos.
    static constexpr ApiOperation getPlayedVideos{"getPlayedVideos", RT::GET, "get/getVideoCompletion"};
    static constexpr ApiOperation getVideoDetailsById{"getVideoDetailsById", RT::GET,
                                                      "get/fetchVideoDetailsById"};
    // The path has to match the server letter for letter, unusual spelling included; a tidied word
    // would ask for another address. The answer rule is bodyAsMessage, as for the timestamps and
    // the watch attempts.
    static constexpr ApiOperation getMediaIDVideoQualityLinks{"getMediaIDVideoQualityLinks", RT::GET,
                                                              "get/getHlsQualtiesFromMediaId",
                                                              ApiBase::current, OtherAnswer::bodyAsMessage};
    static constexpr ApiOperation updateVideoWatchAttempts{"updateVideoWatchAttempts", RT::POST,
                                                           "post/watch_videov2", ApiBase::current,
                                                           OtherAnswer::bodyAsMessage};
    // Keeps the default answer rule, while updateVideoWatchAttempts sets bodyAsMessage. Both are
    // form posts about watching, but a refusal of one is not reported like a refusal of the other.
    static constexpr ApiOperation updateVideoWatchTime{"updateVideoWatchTime", RT::POST,
                                                       "post/update_video_views_watch_time"};
    static constexpr ApiOperation checkVideoRestriction{"checkVideoRestriction", RT::GET, "get/canviewvideo"};
    static constexpr ApiOperation getVideoTimestamp{"getVideoTimestamp", RT::GET, "get/get_video_timestamps",
                                                    ApiBase::current, OtherAnswer::bodyAsMessage};
    static constexpr ApiOperation getVideoShorts{"getVideoShorts", RT::GET, "get/shorts"};
    static constexpr ApiOperation markVideoAsComplete{"markVideoAsComplete", RT::POST_RAW,
                                                      "post/toggleMarkAsComplete"};
    // The bonus episodes: the course list, then the content of the bonus folder.
    static constexpr ApiOperation getBonusEpisodesCourses{"getBonusEpisodes", RT::GET, "get/courselistnewv2"};
    // Carries the same name as the course row before it and the same path as
    // getFolderLevelCoursesContent. A change to "get/folder_contentsv3" therefore touches two
    // rows, while a log entry with this name can come from either step of the bonus episodes.
    static constexpr ApiOperation getBonusEpisodesContent{"getBonusEpisodes", RT::GET,
                                                          "get/folder_contentsv3"};
    // The video-site membership: plain requests whose answers are used as they come.
    static constexpr ApiOperation getOneTimeYTConnectionToken{"getOneTimeYTConnectionToken", RT::POST,
                                                              "auth/getOneTimeToken"};
    // Leaves the answer rule at its default, as do the two rows around it; nothing here prepares
    // the answer for the caller.
    static constexpr ApiOperation getYtconnectionStatus{"getYtconnectionStatus", RT::GET,
                                                        "ytsubscription/get-yt-membership-details"};
    static constexpr ApiOperation disconnectYtMembership{"disconnectYtMembership", RT::POST,
                                                         "ytsubscription/disconnectYT"};
    // Tests and quizzes. The store's documents are absolute addresses, fetched without the session.
    static constexpr ApiOperation getQuestionPaper{
        .name = "getQuestionPaper", .mode = RT::GET_RAW, .path = nullptr, .noAuthorization = true};
    // Naming the fields lets the row jump from the path to noAuthorization without writing the
    // values between them; those take their defaults. The flag matters because the address points
    // to the store: the session's authorization is meant for the API and stays out of this
    // request.
    static constexpr ApiOperation getTestSolutions{
        .name = "getTestSolutions", .mode = RT::GET_RAW, .path = nullptr, .noAuthorization = true};
    static constexpr ApiOperation getTestAnswerUrl{
        .name = "getTestAnswerUrl", .mode = RT::GET_RAW, .path = nullptr, .noAuthorization = true};
    // Adds an answer rule and noLog to the pattern of the three rows before it. Named fields must
    // appear in the order in which ApiOperation declares them, so a new one has to be put in its
    // proper place, not simply at the end.
    static constexpr ApiOperation getOmrSolutionFromUrl{.name = "getOmrSolutionFromUrl",
                                                        .mode = RT::GET_RAW,
                                                        .path = nullptr,
                                                        .otherAnswer = OtherAnswer::bodyAsMessage,
                                                        .noLog = true,
                                                        .noAuthorization = true};
    // Starting tests: the attempt checks answer no with a 404; OMR and subjective tests.
    static constexpr ApiOperation checkTestAttempts{"checkTestAttempts",
                                                    RT::GET,
                                                    "Test_Series/check_test_attempts",
                                                    ApiBase::current,
                                                    OtherAnswer::bodyAsMessage,
                                                    false,
                                                    false,
                                                    0,
                                                    true};
    // Identical to checkTestAttempts apart from name and path. Both treat a 404 as an ordinary
    // "no", so a change to the values of one row is needed in the other as well, or the two kinds
    // of test start to answer differently.
    static constexpr ApiOperation checkOMRTestAttempts{"checkOMRTestAttempts",
                                                       RT::GET,
                                                       "test_omr/check_test_attempts",
                                                       ApiBase::current,
                                                       OtherAnswer::bodyAsMessage,
                                                       false,
                                                       false,
                                                       0,
                                                       true};
    static constexpr ApiOperation getOmrTestById{"getOmrTestById", RT::GET, "get/test_pdf_by_id"};
    // The instructions stay with the institute's own API, also while a linked course is open.
    static constexpr ApiOperation getTestTerms{"getTestTerms", RT::GET, "get/get_test_termsV2",
                                               ApiBase::home};
    // Names no base, so it uses the default and not the fixed home base of the terms just before
    // it. For one test, the title and the instructions can thus come from different places.
    static constexpr ApiOperation getTestTitleById{"getTestTitleById", RT::GET, "get/test_title_by_id"};
    // Starting, ending and reattempting an OMR test share one pattern: JSON body, current base,
    // bodyAsMessage. Their "test_omr/" paths are lower case, unlike "Test_Series/".
    static constexpr ApiOperation startOmrTest{"startOmrTest", RT::POST_RAW, "test_omr/start_test",
                                               ApiBase::current, OtherAnswer::bodyAsMessage};
    // The counterpart for ordinary tests is getEndTestAttemptResponse. Both paths end in
    // "end_test_attemptv4", but the prefixes differ, and that row keeps the default answer rule.
    static constexpr ApiOperation endOmrTest{"endOmrTest", RT::POST_RAW, "test_omr/end_test_attemptv4",
                                             ApiBase::current, OtherAnswer::bodyAsMessage};
    static constexpr ApiOperation reattemptOmrTest{"reattemptOmrTest", RT::POST_RAW,
                                                   "test_omr/reattempt_test", ApiBase::current,
                                                   OtherAnswer::bodyAsMessage};
    static constexpr ApiOperation getTestSubjectiveById{"getTestSubjectiveById", RT::GET,
                                                        "get/test_subjective_by_id"};
    static constexpr ApiOperation getSubjectiveTestAttempt{"getSubjectiveTestAttempt", RT::GET,
                                                           "get/getsubjectivetestattempt"};
    // Submits JSON, while the two subjective rows before it are GETs with their fields in the
    // query.
    static constexpr ApiOperation postSubjectiveTestAnswer{"postSubjectiveTestAnswer", RT::POST_RAW,
                                                           "post/postsubjectivetest"};
    static constexpr ApiOperation getTestSectionList{"getTestSectionList", RT::GET,
                                                     "Test_Series/test_section"};
    static constexpr ApiOperation getQuizQuestions{"getQuizQuestions", RT::GET, "get/quizquestion"};
    static constexpr ApiOperation getQuizRank{"getQuizRank", RT::GET, "get/get_quiz_rank"};
    // A post although it concerns a single question; the body is JSON, as for reportQuestion. The
    // saved questions are read back through getSavedQuestion, under the same "Test_Series/"
    // prefix.
    static constexpr ApiOperation toggleQuestion{"toggleQuestion", RT::POST_RAW,
                                                 "Test_Series/toggleSaveQuestion"};
    static constexpr ApiOperation reportQuestion{"reportQuestion", RT::POST_RAW,
                                                 "Test_Series/report_question"};
    // Despite its name this is not a read: it is a POST_RAW that ends the attempt. Do not send it
    // merely to fetch a result; getTestResult is the GET for that.
    static constexpr ApiOperation getEndTestAttemptResponse{"getEndTestAttemptResponse", RT::POST_RAW,
                                                            "Test_Series/end_test_attemptv4"};
    // The test maker's three rows share the prefix "Test_maker/". Generating is the one that posts
    // JSON; the lists of series and sections are GETs.
    static constexpr ApiOperation generateTestMakerQuestions{"generateTestMakerQuestions", RT::POST_RAW,
                                                             "Test_maker/generate_questions"};
    static constexpr ApiOperation getQuizTitlesDetails{"getQuizTitlesDetails", RT::GET,
                                                       "get/quizuniqueexams"};
    static constexpr ApiOperation getQuizTitles{"getQuizTitles", RT::GET, "get/quiztitles"};
    // The current-affairs lists: videos, the daily and monthly digests (one list) and the bytes.
    static constexpr ApiOperation getCurrentAffairVideos{"getCurrentAffairVideos", RT::GET,
                                                         "get/examspecialv2"};
    static constexpr ApiOperation getCurrentAffairDailyMonthly{"getCurrentAffairDailyMonthly", RT::GET,
                                                               "get/currentaffairs"};
    static constexpr ApiOperation getCurrentAffairBytes{"getCurrentAffairBytes", RT::GET,
                                                        "get/current_affairs_byte"};
    // The test maker's series and the sections of the chosen ones.
    static constexpr ApiOperation getTestMakerTestSeries{"getTestMakerTestSeries", RT::GET,
                                                         "Test_maker/get_test_series"};
    static constexpr ApiOperation getTestMakerSections{"getTestMakerSections", RT::GET,
                                                       "Test_maker/test_section"};
    // A test's result: the attempt with the links of its papers ("user_id", "test_id"), the
    // student's rank ("test_id", "user_id", "marks", "test_series_id") and the top scorers
    // ("test_id").
    static constexpr ApiOperation getTestResult{"getTestResult", RT::GET,
                                                "Test_Series/test_attempt_with_urls"};
    // Rank and top scorers live under "get/", while the attempt itself is under "Test_Series/".
    // The rank needs the marks as a field, so they have to be known before this request is built.
    static constexpr ApiOperation getUserTestRank{"getUserTestRank", RT::GET, "get/get_test_rankv2"};
    static constexpr ApiOperation getTopTestScorers{"getTopTestScorers", RT::GET, "get/get_top_test_scorers"};
    // The address of a test's analysis document ("test_id"; an empty "data" when there is none),
    // then the document itself, with the session's authorization.
    static constexpr ApiOperation getTestResultAnalysis{.name = "getTestResultAnalysis",
                                                        .mode = RT::GET,
                                                        .path = "Test_Series/get_test_analysis_url",
                                                        .otherAnswer = OtherAnswer::bodyMessage};
    // Second step of the analysis: its address comes from the answer to getTestResultAnalysis.
    // When that answer has an empty "data", there is no document and this request must not be
    // sent. Unlike getQuestionPaper it does not set noAuthorization, so the session goes along.
    // Both steps share one name.
    static constexpr ApiOperation testResultAnalysisDocument{"getTestResultAnalysis", RT::GET_RAW, nullptr};
    static constexpr ApiOperation getSavedQuestion{"getSavedQuestion", RT::GET,
                                                   "Test_Series/getSavedQuestions"};
    // The test catalogue: the series lists ("start" "-1" is the whole list; quiz series come in
    // pages of 10), a series by id, and the tests of a series (or of one of its subjects).
    static constexpr ApiOperation getAllTestSeries{"getAllTestSeries", RT::GET, "get/test_series"};
    // Same path as getAllTestSeries; the base alone makes it a request for the pass. Without
    // ApiBase::testPass it would return to the general list, and no error would point to the
    // mistake.
    static constexpr ApiOperation getTestpassTests{"getTestpassTests", RT::GET, "get/test_series",
                                                   ApiBase::testPass};
    static constexpr ApiOperation getQuizSeries{"getQuizSeries", RT::GET, "get/quiz_test_series"};
    static constexpr ApiOperation getLiveTestSeries{"getLiveTestSeries", RT::GET, "get/test_series_live"};
    static constexpr ApiOperation getMyTestSeries{"getMyTestSeries", RT::GET, "get/purchasedtest_series"};
    // The path asks for the free series; nothing in it mentions a previous year. Go by the path
    // when looking for the matching server route.
    static constexpr ApiOperation getPreviousYear{"getPreviousYear", RT::GET, "get/test_series_free"};
    // Fetches a single series and is the one row of this group under "Test_Series/"; the lists use
    // lower-case paths under "get/".
    static constexpr ApiOperation getTestSeriesById{"getTestSeriesById", RT::GET,
                                                    "Test_Series/test_series_by_id"};
    static constexpr ApiOperation getTestSeries{"getTestSeries", RT::GET, "get/test_titleV2"};
    // The user's courses, kept as the server sends them (MyCourseData).
    static constexpr ApiOperation getMyCourse{"getMyCourse", RT::GET, "get/mycoursev2"};
    // The course catalogue and its folder tree.
    static constexpr ApiOperation getCourseCategories{"getCourseCategories", RT::GET, "get/coursecategories"};
    static constexpr ApiOperation getFreePaidCourse{"getFreePaidCourse", RT::GET, "get/freecourselist"};
    static constexpr ApiOperation getRecentCourses{"getRecentCourses", RT::GET,
                                                   "get/featuredcourselistnewv2"};
    // The name "getFolderLevelData" is shared by three rows: this one, getFreeFolderLevelCourses
    // and getContentFolderParent. Use the constant or the path, not the name, to tell them apart.
    static constexpr ApiOperation getFolderLevelCourses{"getFolderLevelData", RT::GET, "get/folder_courses"};
    static constexpr ApiOperation getFreeFolderLevelCourses{"getFolderLevelData", RT::GET,
                                                            "get/freecourselistnew"};
    // Requests the same path as getBonusEpisodesCourses under another name. What separates the two
    // results can only be the fields sent along, so a change of this path has to be tested for
    // both uses.
    static constexpr ApiOperation getFilterFolderLevelCourses{"getFilterFolderCourses", RT::GET,
                                                              "get/courselistnewv2"};
    static constexpr ApiOperation getParentFolderCourses{"getFolderParentCourse", RT::GET,
                                                         "get/parent_folder_courses"};
    // Folder courses are fetched through "coursenew_by_idv2", other courses through getCourseById
    // and "course_by_id". The two routes are separate, so a caller has to know which kind of
    // course an id belongs to.
    static constexpr ApiOperation getFolderCourseById{"getFolderCourseById", RT::GET,
                                                      "get/coursenew_by_idv2"};
    static constexpr ApiOperation getSubFolderCourses{"getSubFolderCourses", RT::GET,
                                                      "get/get_sub_folder_courses"};
    // The unversioned "get/courselist" is a different route from "get/courselistnewv2", which
    // serves the filtered folder list. Neither is a shorthand for the other.
    static constexpr ApiOperation getAllCourse{"getAllCourse", RT::GET, "get/courselist"};
    static constexpr ApiOperation getCourseSubCategories{"getCourseSubCategories", RT::GET,
                                                         "get/coursesubcategories_by_exam"};
    static constexpr ApiOperation getCourseById{"getCourseById", RT::GET, "get/course_by_id"};
    static constexpr ApiOperation getCourseVideosForDashboard{"getCourseVideosForDashboard", RT::GET,
                                                              "get/getCourseVideosForDashboard"};
    // The list of linked institutes' courses always comes from the institute's own base.
    static constexpr ApiOperation getLinkedCourses{"getLinkedCourses", RT::GET, "get/linked_course_list",
                                                   ApiBase::home};
    static constexpr ApiOperation getInstructorsList{"getInstructorsList", RT::GET, "get/instructors"};
    // A course's content tree.
    static constexpr ApiOperation getFolderLevelCoursesContent{"getFolderLevelCoursesContentData", RT::GET,
                                                               "get/folder_contentsv3"};
    static constexpr ApiOperation getCourseDemoContent{"getCourseDemoContent", RT::GET,
                                                       "get/course_class_freecontentv2"};
    // Moves up in the content tree, while getParentFolderCourses does so in the tree of courses.
    // The shared name "getFolderLevelData" hides that difference, but the paths show it.
    static constexpr ApiOperation getContentFolderParent{"getFolderLevelData", RT::GET,
                                                         "get/parent_folder_contents"};
    static constexpr ApiOperation getFolderCourseLive{"getFolderCourseLive", RT::GET,
                                                      "get/course_contents_by_live_status"};
    // A classic course: subjects, topics and concepts, recorded items, live lists, time tables.
    static constexpr ApiOperation getCourseSubjects{"getCourseSubjects", RT::GET,
                                                    "get/allsubjectfrmlivecourseclass"};
    // Subjects, topics and concepts narrow a course step by step. Each step needs the choice made
    // before it, so these requests follow one another and cannot be sent together.
    static constexpr ApiOperation getCourseTopics{"getCourseTopics", RT::GET,
                                                  "get/alltopicfrmlivecourseclass"};
    static constexpr ApiOperation getCourseConcepts{"getCourseConcepts", RT::GET,
                                                    "get/allconceptfrmlivecourseclass"};
    // Last step of that narrowing: the path names course, subject, topic and concept, so the
    // choices of the earlier requests are gathered here to select the recorded items.
    static constexpr ApiOperation getCourseRecorded{"getCourseRecorded", RT::GET,
                                                    "get/livecourseclassbycoursesubtopconceptapiv3"};
    static constexpr ApiOperation getCourseLiveUpcoming{"getCourseLiveUpcoming", RT::GET,
                                                        "get/live_upcoming_course_classv2"};
    static constexpr ApiOperation getPreviousLiveClasses{"getPreviousLiveClasses", RT::GET,
                                                         "get/get_previous_live_videos"};
    // Upcoming recorded items have their own route; getCourseLiveUpcoming covers the live ones. A
    // screen that shows both needs two requests and has to join the answers itself.
    static constexpr ApiOperation getCourseRecordedUpcoming{"getCourseRecordedUpcoming", RT::GET,
                                                            "get/recorded_upcoming_course_classv2"};
    static constexpr ApiOperation getCourseTimeTable{"getCourseTimeTable", RT::GET,
                                                     "get/upcomingcourse_class_by_courseidv2"};
    // Works from the purchased classes by type, while getCourseTimeTable takes one course. They
    // are two different time tables, not two versions of one.
    static constexpr ApiOperation getVideoTimetable{"getVideoTimetable", RT::GET,
                                                    "get/purchasedlivecourseclassbytypev2"};
    static constexpr ApiOperation getCourseTestSeries{"getCourseTestSeries", RT::GET,
                                                      "get/test_seriesbycourseid"};
    // Returns quiz titles for a course; the general list is getQuizTitles with "get/quiztitles".
    // The two paths differ by a suffix, so compare the whole string when editing.
    static constexpr ApiOperation getCourseQuiz{"getCourseQuiz", RT::GET, "get/quiztitlesbycourse"};
    // A POST whose fields travel in the query, with an empty form body.
    static constexpr ApiOperation getLiveVideoDetails{"getLiveVideoDetails",
                                                      RT::POST,
                                                      "get/live_video_details",
                                                      ApiBase::current,
                                                      OtherAnswer::statusText,
                                                      false,
                                                      false,
                                                      0,
                                                      false,
                                                      false,
                                                      true};

    // Featured classes and the free-class section.
    static constexpr ApiOperation getFeaturedClasses{"getFeaturedClasses", RT::GET, "get/live_classv2"};
    static constexpr ApiOperation getFreeExam{"getFreeExam", RT::GET, "get/examslist"};
    static constexpr ApiOperation getFreeCoursesSubject{"getFreeCoursesSubject", RT::GET,
                                                        "get/youtubeclassstudyapi"};
    // The free section narrows like a classic course, but through routes of its own. Ids obtained
    // here should be passed on to the rows of this section.
    static constexpr ApiOperation getFreeCoursesTopics{"getFreeCoursesTopics", RT::GET,
                                                       "get/youtubeclasstopicapi"};
    static constexpr ApiOperation getFreeCoursesLiveUpcoming{"getFreeCoursesLiveUpcoming", RT::GET,
                                                             "get/live_upcoming_free_course_classv2"};
    static constexpr ApiOperation getFreeCoursesLive{"getFreeCoursesLive", RT::GET,
                                                     "get/youtubeclassbyexamandtypev2"};
    // Selects by exam, subject, topic and concept, whereas getFreeCoursesLive selects by exam and
    // type. The recorded list thus needs the subject and topic steps first; the live list does
    // not.
    static constexpr ApiOperation getFreeCoursesRecorded{"getFreeCoursesRecorded", RT::GET,
                                                         "get/youtubeclassbyexamsubtopconceptapiv2"};

    // Study material, notes and audio classes.
    static constexpr ApiOperation getStudyMaterialByType{"getStudyMaterialByType", RT::GET,
                                                         "get/studymaterialbytype"};
    static constexpr ApiOperation getNotes2CategoriesList{"getNotes2CategoriesList", RT::GET,
                                                          "get/notes2_unique_categories"};
    // Belongs to getNotes2CategoriesList: both use "notes2" paths. A category from that list is
    // meant for this request, not for getDynamicNotes.
    static constexpr ApiOperation getNotes2PdfsByCategory{"getNotes2PdfsByCategory", RT::GET,
                                                          "get/notes2_list"};
    static constexpr ApiOperation getDynamicNotesCategories{"getDynamicNotesCategories", RT::GET,
                                                            "get/notes_unique_categories"};
    // Second half of the plain "notes" pair, after getDynamicNotesCategories. It mirrors the
    // "notes2" pair but reads from other routes, so keep the two pairs apart.
    static constexpr ApiOperation getDynamicNotes{"getDynamicNotes", RT::GET, "get/notes_list"};
    static constexpr ApiOperation getAudio{"getAudio", RT::GET, "get/audio_class"};

    // "payments/orders/<id>/cancel" and "payments/orders/<id>/status". The id is one
    // percent-encoded path segment, so a "/", "?" or "#" in it cannot reach another endpoint.
    static QString cancelOrderWithFailedPaymentApi(const QString& orderId);
    // Gives the path for the getPaymentStatus row, for example "payments/orders/17/status" for the
    // id "17". The result is relative, without a leading "/" or a host, so the base still has to
    // be put in front. An empty id would leave "payments/orders//status", so call it with a real
    // one.
    static QString getPaymentStatusApi(const QString& orderId);

    // Encodes one segment, never a whole path, since its slashes would be encoded too. Letters,
    // digits and "-", ".", "_", "~" stay as they are; other characters become the percent codes of
    // their UTF-8 bytes. "A/7?x" turns into "A%2F7%3Fx", which the server reads as one id. Pass
    // raw text: an already encoded "%2F" would become "%252F" and name a different order.
    static QString pathSegment(const QString& text);
};

}  // namespace app
