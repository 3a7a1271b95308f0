#pragma once

#include <memory>
#include <vector>

namespace engine::input {

// The device's vibration motor.
class HapticsAdapter {
public:
    virtual ~HapticsAdapter() = default;
    // Milliseconds and an amplitude, as the phone's interface takes them.
    virtual void Vibrate(int milliseconds, int amplitude) = 0;
};

// A desktop has no motor: nothing happens.
class DesktopHaptics final : public HapticsAdapter {
public:
    void Vibrate(int, int) override {}
};

// Keeps every request, for tests.
class RecordingHaptics final : public HapticsAdapter {
public:
    struct Request {
        int milliseconds;
        int amplitude;
        friend bool operator==(const Request&, const Request&) = default;
    };
    void Vibrate(int milliseconds, int amplitude) override {
        requests.push_back({milliseconds, amplitude});
    }
    std::vector<Request> requests;
};

// The Runtime's haptics, the desktop one until another is installed.
class Haptics {
public:
    HapticsAdapter& Adapter() { return *adapter_; }
    void SetAdapter(std::unique_ptr<HapticsAdapter> adapter) {
        adapter_ = adapter != nullptr ? std::move(adapter) : std::make_unique<DesktopHaptics>();
    }

private:
    std::unique_ptr<HapticsAdapter> adapter_ = std::make_unique<DesktopHaptics>();
};

}  // namespace engine::input
