/*
 * Drives the connection check against a loopback server and watches the resulting status and the
 * number of requests sent. The fixture adds a manager and steps frames of 0.125 s, waiting before
 * each for the requests in flight, so counts follow from frame numbers and not from thread timing.
 * The check's time-out runs on scaled time and the gaps between retries on unscaled time, which
 * the time-scale test tells apart. WebRequests, which does the sending, is also tested alone.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/services/network_manager.h"
#include "app/services/web_requests.h"
#include "common/modules/container.h"
#include "engine/core/scene_object.h"
#include "tests/app/services/local_http_server.h"
#include "tests/support/runtime_fixture.h"

namespace app_test {
namespace {

using Status = NetworkManager::InternetStatus;

class NetworkManagerTest : public testing_support::RuntimeFixture {
protected:
    // The object is inactive while the address and time-out are set, so the manager is enabled
    // with both in place. Once active it can be found through Contract().
    NetworkManager& AddManager(const std::string& address, float timeout) {
        engine::SceneObject& object = Rt().CreateObject("NetworkManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<NetworkManager>();
        manager._testPageAddress = address;
        manager._timeout = timeout;
        object.SetActive(true);
        return manager;
    }
    std::shared_ptr<CNetworkManager> Contract() {
        return Vessmark::Common::Modules::All().Resolve<CNetworkManager>();
    }
    // An eighth of a second: sums of it are exact, so the time limits fall on known frames.
    static constexpr float kTick = 0.125f;
    // One frame once every request in flight has its answer, so the outcome does not depend on
    // how fast the server thread runs.
    void Frame(float dt = kTick) {
        Rt().Service<WebRequests>().WaitForAll(std::chrono::seconds(2));
        Step(dt);
    }
    void Frames(int count, float dt = kTick) {
        for (int i = 0; i < count; ++i) {
            Frame(dt);
        }
    }
    int Sent() { return Rt().Service<WebRequests>().SentCount(); }
};

TEST_F(NetworkManagerTest, AnAnsweringPageConnectsAndIsNotAskedAgain) {
    LocalHttpServer server(200);
    NetworkManager& manager = AddManager(server.Address(), 5.0f);
    ASSERT_NE(Contract(), nullptr);
    EXPECT_EQ(Contract()->InternetStatus->Value(), Status::None);

    Contract()->UpdateConnectionStatus.Execute();
    Frames(3);
    EXPECT_EQ(Contract()->InternetStatus->Value(), Status::Connected);
    EXPECT_EQ(manager.LastAttemptState(), NetworkManager::ConnectionAttemptState::Success);
    // 200 frames are 25 s, well beyond the 10 s after which an unreachable page is asked again, so
    // a second request would show here.
    Frames(200);
    EXPECT_EQ(Sent(), 1);
    EXPECT_EQ(server.Answered(), 1);
}

TEST_F(NetworkManagerTest,
       AFailingPageIsAskedOncePerSecondThenUnreachableAndRepeatedAfterTenSeconds) {
    LocalHttpServer server(500);
    NetworkManager& manager = AddManager(server.Address(), 3.0f);
    manager.OnCheckInternetConnection();
    Frames(23);
    EXPECT_EQ(manager.State(), Status::None) << "2.875 s of a 3 s time-out";
    EXPECT_EQ(Sent(), 3) << "at 0, 1 and 2 s: one request at a time, a second apart";
    Frames(2);
    EXPECT_EQ(manager.State(), Status::NotReachable);
    // Read here instead of fixed at 3, so the checks below depend on the repeat alone and not on
    // what the last frames before the time-out sent.
    const int afterCheck = Sent();

    // 79 frames are 9.875 s, just inside the wait; the two frames after them pass the 10 s mark
    // and bring in the answer, which is 200 by then.
    Frames(79);
    EXPECT_EQ(Sent(), afterCheck) << "the repeat waits 10 s";
    server.SetStatus(200);
    Frames(2);
    EXPECT_EQ(Sent(), afterCheck + 1);
    EXPECT_EQ(manager.State(), Status::Connected);
}

TEST_F(NetworkManagerTest, ChecksWithoutARequest) {
    struct Case {
        const char* name;
        std::string address;
        float timeout;
        bool alwaysConnected;
        Status expected;
        const char* warning;
    };
    LocalHttpServer server(200);
    const Case cases[] = {
        {"time-out 0 ends at once", server.Address(), 0.0f, false, Status::NotReachable, ""},
        {"always connected", server.Address(), 5.0f, true, Status::Connected,
         "[MNetwork]: Connection state always is CONNECTED!!!"},
        {"no address", "", 5.0f, false, Status::None, "No test page address is set"},
    };
    for (const Case& c : cases) {
        NetworkManager& manager = AddManager(c.address, c.timeout);
        manager._stateAlwaysConnected = c.alwaysConnected;
        ClearLogged();
        manager.OnCheckInternetConnection();
        EXPECT_EQ(manager.State(), c.expected) << c.name;
        EXPECT_EQ(Sent(), 0) << c.name;
        // An empty warning means the log is not checked for that case, not that it must be empty.
        if (*c.warning != '\0') {
            EXPECT_EQ(CountLogged(engine::LogType::Warning, c.warning), 1) << c.name;
        }
        // Disabling unregisters this manager before the next case adds its own.
        manager.Owner().SetActive(false);
    }
}

TEST_F(NetworkManagerTest, AtTimeScaleZeroTheCheckNeverTimesOutButStillConnects) {
    LocalHttpServer server(500);
    NetworkManager& manager = AddManager(server.Address(), 1.0f);
    Rt().Clock().SetTimeScale(0.0f);
    manager.OnCheckInternetConnection();
    // 40 frames are 5 s of unscaled time, far past the 1 s time-out, with requests at 0, 1, 2, 3
    // and 4 s.
    Frames(40);
    EXPECT_EQ(manager.State(), Status::None) << "no scaled time passes";
    EXPECT_EQ(Sent(), 5) << "retries are spaced on unscaled time";
    server.SetStatus(200);
    Frames(2);
    EXPECT_EQ(manager.State(), Status::Connected);
}

TEST_F(NetworkManagerTest, DisablingEndsTheCheckAndUnregisters) {
    LocalHttpServer server(500);
    NetworkManager& manager = AddManager(server.Address(), 5.0f);
    manager.OnCheckInternetConnection();
    manager.Owner().SetActive(false);
    EXPECT_EQ(Contract(), nullptr);
    // 100 frames are 12.5 s, longer than the retry gap, the 5 s time-out and the 10 s repeat, so
    // the single request is the one sent before disabling.
    Frames(100);
    EXPECT_EQ(Sent(), 1);
    EXPECT_EQ(manager.State(), Status::None);
}

TEST(WebRequestsTest, AnAddressThatIsNotHttpFailsWithoutAThread) {
    WebRequests requests;
    // The cases are two other schemes, a missing host, a space in the host and a port above 65535.
    // Get returns each request already finished, so nothing has to be waited for.
    for (const char* address :
         {"https://127.0.0.1/", "ftp://x", "http://", "http://a b/", "http://127.0.0.1:99999/"}) {
        auto request = requests.Get(address);
        EXPECT_TRUE(request->Finished()) << address;
        EXPECT_FALSE(request->Succeeded()) << address;
        EXPECT_NE(request->Error().find("is not an http:// address"), std::string::npos);
    }
}

}  // namespace
}  // namespace app_test
