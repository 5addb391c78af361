#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine {

// Shows notifications on the desktop through libnotify. Showing one is a blocking call to the
// desktop's notification service, so it runs on a worker thread of its own; Show only queues.
// A build without libnotify, or a desktop without the service, shows nothing and says so by
// answering false.
class DesktopNotifier {
  public:
    DesktopNotifier() = default;
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // False when no notification can be shown (no libnotify in the build, or the service failed).
    bool Show(const std::string& title, const std::string& text);
    static bool Built();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, std::string>> queue_;
    std::atomic<bool> failed_{false};
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
