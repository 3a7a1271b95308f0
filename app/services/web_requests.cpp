/*
 * Sends plain HTTP GET requests, one thread each, and reduces the answer to success or an error
 * text. Get parses the address and starts a worker; Fetch resolves, connects, sends, reads the
 * status line and reports through State::Finish. The worker, the caller's WebRequest and the
 * thread list share one State, whose mutex guards the outcome. Finished threads are joined at the
 * next Get, the remaining ones in the destructor.
 */
#include "app/services/web_requests.h"

#include <fmt/format.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

struct WebRequest::State {
    mutable std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool succeeded = false;
    std::string error;

    // Has to be called once on every path of a request: without it the handle never reports
    // finished and JoinFinished never collects the thread. The three fields change under one lock,
    // so a reader that sees finished also sees the matching result.
    void Finish(bool success, std::string why) {
        {
            std::lock_guard lock(mutex);
            finished = true;
            succeeded = success;
            error = std::move(why);
        }
        // Notified after the lock is released, so a woken waiter does not at once block on the
        // mutex.
        done.notify_all();
    }
};

namespace {

struct Address {
    std::string host;
    std::string port = "80";
    std::string path = "/";
};

std::optional<Address> ParseAddress(std::string_view text) {
    constexpr std::string_view kScheme = "http://";
    if (!text.starts_with(kScheme)) {
        return std::nullopt;
    }
    text.remove_prefix(kScheme.size());
    Address address;
    const std::size_t slash = text.find('/');
    std::string_view authority = text.substr(0, slash);
    if (slash != std::string_view::npos) {
        address.path = std::string(text.substr(slash));
    }
    if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        address.port = std::string(authority.substr(colon + 1));
        authority = authority.substr(0, colon);
        int port = 0;
        const auto [end, error] =
            std::from_chars(address.port.data(), address.port.data() + address.port.size(), port);
        // from_chars stops at the first character that is not a digit, so the end test is what
        // refuses "80x". An empty port or one too large for int fails with an error code.
        if (error != std::errc() || end != address.port.data() + address.port.size() || port < 1 ||
            port > 65535) {
            return std::nullopt;
        }
    }
    address.host = std::string(authority);
    // Both parts are pasted into the request text, where a space or line break would end the
    // request line or header early.
    if (address.host.empty() || address.host.find_first_of(" \r\n\t@") != std::string::npos ||
        address.path.find_first_of(" \r\n\t") != std::string::npos) {
        return std::nullopt;
    }
    return address;
}

// Waits until the socket is ready for `events` or the deadline passes.
bool WaitFor(int socket, short events, std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // A negative time-out makes poll wait without limit, so a passed deadline has to return here.
    if (left.count() <= 0) {
        return false;
    }
    pollfd entry{socket, events, 0};
    // poll also returns 1 for an error or hang-up; the socket call that follows the wait then
    // reports it.
    return ::poll(&entry, 1, static_cast<int>(left.count())) == 1;
}

