// User map sharing: the state each reply leaves for the editor or the map
// list, per handler, for its result and error forms.
#include <functional>
#include <ostream>

#include "OnlineRequestsFixture.h"
#include "support/LogCapture.h"

namespace {

using T = TolvaneServerManager;

// The values index the routes table in the test, so a new handler needs its route at the same
// position.
enum class Handler { kUpload, kDelete, kList, kDownload, kResult, kResetLikes };

// One row is a reply and what it must leave behind. Which state member is compared depends on the
// handler's route, not on the row.
struct MapCase {
    const char* name;
    Handler handler;
    const char* reply;  // JSON body
    int state;          // of the handler's state member afterwards
    const char* log;    // a line the reply logs, or null
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

// The wording of a reply is not enough to settle its outcome; the member carrying it counts. "map
// exist" under "result" is a plain refusal, while under "error" it means the name is taken, and a
// result is looked at before an error. kMapAsked marks replies that give no verdict, so the state
// stays as it was.
const MapCase kCases[] = {
    {"UploadSucceeds", Handler::kUpload, "{\"result\":\"upload success\"}", T::kMapDone, nullptr},
    {"UploadResultMapExistIsARefusal", Handler::kUpload, "{\"result\":\"map exist\"}", T::kMapRefused, nullptr},
    {"UploadResultOfAnotherType", Handler::kUpload, "{\"result\":true}", T::kMapRefused, nullptr},
    {"UploadErrorMapExistIsTheNameTaken", Handler::kUpload, "{\"error\":\"map exist\"}", T::kMapNameTaken,
     "server data error: map exist"},
    {"UploadResultWinsOverError", Handler::kUpload, "{\"result\":\"upload success\",\"error\":\"map exist\"}",
     T::kMapDone, nullptr},
    {"UploadOtherErrorLeavesTheStateAsked", Handler::kUpload, "{\"error\":\"full\"}", T::kMapAsked, nullptr},
    {"UploadEmptyReply", Handler::kUpload, "{}", T::kMapAsked, nullptr},
    {"UploadNoDocument", Handler::kUpload, "null", T::kMapAsked, "docu null"},
    {"DeleteLogsAndLeavesTheStateAsked", Handler::kDelete, "{\"result\":true}", T::kMapAsked, "delete result: 1"},
    {"DeleteRefused", Handler::kDelete, "{\"error\":\"not yours\"}", T::kMapAsked, "server data error: not yours"},
    {"ListReceived", Handler::kList, "{\"maps\":\"m2_Two_1_0_0_0_Bea\"}", T::kMapDone, nullptr},
    {"ListWithoutMaps", Handler::kList, "{\"error\":\"busy\"}", T::kMapRefused, nullptr},
    {"ListOfAnotherType", Handler::kList, "{\"maps\":[1]}", T::kMapRefused, nullptr},
    {"ListNoDocument", Handler::kList, "null", T::kMapAsked, nullptr},
    {"DownloadReceived", Handler::kDownload, "{\"mapdata\":\"70/70_1/2\"}", T::kMapDone, nullptr},
    {"DownloadError", Handler::kDownload, "{\"error\":\"no map\"}", T::kMapRefused, nullptr},
    {"DownloadNeitherMapNorError", Handler::kDownload, "{\"result\":\"?\"}", T::kMapAsked, nullptr},
    {"ResultReportLeavesTheStateAsked", Handler::kResult, "{\"result\":\"ok\"}", T::kMapAsked,
     "upload custom map result success"},
    {"ResultReportRefused", Handler::kResult, "{\"error\":\"x\"}", T::kMapAsked, "upload custom map result fail"},
    {"ResetLikes", Handler::kResetLikes, "{\"result\":\"done\"}", T::kMapAsked, " onResetMapLikeCompleted: done"},
};

class MapStateTest : public OnlineRequestsTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapStateTest, ReplyLeavesItsState) {
    const MapCase& c = GetParam();
    // Binds a handler to its address, the call that triggers it and the member its outcome is read
    // from. The pointer to member lets one test body check different fields.
    struct Route {
        const char* path;
        std::function<void(T*)> send;
        int T::*state;
    };
    // Order must match Handler. There are fewer state members than handlers: a delete is checked
    // against the upload state, and result reports and like resets against the download state.
    const Route routes[] = {
        {"/mb/usmpupload/", [](T* s) { s->uploadMap("m", "70/70_"); }, &T::uploadState},
        {"/mb/usmpdelete/", [](T* s) { s->deleteMap("m1"); }, &T::uploadState},
        {"/mb/getusmprecent/", [](T* s) { s->downloadMapList(0); }, &T::downloadMapListState},
        {"/mb/getusmpget/", [](T* s) { s->downloadMap("m1"); }, &T::downloadMapState},
        {"/mb/setusmpresult/", [](T* s) { s->uploadCustomMapResult("m1", 1, 0, 1, 0); }, &T::downloadMapState},
        {"/mb/usmpresetlike/", [](T* s) { s->resetMapLike(); }, &T::downloadMapState},
    };
    const Route& route = routes[static_cast<int>(c.handler)];
    // Known old texts, so that a reply that wrongly clears or overwrites them is noticed below.
    tsm()->mapList = "m1_One_5_2_0_0_Ann";
    tsm()->mapData = "old";
    // Has to exist before the exchange, since the lines of interest are logged while the reply is
    // handled.
    harness::LogCapture log;
    ASSERT_TRUE(exchange(route.path, c.reply, [&] { route.send(tsm()); }));
    EXPECT_EQ(tsm()->*route.state, c.state);
    // A null log means that nothing is claimed about logging, not that the reply must stay silent.
    if (c.log) {
        EXPECT_TRUE(log.contains(c.log)) << c.log;
    }
    // The texts change only with a list or a map received.
    const bool listed = c.handler == Handler::kList && c.state == T::kMapDone;
    const bool downloaded = c.handler == Handler::kDownload && c.state == T::kMapDone;
    EXPECT_EQ(tsm()->mapList, listed ? "m2_Two_1_0_0_0_Bea" : "m1_One_5_2_0_0_Ann");
    EXPECT_EQ(tsm()->mapData, downloaded ? "70/70_1/2" : "old");
    // Only a reply without a document counts as a server failure; refusals and errors do not. The
    // std::string makes this a comparison of text rather than of pointers.
    EXPECT_EQ(tsm()->isServerFailed, std::string(c.reply) == "null");
}

INSTANTIATE_TEST_SUITE_P(Maps, MapStateTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A downloaded map is kept as it came: the battle's user-map reader checks it whole before building.
TEST_F(OnlineRequestsTest, ADownloadedMapIsStoredUnchanged) {
    // The doubled backslash puts a JSON escape into the reply, which the parser turns into the two
    // UTF-8 bytes expected below. The characters special to URLs and to the map format must come
    // through as they are, with no form decoding.
    const std::string text = "70/70_1/2|x/\\u00e9_&=%";
    ASSERT_TRUE(exchange("/mb/getusmpget/", "{\"mapdata\":\"" + text + "\"}", [&] { tsm()->downloadMap("m1"); }));
    EXPECT_EQ(tsm()->mapData, "70/70_1/2|x/\xC3\xA9_&=%");
    EXPECT_EQ(tsm()->downloadMapState, TolvaneServerManager::kMapDone);
}

}  // namespace
