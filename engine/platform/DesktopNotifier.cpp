/*
 * Hands title and text pairs from the calling thread to a worker that makes the blocking libnotify
 * calls. One mutex guards the queue and the stop flag. The first accepted Show starts the worker,
 * and the destructor joins it.
 */
#include "engine/platform/DesktopNotifier.h"

#ifdef ROLLICK_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace engine {

bool DesktopNotifier::Built() {
#ifdef ROLLICK_LIBNOTIFY
    return true;
#else
    return false;
#endif
}

DesktopNotifier::~DesktopNotifier() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

bool DesktopNotifier::Show(const std::string& title, const std::string& text) {
    // A failure is found on the worker, after the Show that met it may have returned true; later
    // calls then answer false.
    if (!Built() || failed_) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace_back(title, text);
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    wake_.notify_one();
    return true;
}

void DesktopNotifier::Run() {
#ifdef ROLLICK_LIBNOTIFY
    if (!notify_init("Rollick")) {
        failed_ = true;
        return;
    }
#endif
    for (;;) {
        std::pair<std::string, std::string> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // An empty queue here means stopping, so entries queued before destruction are still
            // attempted first.
            if (queue_.empty()) break;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
#ifdef ROLLICK_LIBNOTIFY
        NotifyNotification* shown = notify_notification_new(next.first.c_str(), next.second.c_str(), nullptr);
        GError* error = nullptr;
        if (!notify_notification_show(shown, &error)) failed_ = true;
        if (error != nullptr) g_error_free(error);
        g_object_unref(G_OBJECT(shown));
#endif
    }
#ifdef ROLLICK_LIBNOTIFY
    notify_uninit();
#endif
}

}  // namespace engine
