/*
 * Holds the planned reminders in one record shared by the whole process and mirrors it to a JSON
 * file. Open fills the record from the file; each later change edits memory first and then
 * rewrites the whole file through Save. Without a folder the path stays empty and Save returns at
 * once, so the same calls work in memory. The record has no lock, so calls belong on one thread.
 */
#include "game/services/LocalNotificationManagers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"

namespace game {

// The record is created on first use and lives until the process ends; references to it stay
// valid, but Open and Close replace its contents.
LocalNotificationManagers::Book& LocalNotificationManagers::book() {
    static Book instance;
    return instance;
}

void LocalNotificationManagers::Open(const std::string& folder) {
    Book& b = book();
    // Starting empty keeps an earlier folder's records out, also when the new file is absent or
    // unreadable.
    b = Book{};
    if (folder.empty()) return;
    b.path = (std::filesystem::path(folder) / FILE_NAME).string();
    std::ifstream in(b.path, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json json = nlohmann::json::parse(text.str());
        // Values are read into locals and moved into the record at the end, so a missing key or
        // wrong type leaves it empty, not half filled. The path is already set, so the next Save
        // replaces the unreadable file.
        int nextId = json.at("nextId").get<int>();
        std::map<std::string, Channel> channels;
        for (const auto& [id, channel] : json.at("channels").items())
            channels[id] = {channel.at("name").get<std::string>(),
                            channel.at("description").get<std::string>(),
                            channel.at("importance").get<int>()};
        std::vector<Notification> notifications;
        for (const auto& n : json.at("notifications"))
            notifications.push_back({n.at("id").get<int>(), n.at("channel").get<std::string>(),
                                     n.at("title").get<std::string>(), n.at("text").get<std::string>(),
                                     n.at("due").get<std::int64_t>()});
        // New ids must lie above every stored one: a stored nextId of 2 beside a notification with
        // id 5 becomes 6.
        for (const Notification& n : notifications) nextId = std::max(nextId, n.id + 1);
        b.nextId = std::max(1, nextId);
        b.channels = std::move(channels);
        b.notifications = std::move(notifications);
    } catch (const nlohmann::json::exception&) {
        engine::Log::Warning("reminders: " + b.path + " cannot be read; planning afresh");
    }
}

void LocalNotificationManagers::Close() {
    book() = Book{};
}

void LocalNotificationManagers::Save() {
    const Book& b = book();
    if (b.path.empty()) return;
    nlohmann::json json{{"nextId", b.nextId},
                        {"channels", nlohmann::json::object()},
                        {"notifications", nlohmann::json::array()}};
    for (const auto& [id, channel] : b.channels)
        json["channels"][id] = {
            {"name", channel.name}, {"description", channel.description}, {"importance", channel.importance}};
    for (const Notification& n : b.notifications)
        json["notifications"].push_back({{"id", n.id},
                                         {"channel", n.chanelId},
                                         {"title", n.title},
                                         {"text", n.content},
                                         {"due", n.dueUtcSeconds}});
    // Written beside and renamed over, so a torn write never leaves half a file.
    const std::string temporary = b.path + ".tmp";
    {
        // The inner block closes the stream before the rename, since closing writes out buffered
        // text and some systems refuse to rename an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(1);
        if (!out) {
            engine::Log::Warning("reminders: cannot write " + b.path);
            return;
        }
    }
    // With an error code the rename reports failure instead of throwing, and the run goes on with
    // its records in memory.
    std::error_code ec;
    std::filesystem::rename(temporary, b.path, ec);
    if (ec) engine::Log::Warning("reminders: cannot write " + b.path + ": " + ec.message());
}

void LocalNotificationManagers::Register(const std::string& chanelId, const std::string& chanelName) {
    // Registering a known id replaces its entry, so repeating it at every start adds no
    // duplicates.
    book().channels[chanelId] = {chanelName, "Notifications", 3};
    Save();
}

int LocalNotificationManagers::PushNotification(const std::string& chanelId, const std::string& title,
                                                const std::string& content, std::int64_t delayMinutes) {
    Book& b = book();
    // Cancelling does not lower the counter, so a cancelled id is not handed out again while this
    // record lasts.
    const int id = b.nextId++;
    const std::int64_t now = engine::WallClock::Current().NowUtcSeconds();
    b.notifications.push_back({id, chanelId, title, content, now + delayMinutes * 60});
    Save();
    return id;
}

void LocalNotificationManagers::CancelNotification(int id) {
    // An unknown id removes nothing.
    std::erase_if(book().notifications, [id](const Notification& n) { return n.id == id; });
    Save();
}

void LocalNotificationManagers::CancelAllNotifications() {
    // Channels and the id counter stay.
    book().notifications.clear();
    Save();
}

std::vector<LocalNotificationManagers::Notification> LocalNotificationManagers::TakeDue(
    std::int64_t utcSeconds) {
    std::vector<Notification> due;
    auto& all = book().notifications;
    for (const Notification& n : all)
        if (n.dueUtcSeconds <= utcSeconds) due.push_back(n);
    // Leaves before Save, so asking every frame costs no disk write while nothing is due.
    if (due.empty()) return due;
    // Uses the same test as the copy above, so exactly the returned entries go; one due at this
    // very second counts as due.
    std::erase_if(all, [utcSeconds](const Notification& n) { return n.dueUtcSeconds <= utcSeconds; });
    std::sort(due.begin(), due.end(),
              [](const Notification& a, const Notification& b) { return a.dueUtcSeconds < b.dueUtcSeconds; });
    Save();
    return due;
}

}  // namespace game