// The status code of a GET answer, or the reason there is none.
void Fetch(const Address& address, WebRequest::State& state) {
    // One deadline spans the whole request, so a slow step leaves less time for those after it.
    const auto deadline = std::chrono::steady_clock::now() + WebRequests::kRequestLimit;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int error = ::getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found);
        error != 0) {
        state.Finish(false,
                     fmt::format("cannot resolve {}: {}", address.host, gai_strerror(error)));
        return;
    }
    // Owns the address list, which has to live until connect has used found->ai_addr.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
    const int socket = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK, 0);
    if (socket < 0) {
        state.Finish(false, std::strerror(errno));
        return;
    }
    // Closes the socket on each return below; the early returns rely on it.
    std::unique_ptr<int, void (*)(int*)> closer(new int(socket), [](int* s) {
        ::close(*s);
        delete s;
    });
    // The socket is non-blocking, so connect normally returns EINPROGRESS. The outcome is known
    // once the socket is writable, and SO_ERROR then holds 0 or the reason for the failure.
    if (::connect(socket, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) {
        state.Finish(false, std::strerror(errno));
        return;
    }
    int connectError = 0;
    socklen_t length = sizeof connectError;
    if (!WaitFor(socket, POLLOUT, deadline) ||
        ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &connectError, &length) != 0 ||
        connectError != 0) {
        state.Finish(false, connectError != 0 ? std::strerror(connectError) : "no connection");
        return;
    }
    const std::string request = fmt::format(
        "GET {} HTTP/1.1\r\nHost: {}\r\nConnection: close\r\n\r\n", address.path, address.host);
    std::size_t sent = 0;
    while (sent < request.size()) {
        if (!WaitFor(socket, POLLOUT, deadline)) {
            state.Finish(false, "timed out sending");
            return;
        }
        // send may take only part of the text, so the loop goes on from the bytes already sent.
        // MSG_NOSIGNAL turns a closed connection into an error code instead of a SIGPIPE, which
        // would end the process by default.
        const ssize_t n =
            ::send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN) {
            state.Finish(false, std::strerror(errno));
            return;
        }
        sent += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // Only the status line matters: "HTTP/1.x NNN ...".
    std::string answer;
    // The status line can arrive in pieces, so they are joined until its line end appears. The
    // size limit stops a peer that never sends one.
    while (answer.find("\r\n") == std::string::npos && answer.size() < 1024) {
        if (!WaitFor(socket, POLLIN, deadline)) {
            state.Finish(false, "timed out waiting for the answer");
            return;
        }
        char buffer[512];
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n == 0) {
            // The peer has closed the connection; what has arrived so far is still parsed below.
            break;
        }
        if (n < 0) {
            if (errno == EAGAIN) {
                continue;
            }
            state.Finish(false, std::strerror(errno));
            return;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    const std::size_t space = answer.find(' ');
    if (answer.starts_with("HTTP/") && space != std::string::npos) {
        // For "HTTP/1.1 404 Not Found" the space is at index 8 and the number read is 404. If no
        // number follows, status stays 0 and the answer is refused as not HTTP.
        std::from_chars(answer.data() + space + 1, answer.data() + answer.size(), status);
    }
    if (status < 100) {
        state.Finish(false, "the answer is not HTTP");
    } else if (status >= 400) {
        state.Finish(false, fmt::format("the answer is status {}", status));
    } else {
        // Status 100 to 399 counts as success, so a redirect such as 302 succeeds and is not
        // followed.
        state.Finish(true, {});
    }
}

}  // namespace

// Dropping the handle does not cancel the request, since the worker holds the state too.
WebRequest::~WebRequest() = default;

bool WebRequest::Finished() const {
    std::lock_guard lock(state_->mutex);
    return state_->finished;
}

bool WebRequest::Succeeded() const {
    std::lock_guard lock(state_->mutex);
    return state_->succeeded;
}

std::string WebRequest::Error() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
}

WebRequests::~WebRequests() {
    // Destroying a std::thread that is still joinable terminates the program, so this waits for
    // the unfinished requests as well.
    for (auto& [state, thread] : threads_) {
        thread.join();
    }
}

std::unique_ptr<WebRequest> WebRequests::Get(const std::string& address) {
    JoinFinished();
    // Counts refused addresses too, since it runs before parsing.
    ++sent_;
    auto state = std::make_shared<WebRequest::State>();
    std::optional<Address> parsed = ParseAddress(address);
    if (!parsed) {
        // The handle is finished before the caller gets it, so a bad address is reported like any
        // failed request and no thread starts.
        state->Finish(false, fmt::format("\"{}\" is not an http:// address", address));
        return std::make_unique<WebRequest>(state);
    }
    // The worker owns copies of the state pointer and the address, so it depends on neither the
    // caller's string nor the handle.
    threads_.emplace_back(state, std::thread([state, target = *parsed] { Fetch(target, *state); }));
    return std::make_unique<WebRequest>(state);
}

void WebRequests::WaitForAll(std::chrono::milliseconds limit) {
    // The deadline is shared by all requests, so the limit bounds the total wait. On return some
    // may still be running; none is joined here.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (auto& [state, thread] : threads_) {
        std::unique_lock lock(state->mutex);
        state->done.wait_until(lock, deadline, [&] { return state->finished; });
    }
}

void WebRequests::JoinFinished() {
    std::erase_if(threads_, [](auto& entry) {
        std::lock_guard lock(entry.first->mutex);
        if (!entry.first->finished) {
            return false;
        }
        // Joining with the mutex held cannot deadlock: finished is set as the worker's last use of
        // the lock, so it only has to notify and return.
        entry.second.join();
        return true;
    });
}
