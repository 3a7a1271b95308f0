#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// One GET request in flight. It runs on its own thread; the frame reads Finished() and Succeeded()
// until it is done. Destroying it lets the request end on its own without waiting for it.
class WebRequest {
public:
    struct State;
    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool Finished() const;
    // An answer with a status below 400 arrived.
    bool Succeeded() const;
    // Why it failed, for the log; empty while it runs or after a success.
    std::string Error() const;

private:
    std::shared_ptr<State> state_;
};

// Sends GET requests of "http://host[:port]/path" addresses (no TLS) and keeps their threads, so
// that none outlives the Runtime: the destructor waits for those still running, each at most
// kRequestLimit. The Runtime's one instance: Runtime::Service<WebRequests>().
class WebRequests {
public:
    static constexpr std::chrono::seconds kRequestLimit{5};

    WebRequests() = default;
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    std::unique_ptr<WebRequest> Get(const std::string& address);
    // Returns once every request sent so far has finished, or after `limit`.
    void WaitForAll(std::chrono::milliseconds limit);
    int SentCount() const { return sent_; }

private:
    void JoinFinished();

    std::vector<std::pair<std::shared_ptr<WebRequest::State>, std::thread>> threads_;
    int sent_ = 0;
};
