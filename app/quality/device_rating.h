#pragma once

#include <memory>

// Rates the device's speed: a score where higher is faster, or 0 when no rating could be made.
class DeviceRating {
public:
    virtual ~DeviceRating() = default;
    virtual float RunAndMeasure() = 0;
};

// Times a short fixed workload of floating-point arithmetic (about 2 ms on a current desktop
// core) and scores it as millions of operations per second. A desktop core scores about 1000;
// the software rasteriser, not this score, is what makes a machine slow at drawing, so the
// scene's thresholds are set low enough that a desktop is rated "Ultra".
class WorkloadDeviceRating final : public DeviceRating {
public:
    float RunAndMeasure() override;
};

// Returns the score a test sets.
class FixedDeviceRating final : public DeviceRating {
public:
    explicit FixedDeviceRating(float score) : score_(score) {}
    float RunAndMeasure() override {
        ++runs;
        return score_;
    }
    int runs = 0;

private:
    float score_;
};

// The Runtime's device rating (Runtime::Service<DeviceRatings>()): the workload until a test
// installs another.
class DeviceRatings {
public:
    DeviceRatings() : rating_(std::make_unique<WorkloadDeviceRating>()) {}
    DeviceRating& Rating() { return *rating_; }
    void SetRating(std::unique_ptr<DeviceRating> rating) {
        rating_ = rating ? std::move(rating) : std::make_unique<WorkloadDeviceRating>();
    }

private:
    std::unique_ptr<DeviceRating> rating_;
};
