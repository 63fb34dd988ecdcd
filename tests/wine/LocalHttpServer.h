#pragma once
// A small web server on 127.0.0.1 for the tests, on a free port, running
// until it goes out of scope. "/200", "/301", "/302" and "/404" answer with
// that status; files put up with Put answer with their body; anything else
// takes the request and never answers.
#include <winsock2.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nx::test {

class LocalHttpServer {
public:
  LocalHttpServer() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    int length = sizeof(address);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;
  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    for (SOCKET held : silent_) closesocket(held);
    closesocket(listener_);
    WSACleanup();
  }

  // The address of a path, without the scheme.
  std::string Address(const std::string& path) const { return "127.0.0.1:" + std::to_string(port_) + path; }

  // For Put: a body sent without a length, ended by closing the connection.
  static constexpr size_t kNoLength = SIZE_MAX;

  // Serves a body at a path with a status; announced, when longer than the
  // body, makes a download that breaks off.
  void Put(const std::string& path, std::string body, int status = 200, size_t announced = 0) {
    std::lock_guard lock(mutex_);
    files_[path] = {std::move(body), status, announced, ""};
  }
  // Answers a path with 302 and this Location.
  void Redirect(const std::string& path, std::string location) {
    std::lock_guard lock(mutex_);
    files_[path] = {"", 302, 0, std::move(location)};
  }
  // The paths asked for so far, in order.
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

private:
  void Serve() {
    while (!stop_) {
      fd_set ready;
      FD_ZERO(&ready);
      FD_SET(listener_, &ready);
      timeval wait{0, 50000};
      if (select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
      SOCKET client = accept(listener_, nullptr, nullptr);
      if (client == INVALID_SOCKET) continue;
      char request[2048];
      const int got = recv(client, request, sizeof(request) - 1, 0);
      const std::string line(request, got > 0 ? got : 0);
      Remember(line);
      if (AnswerFile(client, line)) continue;
      std::string status;
      for (const char* code : {"200", "301", "302", "404"})
        if (line.starts_with(std::string("GET /") + code + " ")) status = code;
      if (status.empty()) {
        silent_.push_back(client);
        continue;
      }
      const std::string answer =
          "HTTP/1.1 " + status + " Status\r\nLocation: /200\r\nContent-Length: 0\r\n" + "Connection: close\r\n\r\n";
      send(client, answer.data(), static_cast<int>(answer.size()), 0);
      closesocket(client);
    }
  }

  void Remember(const std::string& line) {
    const size_t start = line.find(' ') + 1, end = line.find(' ', start);
    std::lock_guard lock(mutex_);
    if (start > 0 && end != std::string::npos) requests_.push_back(line.substr(start, end - start));
  }

  bool AnswerFile(SOCKET client, const std::string& line) {
    std::lock_guard lock(mutex_);
    for (const auto& [path, file] : files_) {
      if (!line.starts_with("GET " + path + " ")) continue;
      std::string headers;
      if (file.announced != kNoLength)
        headers += "Content-Length: " + std::to_string(std::max(file.announced, file.body.size())) + "\r\n";
      if (!file.location.empty()) headers += "Location: " + file.location + "\r\n";
      const std::string answer =
          "HTTP/1.1 " + std::to_string(file.status) + " Status\r\n" + headers + "Connection: close\r\n\r\n" + file.body;
      send(client, answer.data(), static_cast<int>(answer.size()), 0);
      closesocket(client);
      return true;
    }
    return false;
  }

  struct File {
    std::string body;
    int status = 200;
    size_t announced = 0;
    std::string location;
  };
  std::mutex mutex_;
  std::map<std::string, File> files_;
  std::vector<std::string> requests_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
  std::vector<SOCKET> silent_;
};

}  // namespace nx::test
