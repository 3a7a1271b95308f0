#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/modules/contract.h"
#include "engine/core/behaviour.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"

#include "app/services/web_requests.h"

// Checks whether a test page answers a GET and publishes the outcome through CNetworkManager in
// Modules::All. A check asks once at a time, a failed answer again at least kRetrySpacing seconds
// of frame time later, until it succeeds or `_timeout` seconds of scaled frame time have passed;
// a failed check is repeated after `_autoCheckDelay` seconds. The test pages are settings and
// empty by default: then a check logs a warning and asks nothing.
class NetworkManager final : public engine::Behaviour {
public:
    enum class InternetStatus { None = 0, Connected = 1, NotReachable = 2 };
    enum class ConnectionAttemptState { None = 0, Wait = 1, Success = 2, Error = 3 };

    static constexpr float kRetrySpacing = 1.0f;

    float _timeout = 0.0f;
    float _autoCheckDelay = 10.0f;
    bool _stateAlwaysConnected = false;
    bool _wwwForChinese = false;
    std::string _testPageAddress;
    std::string _testPageAddressForChinese;

    void OnCheckInternetConnection();

    ConnectionAttemptState LastAttemptState() const { return _lastAttemptState; }
    InternetStatus State() const { return _state.Value(); }

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;
    void OnObjectUpdate() override;

private:
    void StopCheck();
    void StepCheck(float deltaTime, float unscaledDeltaTime);
    void EndCheck();
    void ConnectionRequest();

    ConnectionAttemptState _lastAttemptState = ConnectionAttemptState::None;
    engine::rx::ObservableValue<InternetStatus> _state{InternetStatus::None};
    engine::rx::DisposableGroup _lifeTimeDisposables;
    std::unique_ptr<WebRequest> _request;
    bool _checking = false;
    float _checkTimer = 0.0f;
    float _checkElapsed = 0.0f;
    // Frame time since the last request was sent; none was sent in this check while empty.
    std::optional<float> _sinceRequest;
    std::optional<float> _autoCheckLeft;
};

// The reachability module's contract: a command that starts a check and the status it reports.
class CNetworkManager final : public Vessmark::Common::Contract<CNetworkManager> {
public:
    engine::rx::Command<> UpdateConnectionStatus;
    std::optional<engine::rx::ReadOnlyObservableValue<NetworkManager::InternetStatus>>
        InternetStatus;
};
