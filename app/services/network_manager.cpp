/*
 * Runs a connection check as a small state machine driven by frame updates.
 * OnCheckInternetConnection starts a check, StepCheck collects answers and sends requests, and
 * EndCheck publishes the result in _state and, after a failure, sets the countdown to the next
 * check. _checking and _autoCheckLeft decide which of the two an update advances. Requests run on
 * other threads, so a frame only polls them and does not wait.
 */
#include "app/services/network_manager.h"

#include <cmath>

#include "app/services/web_requests.h"
#include "common/modules/container.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

void NetworkManager::OnObjectEnabled() {
    auto contract = Vessmark::Common::Get<CNetworkManager>(*this);
    contract->UpdateConnectionStatus
        .Subscribe([this](engine::rx::Unit) { OnCheckInternetConnection(); })
        .AddTo(_lifeTimeDisposables);
    contract->InternetStatus = _state.AsReadOnly();
    _state = InternetStatus::None;
    // Registered last, so whoever resolves the contract finds the command subscribed and
    // InternetStatus filled in.
    Vessmark::Common::Modules::All().Register(contract).AddTo(_lifeTimeDisposables);
}

void NetworkManager::OnObjectDisabled() {
    StopCheck();
    _autoCheckLeft.reset();
    _lifeTimeDisposables.Clear();
}

void NetworkManager::OnCheckInternetConnection() {
    if (_stateAlwaysConnected) {
        OwningRuntime().Log().Warning("[MNetwork]: Connection state always is CONNECTED!!!");
        _state = InternetStatus::Connected;
        return;
    }
    // A new check replaces a running one and cancels a pending repeat, so two checks do not
    // overlap. If no address is set, _state keeps its last value.
    StopCheck();
    _autoCheckLeft.reset();
    const std::string& address = _wwwForChinese ? _testPageAddressForChinese : _testPageAddress;
    if (address.empty()) {
        OwningRuntime().Log().Warning(
            "[MNetwork]: No test page address is set, so the connection is not checked.");
        return;
    }
    float timer = _timeout;
    // An infinite or NaN limit would never be reached by the elapsed time, and the check could run
    // forever.
    if (!std::isfinite(timer) || timer < 0.0f) {
        OwningRuntime().Log().Error(
            "[MNetwork]: The time-out must be 0 or more seconds; 0 is used.");
        timer = 0.0f;
    }
    _checking = true;
    _checkTimer = timer;
    _checkElapsed = 0.0f;
    _sinceRequest.reset();
    _lastAttemptState = ConnectionAttemptState::None;
    // The first pass runs at once, so a time-out of 0 ends the check inside this call.
    StepCheck(0.0f, 0.0f);
}

void NetworkManager::OnObjectUpdate() {
    const engine::Time& time = OwningRuntime().Clock();
    if (_checking) {
        StepCheck(time.DeltaTime(), time.UnscaledDeltaTime());
    } else if (_autoCheckLeft) {
        *_autoCheckLeft -= time.DeltaTime();
        if (*_autoCheckLeft <= 0.0f) {
            OnCheckInternetConnection();
        }
    }
}

void NetworkManager::StepCheck(float deltaTime, float unscaledDeltaTime) {
    // The answer is collected before the time-out test, so a success that arrives in the last
    // frame still counts.
    if (_request && _request->Finished()) {
        _lastAttemptState =
            _request->Succeeded() ? ConnectionAttemptState::Success : ConnectionAttemptState::Error;
        _request.reset();
    }
    if (_lastAttemptState == ConnectionAttemptState::Success || _checkElapsed >= _checkTimer) {
        EndCheck();
        return;
    }
    // Spacing is measured from sending, not from the failure: if an error arrives after 0.3 s, the
    // next request waits another 0.7 s. It uses unscaled time, so it goes on while scaled time
    // stands still and the time-out does not.
    const bool mayAsk = !_sinceRequest || *_sinceRequest >= kRetrySpacing;
    if ((_lastAttemptState == ConnectionAttemptState::None ||
         _lastAttemptState == ConnectionAttemptState::Error) &&
        mayAsk) {
        ConnectionRequest();
    }
    _checkElapsed += deltaTime;
    if (_sinceRequest) {
        *_sinceRequest += unscaledDeltaTime;
    }
}

void NetworkManager::ConnectionRequest() {
    // Wait blocks further requests until StepCheck has turned this one into Success or Error.
    _lastAttemptState = ConnectionAttemptState::Wait;
    _sinceRequest = 0.0f;
    _request = OwningRuntime().Service<WebRequests>().Get(
        _wwwForChinese ? _testPageAddressForChinese : _testPageAddress);
}

void NetworkManager::EndCheck() {
    const bool connected = _lastAttemptState == ConnectionAttemptState::Success;
    StopCheck();
    _state = connected ? InternetStatus::Connected : InternetStatus::NotReachable;
    // Only a failure schedules a repeat; once connected, the next check needs an explicit call or
    // command.
    if (!connected) {
        _autoCheckLeft = _autoCheckDelay;
    }
}

void NetworkManager::StopCheck() {
    _checking = false;
    // Drops only the handle; the worker thread keeps its own share of the state and runs to its
    // end.
    _request.reset();
}
