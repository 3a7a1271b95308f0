/*
 * Answers HTTP requests over loopback from a background thread while the test runs on its own. The
 * constructor opens the listening socket and starts the thread, which handles one connection at a
 * time until the destructor raises the stop flag. The status and the answer count are atomics
 * because the test thread and the server thread both touch them.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace app_test {

// An HTTP server on 127.0.0.1 and a free port that answers every request with `status`, for
// tests of code that makes web requests; it never reaches outside the machine.
class LocalHttpServer {
public:
    explicit LocalHttpServer(int status) : status_(status) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0 in the zeroed address, which asks the system for a free one;
        // getsockname below reads back the port it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 16);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, since Serve uses socket_ from its first pass.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        // Joined before the socket is closed, because Serve may still be polling it.
        thread_.join();
        ::close(socket_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Answered() const { return answered_; }
    void SetStatus(int status) { status_ = status; }

private:
    void Serve() {
        while (!stop_) {
            pollfd entry{socket_, POLLIN, 0};
            // The 20 ms limit makes an idle loop look at stop_ again, so the destructor need not
            // wait for another client.
            if (::poll(&entry, 1, 20) != 1) {
                continue;
            }
            const int client = ::accept(socket_, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            std::string request;
            char buffer[512];
            // Headers can arrive in pieces, so reading goes on until the blank line that ends
            // them; a request body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(n));
            }
            const std::string answer =
                "HTTP/1.1 " + std::to_string(status_.load()) +
                " Status\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            // Counted before the answer leaves, so a client that has its answer sees the count.
            ++answered_;
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int socket_ = -1;
    int port_ = 0;
    std::atomic<int> status_;
    std::atomic<int> answered_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace app_test
