#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

// The reminders planned on this device: channels, and notifications with a title, a text and the
// instant they are due. Kept as JSON in the data folder (reminders.json) when there is one, written on
// every change; a file that cannot be read counts as no reminders.
class LocalNotificationManagers {
  public:
    static constexpr const char* FILE_NAME = "reminders.json";

    struct Channel {
        std::string name;
        std::string description;
        int importance = 3;
    };
    struct Notification {
        int id = 0;
        std::string chanelId;
        std::string title;
        std::string content;
        std::int64_t dueUtcSeconds = 0;
    };

    // Where the records live (empty: in memory only); reads what is there.
    static void Open(const std::string& folder);
    static void Close();

    static void Register(const std::string& chanelId, const std::string& chanelName);
    // Due at the current time plus `delayMinutes`; the notification's id.
    static int PushNotification(const std::string& chanelId, const std::string& title,
                                const std::string& content, std::int64_t delayMinutes);
    static void CancelNotification(int id);
    static void CancelAllNotifications();

    static const std::vector<Notification>& Scheduled() { return book().notifications; }
    static const std::map<std::string, Channel>& Channels() { return book().channels; }
    // Takes out the notifications due at `utcSeconds`, earliest first.
    static std::vector<Notification> TakeDue(std::int64_t utcSeconds);

  private:
    struct Book {
        std::string path;
        int nextId = 1;
        std::map<std::string, Channel> channels;
        std::vector<Notification> notifications;
    };
    static Book& book();
    static void Save();
};

}  // namespace game
