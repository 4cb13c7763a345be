/*
 * Builds one table of model records with JSON fixtures and tests that reading a fixture and
 * writing the record gives the expected text, keys in order. Entries hold the texts together with
 * two functions, one that reads and writes and one that compares two inputs as records, so the
 * test loop needs no knowledge of the types. Most entries get these functions from
 * roundTripCase<T>; two helpers fill them in by hand for records that do not fit it. The table is
 * built on first use and then shared, and the tests come after it behind a macro, so the table can
 * be compiled without gtest. A second test covers replies whose message may stand under one of two
 * keys.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/app/models/record_round_trip_cases.h"

#ifndef VELMORA_RECORD_TABLE_ONLY
#include <gtest/gtest.h>
#endif

#include "app/models/add_doubt_comment_response.h"
#include "app/models/app_categories_response.h"
#include "app/models/audio_response.h"
#include "app/models/bonus_episodes_data.h"
#include "app/models/dynamic_notes_category_response_model.h"
#include "app/models/dynamic_notes_response_model.h"
#include "app/models/notes2_categories_response.h"
#include "app/models/notes2_pdfs_by_category_response.h"
#include "app/models/study_material_model.h"
#include "app/models/study_material_response.h"
#include "app/models/blogs_response.h"
#include "app/models/counselling_response_model.h"
#include "app/models/all_course_response.h"
#include "app/models/course_by_id_response_model.h"
#include "app/models/course_category_response.h"
#include "app/models/course_live_upcoming_response.h"
#include "app/models/course_record_data.h"
#include "app/models/course_record_response.h"
#include "app/models/course_concept_response.h"
#include "app/models/course_recorded_upcoming_response.h"
#include "app/models/course_subject_response.h"
#include "app/models/course_time_table_response.h"
#include "app/models/course_topic_response.h"
#include "app/models/quiz_titles_response.h"
#include "app/models/test_series_response_model.h"
#include "app/models/video_timetable_response.h"
#include "app/models/course_recorded_encrypted_link.h"
#include "app/models/folder_course_content_parent.h"
#include "app/models/course_sub_category_response_model.h"
#include "app/models/custom_response_model.h"
#include "app/models/doubt_exam_response.h"
#include "app/models/download_object.h"
#include "app/models/doubt_response.h"
#include "app/models/doubt_teacher_response.h"
#include "app/models/doubtnut_ask_response.h"
#include "app/models/faq_response.h"
#include "app/models/featured_class_response.h"
#include "app/models/free_course_live_upcoming_response.h"
#include "app/models/free_course_recorded_response.h"
#include "app/models/free_course_subject_response.h"
#include "app/models/free_course_topic_response.h"
#include "app/models/free_courses_response.h"
#include "app/models/feed_response.h"
#include "app/models/instructor_response_model.h"
#include "app/models/firebase_details_response_model.h"
#include "app/models/job_aler_list.h"
#include "app/models/otp_sign_in_response_model.h"
#include "app/models/payment_status_response_model.h"
#include "app/models/presigned_url_response_model.h"
#include "app/models/nav_drawer_model.h"
#include "app/models/quick_links_response.h"
#include "app/models/search_product_model.h"
#include "app/models/search_response_model.h"
#include "app/models/test_series_data.h"
#include "app/models/sign_in_response.h"
#include "app/models/slider_response.h"
#include "app/models/social_link_model.h"
#include "app/models/stock_company_data.h"
#include "app/models/telegram_response.h"
#include "app/models/test_paper/quiz_questions_response.h"
#include "app/models/test_paper/quiz_rank_data.h"
#include "app/models/test_paper/test_answer_paper.h"
#include "app/models/test_paper/test_question_paper_response.h"
#include "app/models/test_paper/test_question_solution.h"
#include "app/models/test_paper/test_section_response.h"
#include "app/models/testimonial_response.h"
#include "app/models/tile_model.h"
#include "app/models/update_response.h"
#include "app/models/test_paper/pretest_data.h"
#include "app/models/test_paper/test_attempt.h"
#include "app/models/subjective_test/subjective_test_attempt_response.h"
#include "app/models/test_omr/test_omr_attempt_model.h"
#include "app/models/test_omr/test_omr_solution_model.h"
#include "app/models/test_pdf_data.h"
#include "app/models/test_paper/test_maker_generate_questions_response.h"
#include "app/models/user_profile.h"
#include "app/models/user_walking_data_model.h"
#include "app/models/video_restriction_response_model.h"
#include "app/models/video_shorts_response.h"
#include "app/models/test_term.h"
#include "app/models/video_timestamp_model.h"
#include "app/storage/push_notification.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// The stored bonus episodes: the course as its own writer gives it, then the episodes.
constexpr const char* kBonusEpisodes = R"({"allCourses":{"id":"1542","type":"COURSE"},"courseRecords":[]})";
// Gives the expected text for the bonus episodes entry. The fixture's course has two members, but
// the written one has whatever AllCourseData puts out, so that part is computed instead of spelled
// out. The entry therefore checks the outer object, its two keys and their order. It cannot notice
// a mistake in how a course is written, because both sides would contain it.
const char* bonusEpisodesWritten() {
    // Static because the table stores a bare char pointer and lives until the program ends; with a
    // plain local string that pointer would dangle as soon as this function returned. The string
    // is const and is built once, so the pointer stays valid and later calls give the same one.
    // The doubled braces make an object, as both inner pairs start with a text, and ordered_json
    // keeps allCourses before courseRecords.
    static const std::string written = Json{
        {"allCourses", AllCourseData::fromJson(Json::parse(kBonusEpisodes)["allCourses"]).toJson()},
        {"courseRecords", Json::array()}}.dump();
    // Points into the static string, so callers must not free it.
    return written.c_str();
}

// The notification history keeps its records under other names for the reader and writer.
RoundTripCase pushNotificationCase() {
    // Filled in by hand because roundTripCase<T> calls T::fromJson and toJson, while this record
    // has fromMap and toMap. Just the name and the fixture are given: written stays null, so the
    // fixture itself is expected back, and readsBack stays true. The values cover several JSON
    // types, such as a number in receivedAt, an object in enable_click_tracking and a boolean in
    // isRead, and they must come back with the same type.
    RoundTripCase c{"PushNotification", R"({"body":"New class","notification_title":"Live","itemtype":"2",
        "url":null,"itemId":"9","notificationId":"n1","image":null,"dismissAfter":null,"ongoing":"0",
        "showBuy":null,"receivedAt":1772350200000,"roomId":null,"courseId":"3","is_folder_wise":"1",
        "enable_click_tracking":{"id":1},"isRead":true})"};
    // Must dump without indentation, as roundTripCase does, because the test compares this text
    // character by character with a compact dump.
    c.write = [](const Json& in) { return PushNotification::fromMap(in).toMap().dump(); };
    // Does the same work as the function roundTripCase fills in: both inputs are read and the
    // records are compared with their own equality. The inputs may therefore be spelled
    // differently and still count as the same record.
    c.sameRecord = [](const Json& a, const Json& b) {
        return PushNotification::fromMap(a) == PushNotification::fromMap(b);
    };
    // Both functions have to be set by now. The test calls them without a check, and an empty
    // std::function throws when it is called.
    return c;
}

// Answer papers compare by identity; what they write is what counts.
RoundTripCase answerPaperCase() {
    // One section with one question and one option, so the three nested lists are all read and
    // written with content, while translation shows that an empty list stays an empty list. Nulls
    // such as section_id and headers have to come back as nulls and not disappear, and the -1 in
    // current_section_position and max_question has to come back as it is.
    RoundTripCase c{"TestAnswerPaper", R"({"completed":false,"current_section_position":-1,"exam_theme":"x",
        "free_flag":"1","id":"t1","marks":"8","questions":"1","test_sections":[{"max_question":-1,
        "section_completed":true,"section_id":"s1","section_image_link":"","section_title":"Maths","cutoff_score":"2",
        "is_optional":"0","part_title":"A","questions":[{"question_ui_type":null,"answer":"1","concept":"c",
        "difficulty_level":"d","exam":"e","image_link_1":"","image_link_2":"","image_link_3":"",
        "negative_marks":"1","positive_marks":"4","question":"q","question_id":"9","question_number":1,
        "question_type":"1","report_count":"0","state":2,"subject":"s","options":[{"option":"A","option_image":"",
        "option_number":1,"optionval":"","selected":true}],"time_consumed":4,"topic":"t","question_heading":"h",
        "directive":"","test_series_id":"ts1","test_id":"t1","solution_text":"st","solution_heading":null,
        "solution_image_1":null,"solution_image_2":null,"solution_video":null,"section_id":null,"headers":null,
        "test_series_title":"S","test_title":"T"}],"translation":[]}],"test_series_id":"ts1","time":"90",
        "time_remaining":754,"title":"T","has_translation":false})"};
    // The usual read and write. This record has fromJson and toJson; just the comparison below
    // keeps it from using roundTripCase.
    c.write = [](const Json& in) { return TestAnswerPaper::fromJson(in).toJson().dump(); };
    // Both papers are written out again and the JSON values are compared, because == on two papers
    // that were read separately would be false even with equal content. A member that the writer
    // forgets would be missing on both sides and go unnoticed here. The exact text comparison in
    // the test catches that case, since the member would then be absent from the output but
    // present in the fixture.
    c.sameRecord = [](const Json& a, const Json& b) {
        return TestAnswerPaper::fromJson(a).toJson() == TestAnswerPaper::fromJson(b).toJson();
    };
    return c;
}

}  // namespace

// Gives the same vector to all callers, so references to its entries, and the char pointers inside
// them, stay valid for the rest of the program. The first call does the building, and with it runs
// the course reader and writer for the bonus episodes entry; an exception from there would surface
// in whichever caller came first, before any entry is looked at.
const std::vector<RoundTripCase>& roundTripCases() {
    // Entries are filled by position: name, fixture, written form if it differs, and whether that
    // reads back. Written forms show conversions, such as video_views_left from "3" to 3, the
    // payment status from "processed" to "PROCESSED", and the dropped total of
    // TestSeriesResponseModel. Line breaks may stand between JSON tokens, because the texts are
    // parsed before use, but not inside a quoted key or value, where the parser refuses them; long
    // single-line texts are therefore split into adjacent literals. A type can appear twice under
    // different names, for example with and without data.
    static const std::vector<RoundTripCase> all{
        roundTripCase<SliderResponse>({"SliderResponse", R"({"message":"ok","status":200,"data":[
            {"id":"1","ImageLink":"https://cdn/b.png","TypeFlag":2,"Item_id":"9","title":"Batch","url":""},
            {"id":"2","ImageLink":"i","TypeFlag":null,"Item_id":"0","title":"","url":"https://x"}],"total":2})"}),
        roundTripCase<AppCategoriesResponse>(
            {"AppCategoriesResponse", R"({"message":"ok","status":200,"data":[
            {"id":"2","name":"SSC","image":"i","description":"d","banner":"b","video":"v","sortingparam":"1",
             "status":"1","deleted":"0"}]})"}),
        roundTripCase<StudyMaterialResponse>({"StudyMaterialResponse", R"({"message":"","status":200,"data":[
            {"id":"7","title":"Quant","image":"i","pdf_link":"p.pdf","demo_pdf":"","free_status":"0","price":"99",
             "save_flag":"1","bharat_emi_price":null,"purchased_status":"0","pdf_summary_link":"s","thumbnail":"t"}],
            "total":1})"}),
        roundTripCase<StudyMaterialModel>({"StudyMaterialModel", R"({"id":"3","title":"Book","title_hi":null,
            "image":"i","pdf_link":"p","demo_pdf":"","category":"c","sortingparam":1,"type":"1","free_status":"0",
            "enable":"1","save_flag":"0","bharat_emi_price":"","price":"10","price_kicker":"k","validity":"30",
            "app_category":"2","teacher_id":null,"discount_price":"5"})"}),
        // Without a list, the categories reply leaves "data" out.
        roundTripCase<Notes2CategoriesResponse>(
            {"Notes2CategoriesResponse",
             R"({"status":200,"msg":"","data":[{"category":"Maths"}],"message":""})"}),
        roundTripCase<Notes2CategoriesResponse>({"Notes2CategoriesResponse without data",
                                                 R"({"msg":"none","message":"none"})",
                                                 R"({"status":null,"msg":"none","message":"none"})"}),
        // "purchased_status" keeps the text form of a number.
        roundTripCase<Notes2PdfsByCategoryResponse>(
            {"Notes2PdfsByCategoryResponse", R"({"status":200,"msg":"",
            "data":[{"id":"1","title":"t","pdf_link":"p","demo_pdf":"","save_flag":"1","free_status":"0","mrp":"99",
            "price":"49","image":"","price_kicker":"k","validity":"30","purchased_status":1,
            "pdf_summary_link":null}],"message":""})",
             R"({"status":200,"msg":"","data":[{"id":"1","title":"t","pdf_link":"p","demo_pdf":"","save_flag":"1","free_status":"0","mrp":"99","price":"49","image":"","price_kicker":"k","validity":"30","purchased_status":"1","pdf_summary_link":null}],"message":""})"}),
        // A category without a name is the empty one.
        roundTripCase<DynamicNotesCategoryResponseModel>(
            {"DynamicNotesCategoryResponseModel",
             R"({"status":200,"msg":"","data":[{"category":"Polity"},{}],"message":""})",
             R"({"status":200,"msg":"","data":[{"category":"Polity"},{"category":""}],"message":""})"}),
        roundTripCase<DynamicNotesResponseModel>({"DynamicNotesResponseModel", R"({"status":200,"msg":"",
            "data":[{"id":"1","title":"t","pdf_link":"p","save_flag":"0","free_status":null,"price":"0",
            "price_kicker":null,"validity":null,"purchased_status":"0","pdf_summary_link":null,"thumbnail":"th"}],
            "message":""})"}),
        roundTripCase<AudioResponse>({"AudioResponse", R"({"status":200,"msg":"","data":[{"id":"1","link":"",
            "title":"History","date_and_time":"2026-12-01 10:00:00","live_status":"0","download_link":"x:y"}],
            "message":"","total":1})"}),
        roundTripCase<QuickLinksResponse>({"QuickLinksResponse", R"({"status":200,"msg":"","data":[
            {"id":"1","title":"t","image":"i","link":"l","description":"d","sortingparam":"1","status":"1",
             "datetime":"2026-03-01T09:30:00.000"}],"message":"ok"})"}),
        roundTripCase<TelegramResponse>({"TelegramResponse", R"({"status":200,"message":"ok","data":[
            {"id":"4","item_type":"1","course_id":"3","group_name":"g","link":"l",
             "datetime":"2026-03-01T09:30:00.000Z","status":"1"}]})"}),
        roundTripCase<InstructorResponseModel>({"InstructorResponseModel", R"({"status":200,"data":[
            {"id":3,"course_id":"54","folder_courses":null,"name":"A","subject":7,"image":"i","sortingparam":"1",
             "datetime":"2026","deleted":"0","subject_name":"Maths","subject_logo":null,"teacher_id":9,
             "is_paid":"0","enable":true,"exam_id":"5"}],"message":""})"}),
        roundTripCase<FaqResponse>({"FaqResponse", R"({"message":null,"status":200,"data":[
            {"id":"1","course_id":null,"folder_courses":"0","question":"q","answer":"a","sortingparam":null,
             "datetime":"2026","deleted":"0"}]})"}),
        roundTripCase<FeedResponse>({"FeedResponse", R"({"status":200,"message":"ok","data":[
            {"id":"6","course_id":"3","sortingparam":"1","title":"t","language":"en","image_url":"i","item_type":"1",
             "item_id":"3","url":"","added_on":"2026-03-01T09:30:00.000","video_url":"","description":"<p>x</p>"}],
            "total":1})"}),
        roundTripCase<BlogsResponse>({"BlogsResponse", R"({"status":200,"message":"ok","data":[
            {"id":7,"title":"t","thumbnail":null,"content_url":"c","enable":"1","datetime":"d","deleted":false}],
            "total":1})"}),
        roundTripCase<UserWalkingDataModel>({"UserWalkingDataModel", R"({"status":200,"msg":"","data":[
            {"id":"1","user_id":"5","no_of_steps":"10","walking_time":"6","datetime":"2026-03-01T07:00:00.000",
             "enable":"1"}],"message":"ok"})"}),
        roundTripCase<StockCompanyData>(
            {"StockCompanyData",
             R"({"id":"7","link":"https://example.org/acme","title":"Acme","date_time":null,"deleted":"0","enable":"1"})"}),
        roundTripCase<DoubtTeacherResponse>(
            {"DoubtTeacherResponse", R"({"status":200,"message":"ok","data":[{"id":"2","name":"n"}]})"}),
        roundTripCase<DoubtExamResponse>({"DoubtExamResponse", R"({"status":200,"msg":"","data":[
            {"id":"1","exam_name":"e","status":"1","datetime":"2026-03-01T00:00:00.000"}],"message":"ok"})"}),
        roundTripCase<AddDoubtCommentResponse>({"AddDoubtCommentResponse", R"({"status":200,"msg":"","data":[
            {"id":"1","doubt_id":"8","comment":"c","user_id":"2","user_name":"u","image":"","status":"1",
             "timestamp":"1","datetime":"2026-03-01T11:00:00.000"}],"message":"ok"})"}),
        // The message falls back to "message", and is written under "msg".
        roundTripCase<DoubtResponse>({"DoubtResponse", R"({"status":200,"data":[
            {"id":"8","doubt":"d","exam_id":"1","user_id":"5","user_name":"u","course_id":"3","teacher_id":"2",
             "teacher_name":"","image":"","status":"1","timestamp":"1","datetime":"2026-03-01T10:00:00.000"}],
            "message":"ok"})",
                                      R"({"status":200,"msg":"ok","data":[
            {"id":"8","doubt":"d","exam_id":"1","user_id":"5","user_name":"u","course_id":"3","teacher_id":"2",
             "teacher_name":"","image":"","status":"1","timestamp":"1","datetime":"2026-03-01T10:00:00.000"}],
            "message":"ok"})"}),
        roundTripCase<TestimonialResponse>({"TestimonialResponse", R"({"status":200,"total":1,"data":[
            {"testimonial":"Good","rating":"5","name":"","image":"i"}],"message":"ok"})"}),
        roundTripCase<JobAlerList>({"JobAlerList", R"({"status":200,"message":"ok","data":[
            {"id":"1","title":"t","title_hi":"h","link":"l","category":"2","image":"i"}],"total":9})"}),
        roundTripCase<CounsellingResponseModel>(
            {"CounsellingResponseModel", R"({"status":200,"msg":"","data":[
            {"c_id":"1","c_title":"t","c_price":"499","c_link":"l"}],"message":"ok"})"}),
        roundTripCase<CourseRecordData>(
            {"CourseRecordData", R"({"study_material_link":null,"vexel_version":"2",
            "id":"77","parent_id":"0","Title":"Lecture 1","material_type":"VIDEO","file_link":"enc:iv",
            "livestream_links":[{"quality":"720p","path":"enc:iv"}],"low_latency_enabled":true,
            "meeting_id":null,"meeting_password":null,"thumbnail":"t","course_id":3,"live_type":"0",
            "live_status":"0","exam":null,"subject":null,"topic":null,"concept":null,"section":null,"pdf_link":null,
            "pdf_link2":null,"date_and_time":"2026-03-01 09:30:00","strtotime":1772350200,"download_link":null,
            "download_link2":null,"download_links":[{"bitrate":"800","quality":"480p","file_size":1024,"path":"p"},
            {"bitrate":"400","quality":"240p","file_size":null,"path":"q"}],"links":["a",2,{"k":"v"}],
            "encrypted_links":[{"key":"k1","quality":"720p","path":"enc:iv"}],"chat_status":"1","video_id":"v","ytFlag":"0","app_status":null,"recording_schedule":null,
            "recording_hls":null,"media_id":null,"free_flag":"2","open_outside_flag":null,"is_premiere":null,
            "filter":null,"filter_name":null,"special_course":null,"quiz_title_id":null,"test_title_id":"9",
            "live_quiz_id":null,"save_flag":null,"sortingparam":"4","live_rewind_enable":null,"embed_url":null,
            "videos_count":null,"files_count":null,"tests_count":null,"max_time_allowed":null,"duration":"600",
            "current_position":null,"recording_type":null,"video_key":null,"video_player_token":null,
            "video_player_url":null,"cookie_key":null,"cookie_value":null,"enable_video_download":"1",
            "enc_type":null,"pdf_summary_link":null,"pdf2_summary_link":null,"lecture_summary_url":null,
            "folder_wise_course":"1"})"}),
        // The message is "message" when the key is there, else "msg".
        roundTripCase<CustomResponseModel>({"CustomResponseModel",
                                            R"({"status":409,"msg":"busy","data":{"x":[1]}})",
                                            R"({"status":409,"message":"busy","data":{"x":[1]}})"}),
        roundTripCase<DoubtnutAskResponse>({"DoubtnutAskResponse", R"({"status":200,"message":"ok","data":{
            "question_id":"q1","ocr_text":"x+1","question_image":"i","matched_questions":[
            {"question_id":"m1","ocr_text":"x","subject":"maths","chapter":"algebra","resource_type":"video"}]}})"}),
        // Only the database root and key are kept of the details.
        roundTripCase<FirebaseDetailsResponseModel>(
            {"FirebaseDetailsResponseModel", R"({"status":200,"msg":"","data":{"apiKey":"a","authDomain":"d",
            "firebaseurl":"f","databaseURL":"https://db.example","projectId":"p","storageBucket":"s",
            "messagingSenderId":"m","appId":"i","measurementId":"e","topicurl":"t","key":"k"},"message":"ok"})",
             R"({"status":200,"msg":"","data":{"databaseURL":"https://db.example","key":"k"},"message":"ok"})",
             false}),
        roundTripCase<OtpSignInResponseModel>({"OtpSignInResponseModel", R"({"status":200,"message":"ok",
            "data":[],"user":{"userid":7,"token":"t","email":"e","phone":"p","name":"User","username":"u",
            "is_blank":"1","state":null,"app_category":"2","is_tester":false,"report_url":null,"info_1":"x",
            "cd":null},"app":{"name":"Inst","picture":null,"api_url":"abc:def","availableCoursesType":"1",
            "firebase_details":{"databaseURL":"https://db.example"}}})"}),
        // A number sent as the item id is kept as its text.
        roundTripCase<PaymentStatusResponseModel>({"PaymentStatusResponseModel",
                                                   R"({"status":200,"message":"",
            "data":{"orderId":"o1","userId":5,"itemId":12,"itemType":1,"status":"processed","createdAt":null}})",
                                                   R"({"status":200,"message":"",
            "data":{"orderId":"o1","userId":5,"itemId":"12","itemType":1,"status":"PROCESSED","createdAt":null}})"}),
        roundTripCase<PresignedUrlResponseModel>({"PresignedUrlResponseModel",
                                                  R"({"status":200,"data":{"presignedUrl":"https://put",
            "actualUrl":null},"msg":"ok"})"}),
        roundTripCase<PresignedUrlResponseModel>(
            {"PresignedUrlResponseModel without data", R"({"status":null,"msg":null})"}),
        roundTripCase<SearchResponseModel>(
            {"SearchResponseModel", R"({"status":200,"notes2":[{"id":"d","extra":[1]}],
            "quiz_series":[{"id":"q","title":"Quiz","testseries_slug":null,"exam":null,"examname":null,"logo":"",
            "price":"0","offer_price":"0","feature_1":"","feature_2":"","feature_3":"","totaltesttitle":"3",
            "is_paid":"0","freetest":null,"paidtest":null,"totaltestpdf":"0","freetestpdf":null,"paidtestpdf":null,
            "offline_test":null,"validity":null,"price_kicker":null,"bharat_emi_price":null}]})"}),
        roundTripCase<SearchProductModel>(
            {"SearchProductModel", R"({"id":"p","title":"Book","cost_price":null,
            "mrp":"500","price":"400","price_without_shipping":"350","shipping_price":"50","price_kicker":null,
            "attached_course":null,"attached_course_price":null,"folder_course":null,"validity":null,
            "category":"1","subcategory":null,"image":"","link":null,"demo_pdf":null,"description":"d","sizes":null,
            "colors":null,"app_category":null,"datetime":null,"status":"1","sortingparam":null,"teacher_id":null,
            "route_account":null,"deleted":"0","slug":null,"is_out_of_stock":null,"is_best_seller":null,
            "avg_rating":4.5,"test_pass_compulsory":null,"is_paid":"1","is_combo":null,"enable_rich_snippets":null,
            "meta_title":"","meta_description":"","jsonld_schema":"","featured_discounts":[{"code":"A"}],
            "terms_and_conditions_pdf":null})"}),
        roundTripCase<TestSeriesSubjectResponseModel>({"TestSeriesSubjectResponseModel", R"({"status":200,
            "message":"ok","data":[{"subjectid":"-1","subject_name":"Other","subject_logo":"","sortingparam":"1",
            "is_paid":0}]})"}),
        roundTripCase<SignInResponse>(
            {"SignInResponse", R"({"status":200,"message":"ok","data":{"userid":"42",
            "token":"tok","email":"a@b.in","phone":"9000000001","photo":null,"name":"Asha","username":"asha",
            "state":"Goa","app_category":"3","is_tester":true,"report_url":null,"info_1":"x","cd":"c:d"}})"}),
        roundTripCase<NavDrawerModel>(
            {"NavDrawerModel",
             R"({"position":2,"title":"Terms","type":"TERMS_CONDITIONS","url":" https://x/t "})"}),
        roundTripCase<SocialLinkModel>({"SocialLinkModel", R"({"page_id":null,"icon":"https://x/i.png",
            "position":3,"url":"https://t.me/x","type":"TELEGRAM"})"}),
        roundTripCase<UpdateResponse>(
            {"UpdateResponse", R"({"status":400,"message":"no","data":"Phone taken"})"}),
        roundTripCase<UserProfile>({"UserProfile", R"({"id":"42","name":"Asha","email":"a@b.in",
            "phone":"9000000001","password":"secret","username":"asha","photo":"","state":null,"district":"North",
            "info_1":"1","info_2":"2","info_3":"3","info_4":"4","info_5":"5","refer_credits":"0",
            "datetime":"2024-01-01","aadhar_image":"https://b/x.png","aadhar_status":"0","is_blank":false,
            "refer_code":"R1"})"}),
        roundTripCase<TestQuestionPaperResponse>(
            {"TestQuestionPaperResponse",
             R"({"question_ui_type":{"look":"gate"},"id":"q1","test_series_id":"ts1","test_id":"t1","question_type":)"
             R"("1","question":"<p>2+2?</p>","option_1":"3","option_2":"4","option_3":"","option_4":"","option_5":"")"
             R"(,"option_6":"","option_7":"","option_8":"","option_9":"","option_10":"","option_image_1":"","option_)"
             R"(image_2":"","option_image_3":"","option_image_4":"","option_image_5":"","option_image_6":"","option_)"
             R"(image_7":"","option_image_8":"","option_image_9":"","option_image_10":"","image_link_1":"","image_li)"
             R"(nk_2":"","image_link_3":"","answer":"2","solution_heading":"","solution_text":"","solution_image_1":)"
             R"("","solution_image_2":"","solution_video":"","difficulty_level":"","topic":"","exam":"","section_id")"
             R"(:"s1","subject":"","concept":"","report_count":"","positive_marks":"4","negative_marks":"1","questio)"
             R"(n_heading":"","directive":"","headers":null,"test_series_title":"Series","test_title":null})"}),
        // A solution with only its id writes every key.
        roundTripCase<TestQuestionSolution>(
            {"TestQuestionSolution", R"({"id":"5"})",
             R"({"id":"5","test_series_id":null,"test_id":null,"question_type":null,"question_ui_type":null,"questio)"
             R"(n":null,"option_1":null,"option_2":null,"option_3":null,"option_4":null,"option_5":null,"option_6":n)"
             R"(ull,"option_7":null,"option_8":null,"option_9":null,"option_10":null,"option_image_1":null,"option_i)"
             R"(mage_2":null,"option_image_3":null,"option_image_4":null,"option_image_5":null,"option_image_6":null)"
             R"(,"option_image_7":null,"option_image_8":null,"option_image_9":null,"option_image_10":null,"image_lin)"
             R"(k_1":null,"image_link_2":null,"image_link_3":null,"answer":null,"solution_heading":null,"solution_te)"
             R"(xt":null,"solution_image_1":null,"solution_image_2":null,"solution_video":null,"difficulty_level":nu)"
             R"(ll,"topic":null,"exam":null,"section_id":null,"subject":null,"concept":null,"report_count":null,"pos)"
             R"(itive_marks":null,"negative_marks":null,"sortingparam":null,"question_heading":null,"directive":null)"
             R"(,"deleted":null,"image_check":null})"}),
        roundTripCase<TestSectionResponse>({"TestSectionResponse", R"({"status":200,"msg":"","data":[
            {"section_id":"s1","section_image_link":"","section_title":"Maths","max_question":3,"cutoff_score":"10",
             "is_optional":"0","part_title":"A"}],"message":"ok"})"}),
        roundTripCase<TestMakerGenerateQuestionsResponse>(
            {"TestMakerGenerateQuestionsResponse",
             R"({"status":200,"msg":"","data":{"questions":[],"sections":[]},"message":"ok"})"}),
        roundTripCase<QuizQuestionsResponse>(
            {"QuizQuestionsResponse", R"({"status":200,"message":"ok","data":[
            {"id":"1","quiz_id":"5","question":"q","option_1":"a","option_2":"b","option_3":"c","option_4":"d",
             "option_5":"","answer":"2","solution_heading":"","solution_text":"","solution_image":"",
             "solution_video":"","correct_score":"2","negative_score":"1","difficulty_level":"easy",
             "question_image":"","option_image_1":"","option_image_2":"","option_image_3":"","option_image_4":"",
             "option_image_5":""}],"total":1})"}),
        roundTripCase<QuizRankResponse>(
            {"QuizRankResponse",
             R"({"status":200,"message":1,"data":{"rank":3,"total":40,"full_scorers":2}})"}),
        answerPaperCase(),
        roundTripCase<PretestData>(
            {"PretestData", R"({"district":"Lucknow","category":"OBC","gender":"Female"})"}),
        roundTripCase<EndTestAttemptResponse>({"EndTestAttemptResponse", R"({"status":200,"msg":"","data":{
            "test_attempt":{"id":"88","test_id":"t1","user_id":"42","is_completed":"1","is_attempted":"1",
            "answer":"https://store/a.json","answer_url":"","time_remaining":"754","marks":"12.0",
            "started_on":"2026-03-01T09:30:00.000","updated_on":"2026-03-01T10:30:00.000"}},"message":"ok"})"}),
        // A whole course with every key is the catalogue's own test (tests/app/catalogue).
        roundTripCase<AllCourseResponse>({"AllCourseResponse", R"({"message":"","status":200,"data":[]})"}),
        roundTripCase<CourseRecordedEncryptedLink>(
            {"CourseRecordedEncryptedLink", R"({"key":"k","quality":"720p","path":"enc:iv"})"}),
        roundTripCase<CourseRecordResponse>(
            {"CourseRecordResponse", R"({"status":200,"msg":"m","data":[],"message":"ok","total":0})"}),
        roundTripCase<CourseSubjectResponse>({"CourseSubjectResponse", R"({"status":200,"msg":"m","data":[
            {"subjectid":"601","subject_name":"Maths","subject_logo":"","sortingparam":"1","is_paid":"1"}],
            "message":"ok"})"}),
        roundTripCase<CourseTopicResponse>({"CourseTopicResponse", R"({"status":200,"msg":"m","data":[
            {"topicid":"7","topic_name":"A","topic_logo":"","sortingparam":2.5}],"message":"ok"})"}),
        roundTripCase<FreeCoursesResponse>({"FreeCoursesResponse", R"({"message":"ok","status":200,"data":[
            {"id":"11","exam_name":"E","exam_category":"C","exam_logo":"","sortingparam":"1","totalvideos":3}]})"}),
        roundTripCase<FreeCourseSubjectResponse>({"FreeCourseSubjectResponse", R"({"status":200,"msg":"m",
            "data":[{"subjectid":"21","subjectname":"S","subjectlogo":"","sortingparam":"1"}],"message":"ok"})"}),
        roundTripCase<FreeCourseTopicResponse>({"FreeCourseTopicResponse", R"({"status":200,"msg":"m",
            "data":[{"topicid":"31","topicname":"T","topiclogo":"","sortingparam":"1"}],"message":"ok"})"}),
        // A missing time stamp is written back as null.
        roundTripCase<FreeCourseLiveUpcomingResponse>(
            {"FreeCourseLiveUpcomingResponse",
             R"({"status":200,"msg":"m","data":[{"id":"401","Title":"T","material_type":"VIDEO","file_link":"f",
            "thumbnail":"","live_status":"1","exam_id":"11","subject":"","topic":"","concept":"","section":"",
            "date_and_time":"d","download_link":"","recording_schedule":"","ypdf_link":"","save_flag":"1"}],
            "message":"ok","total":1})",
             R"({"status":200,"msg":"m","data":[{"id":"401","Title":"T","material_type":"VIDEO","file_link":"f",
            "thumbnail":"","live_status":"1","exam_id":"11","subject":"","topic":"","concept":"","section":"",
            "date_and_time":"d","strtotime":null,"download_link":"","recording_schedule":"","ypdf_link":"",
            "save_flag":"1"}],"message":"ok","total":1})"}),
        roundTripCase<FreeCourseRecordedResponse>(
            {"FreeCourseRecordedResponse",
             R"({"status":200,"msg":"m","data":[{"id":"501","Title":"T","material_type":"PDF","file_link":"f",
            "thumbnail":"","live_status":"0","exam_id":"11","subject":"21","topic":"31","concept":"","section":"",
            "date_and_time":"","download_link":"","recording_schedule":"","ypdf_link":"","ypdf_link2":"",
            "save_flag":"1"}],"message":"ok","total":1})"}),
        roundTripCase<FeaturedClassResponse>(
            {"FeaturedClassResponse",
             R"({"status":200,"msg":"m","data":[{"id":"1","link":"abc","title":"T","date_and_time":"",
            "live_status":"0","download_link":"","views":"1","likes":"2","videoid":"abc",
            "published":"2026-12-01T10:00:00.000Z","duration":"1:00"}],"message":"ok","total":1})"}),
        roundTripCase<CourseConceptResponse>({"CourseConceptResponse", R"({"status":200,"msg":"m","data":[
            {"conceptid":"8","concept_name":"B","concept_logo":""}],"message":"ok"})"}),
        roundTripCase<CourseRecordedUpcomingResponse>(
            {"CourseRecordedUpcomingResponse",
             R"({"status":200,"msg":"m","data":{"upcoming":[],"recorded":[]},"message":"ok","total":0})"}),
        roundTripCase<CourseTimeTableResponse>(
            {"CourseTimeTableResponse", R"({"status":200,"msg":"m","data":[],"message":"ok","total":0})"}),
        roundTripCase<VideoTimetableResponse>(
            {"VideoTimetableResponse", R"({"status":200,"msg":"m","data":[],"message":"ok"})"}),
        roundTripCase<TestSeriesResponseModel>(
            {"TestSeriesResponseModel", R"({"status":200,"message":"ok","msg":"m","total":1,"data":[]})",
             R"({"status":200,"message":"ok","msg":"m","data":[]})"}),
        roundTripCase<QuizTitlesResponse>(
            {"QuizTitlesResponse", R"({"status":200,"msg":"m","data":[{"id":"77",
            "title":"Quiz","exam":"SSC","time":"10","marks":null,"datetime":"2026-12-01T10:00:00.000",
            "datetimestart":"2026-12-01T10:00:00.000","datetimeend":"2026-12-02T10:00:00.000",
            "show_solutions":"1","show_explanation":null,"show_results":null,"show_rank":null,
            "checkattempt":null,"allow_attempt":-1,"totalquestion":5,"quiz_solutions_video":null,
            "show_solutions_video":null,"show_instant_solution":"0","shuffle_questions":null,"pdf_link":null}],
            "message":"ok"})"}),
        roundTripCase<CourseRecordResponse>(
            {"CourseRecordResponse without msg", R"({"status":200,"data":[],"message":"ok","total":3})"}),
        roundTripCase<FolderCourseContentParent>(
            {"FolderCourseContentParent",
             R"({"message":"ok","status":200,"data":[{"id":"5","course_id":"7"}],"total":1})",
             R"({"message":"ok","status":200,"data":[{"id":"5","creator_id":null,"vuid":null,"title":null,
             "description":null,"live_link":null,"link":null,"image":null,"status":null,"type":null,
             "live_type":null,"enable":null,"parent_id":null,"course_id":"7","created_at":null,
             "last_modified_at":null,"stream_status":null,"event_date":null,"room":null,"drm_enabled":null,
             "recordings":null,"encrypted_links":null,"rtmp_url":null,"live_hls_urls":null,"sortingparam":null,
             "app_status":null,"test_id":null,"deleted":null,"uniqueidentity":null,"videos_count":null,
             "files_count":null,"tests_count":null,"duration":null,"max_per_video_views":null,
             "max_video_watch_time":null,"recording_type":null,"save_pdf":null,"date_and_time":null}],"total":1})"}),
        roundTripCase<CourseLiveUpcomingResponse>(
            {"CourseLiveUpcomingResponse",
             R"({"status":200,"msg":null,"data":{"upcoming":[],"live":[]},"message":"","total":0})"}),
        roundTripCase<FolderCourseContentParent>(
            {"FolderCourseContentParent without data", R"({"message":"ok","status":200,"total":null})"}),
        roundTripCase<CourseByIdResponseModel>(
            {"CourseByIdResponseModel", R"({"message":"ok","msg":"","status":200,"data":[]})"}),
        roundTripCase<CourseCategoryResponse>(
            {"CourseCategoryResponse", R"({"message":"","status":200,"data":[
            {"id":"2","exam_name":"Banking","exam_category":"b","exam_logo":"","app_category":"1",
             "sortingparam":"1","enable":"1","gif_display":"0","examslugify":"banking"}]})"}),
        roundTripCase<CourseSubCategoryResponseModel>({"CourseSubCategoryResponseModel", R"({"status":200,
            "msg":"","data":[{"sub_exam_category":"PO","sortingparam":"2"}],"message":""})"}),
        roundTripCase<TileModel>({"TileModel", R"({"title":"Notes","type":"NOTES","is_gradient":true,
            "background_color":4294901760,"position":2,"gradients":[4278190335,4294967295],
            "icon_path":"https://cdn/n.png","background_radius":4.5,"gradient_angle":90.0,"image_color":4278190080,
            "stroke_color":4286578688,"stroke_radius":1.5,"font_size":14.0,"text_color":4278190080,"link":null,
            "exam_id":"3","folder_id":null,"remote":null})"}),
        pushNotificationCase(),
        roundTripCase<VideoRestrictionResponseModel>(
            {"VideoRestrictionResponseModel",
             R"({"status":200,"message":"ok","data":{"time_left":"12:00","video_views_left":"3"}})",
             R"({"status":200,"message":"ok","data":{"time_left":"12:00","video_views_left":3}})"}),
        roundTripCase<VideoTimestampModel>(
            {"VideoTimestampModel", R"({"from_time":"3725","to_time":"3800","title":"Limits"})"}),
        roundTripCase<VideoShortsResponse>({"VideoShortsResponse", R"({"status":200,"message":"ok","data":[
            {"id":"1","language":"en","image_url":"i","video_url":"https://v/1.m3u8","sortingparam":"1",
             "added_on":"2026-12-01 10:00:00","deleted":"0"}],"total":1})"}),
        roundTripCase<DownloadObject>(
            {"DownloadObject", R"({"id":"v9","name":"Algebra","imageLink":"https://cdn/t.png",
            "downloadLink":"https://cdn/v9.zip","type":"VIDEO","savedPath":"/d/Algebra.zip","saveFlag":"0",
            "progress":"100","m3u8Path":null,"courseWiseDownloadData":{"thumbnail":"","type":"others","name":"Others"}})"}),
        roundTripCase<TestOmrAttemptModel>(
            {"TestOmrAttemptModel",
             R"({"questionNo":"3","optionSelected":"C","timeConsumed":41,"state":"2"})"}),
        roundTripCase<TestOmrSolutionModel>(
            {"TestOmrSolutionModel", R"({"data":[{"question_no":1,"solution":"B",
            "solution_heading":null,"solution_text":"t","solution_video":null,"solution_image_1":"i",
            "solution_image_2":null}]})"}),
        roundTripCase<TestOmrSolutionModel>({"TestOmrSolutionModel without data", R"({})"}),
        roundTripCase<TestPDFData>(
            {"TestPDFData", R"({"id":"o1","response_type":"QNA","title":"OMR 1",
            "test_series_id":"s9","free_flag":1,"time":"30"})",
             R"({"id":"o1","response_type":"qna","title":"OMR 1","test_series_id":"s9","free_flag":1,"time":"30",
            "questions":null,"marks":null,"pdf_url":null,"save_flag":null,"exam_theme":null,"terms_url":null,
            "positive_marks":null,"negative_marks":null,"date_time":"","enddatetime":"","type":null,
            "option_count":null,"solution_url":null,"solution_pdf":null,"solution_pdf2":null,"max_test_attempt":null,
            "show_result":null,"show_rank":null,"show_solutions":null,"show_total_students":null,"is_completed":null,
            "remainingtime":null,"enable_negative_marks_for_fifth_option":null,"all_question_compulsary":null,
            "is_test_attempted":null,"solutions_video":null,"QNA":[]})"}),
        roundTripCase<SubjectiveTestAttemptResponse>({"SubjectiveTestAttemptResponse", R"({"result":{"id":"5",
            "user_id":"42","test_id":"t3","response_pdf_link":"","marks_obtained":"18","section_1_marks":"9",
            "section_2_marks":null,"section_3_marks":null,"section_4_marks":null,"section_5_marks":null,
            "section_1_name":"A","section_2_name":null,"section_3_name":null,"section_4_name":null,
            "section_5_name":null,"result_pdf_link":null,"result_status":"0","remark":"ok",
            "attempt_datetime":"2026-03-01T09:30:00.000","result_datetime":"soon","base64":"","rank":3,
            "solutions_video":null,"solution_pdf_link":null,"QNA":[{"id":17,"subjective_test_id":"t3",
            "subjective_result_id":"5","question_id":"q1","user_id":"42","answer":"a","remarks":null,
            "question":"Why?"}]}})",
                                                      R"({"result":{"id":"5",
            "user_id":"42","test_id":"t3","response_pdf_link":"","marks_obtained":"18","section_1_marks":"9",
            "section_2_marks":null,"section_3_marks":null,"section_4_marks":null,"section_5_marks":null,
            "section_1_name":"A","section_2_name":null,"section_3_name":null,"section_4_name":null,
            "section_5_name":null,"result_pdf_link":null,"result_status":"0","remark":"ok",
            "attempt_datetime":"2026-03-01T09:30:00.000","result_datetime":null,"base64":"","rank":3,
            "solutions_video":null,"solution_pdf_link":null,"QNA":[{"id":"17","subjective_test_id":"t3",
            "subjective_result_id":"5","question_id":"q1","user_id":"42","answer":"a","remarks":"",
            "question":"Why?"}]}})",
                                                      false}),
        roundTripCase<PostSubjectiveTestResponse>(
            {"PostSubjectiveTestResponse", R"({"status":200,"message":"Submitted Successfully","data":"42"})",
             R"({"status":200,"message":"Submitted Successfully","data":42})"}),
        roundTripCase<BonusEpisodesData>({"BonusEpisodesData", kBonusEpisodes, bonusEpisodesWritten()}),
        roundTripCase<CourseWiseDownloadData>(
            {"CourseWiseDownloadData", R"({"thumbnail":"https://cdn/c.png","type":"12","name":"Maths"})"}),
        roundTripCase<TestTerm>({"TestTerm", R"({"status":200,"msg":"ok","data":{"id":"9","test_id":"t1",
            "terms":"","terms_url":"https://web.example/t"}})"}),
    };
    // Returned by reference, so a call costs nothing once the table exists. C++ runs the
    // initialisation of a local static once, even if several threads make the first call together.
    return all;
}

// The fuzz target and the fuzz entries' test take the table alone.
#ifndef VELMORA_RECORD_TABLE_ONLY
namespace {

// Makes two checks for an entry. The first compares text and fixes the exact output, with key
// order, nulls and number form. The second compares records and shows that the output still holds
// what the record needs. A writer that left out a member could pass the second check but not the
// first, and a reader that cannot take its own writer's output could pass the first but not the
// second.
TEST(RecordRoundTripTest, EveryRecordWritesItsFixtureBackInKeyOrderWithItsNulls) {
    // The checks inside are non-fatal, so a failing record does not hide the ones after it. An
    // exception from a reader would end the whole test instead.
    for (const RoundTripCase& c : roundTripCases()) {
        // Adds the record's name to a failure message. The name must therefore tell entries of the
        // same type apart, as "PresignedUrlResponseModel without data" does.
        SCOPED_TRACE(c.record);
        // Json is the ordered variant here. The library's default type sorts keys by name, which
        // would hide a writer that puts them in the wrong order. The parsed fixture is used twice,
        // as input for the write and as one side of the record comparison.
        const Json fixture = Json::parse(c.fixture);
        // Reads the fixture into the record and dumps what the record writes. Members that the
        // record does not keep are lost at this point, which is why some entries carry a separate
        // expected form.
        const std::string written = c.write(fixture);
        // A null written pointer selects the fixture itself. The expected text is parsed and
        // dumped to bring it into the same compact form; this removes line breaks and leaves the
        // key order alone. Numbers keep their kind, so an expected 3 does not match "3" or 3.0.
        EXPECT_EQ(written, Json::parse(c.written ? c.written : c.fixture).dump());
        // What a store keeps with toJson must read back as the same record.
        if (c.readsBack) {
            // Reads both texts and compares the records, not the texts, which may differ. With
            // video_views_left the fixture has "3" and the output has 3, yet both must give the
            // same record. Entries that lose information skip this check: the Firebase details
            // keep just two of their members, and in the subjective test attempt the date "soon"
            // is written as null.
            EXPECT_TRUE(c.sameRecord(Json::parse(written), fixture));
        }
    }
}

// The three replies that take their message from one of two keys each keep their own rule.
TEST(RecordRoundTripTest, MessagesFromTwoKeysFollowEachRepliesRule) {
    // A table of its own, since these cases look at a single field after reading and write nothing
    // back. The JSON goes straight into the readers, so it has to contain whatever they require
    // besides the message.
    struct Case {
        // Goes into the failure message together with the JSON, so several rows may share a label.
        const char* reply;
        // A plain function pointer is enough because the readers below capture nothing. It returns
        // the text by value: the record is a temporary that is gone once the call ends, so a
        // reference into it would dangle.
        std::string (*message)(const Json&);
        // The whole JSON object as text. The rows for doubts include an empty data list along with
        // the status and the messages, while a payment reply reads even from {}.
        const char* members;
        // Compared with a std::string, so the characters are compared and not the pointers.
        const char* expected;
    };
    // The unary plus turns the lambda into the function pointer that the table holds. In this
    // reply the presence of the key decides: once message is there it is used, even if it is null,
    // and null gives an empty text. With {"message":null,"msg":"g"} the result is "", not "g".
    const auto custom = +[](const Json& j) { return CustomResponseModel::fromJson(j).message; };
    // Here the value decides: a null message counts as missing and msg is used instead, so
    // {"message":null,"msg":"g"} gives "g". With neither key the message is an empty text and the
    // read does not fail.
    const auto payment = +[](const Json& j) { return PaymentStatusResponseModel::fromJson(j).message; };
    // The other way round: msg comes first and message is the fallback, also when msg is null. The
    // field read is msg, because that is where this record keeps the result.
    const auto doubts = +[](const Json& j) { return DoubtResponse::fromJson(j).msg; };
    // The rows are chosen so that one shared rule could not satisfy them. With both keys filled,
    // the generic and the payment reply give "m" and the doubts reply gives "g". With a null
    // message and a filled msg, the generic reply gives "" and the payment reply gives "g". Moving
    // the three readers onto one common helper would break at least one of these rows.
    const Case cases[] = {
        {"generic", custom, R"({"status":1,"message":"m","msg":"g"})", "m"},
        {"generic", custom, R"({"status":1,"msg":"g"})", "g"},
        {"generic, null message", custom, R"({"status":1,"message":null,"msg":"g"})", ""},
        {"generic", custom, R"({"status":1})", ""},
        {"payment", payment, R"({"message":"m","msg":"g"})", "m"},
        {"payment, null message", payment, R"({"message":null,"msg":"g"})", "g"},
        {"payment", payment, R"({})", ""},
        {"doubts", doubts, R"({"status":1,"msg":"g","data":[],"message":"m"})", "g"},
        {"doubts, null msg", doubts, R"({"status":1,"msg":null,"data":[],"message":"m"})", "m"},
    };
    // The label and the JSON are streamed into the check itself, so a failure names its row
    // without a trace scope, and the remaining rows still run.
    for (const Case& c : cases)
        EXPECT_EQ(c.message(Json::parse(c.members)), c.expected) << c.reply << " " << c.members;
}

}  // namespace
#endif
}  // namespace app
