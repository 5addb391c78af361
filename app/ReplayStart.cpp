/*
 * Converts a replay's starting conditions to and from the name and value pairs of its header.
 * ToSettings writes them and Read takes them back, stopping at the first line it cannot accept.
 * Store entries pass through Escape on the way out and Unescape on the way in, which leaves the
 * one raw space between key and value free to part them.
 */
#include "app/ReplayStart.h"

#include <charconv>

#include "BuildId.h"
#include "engine/replay/ReplayFile.h"
#include "game/scenes/LevelSession.h"

namespace rollick {

namespace {

// The whole text must be one number: from_chars skips no spaces and stops at the first stray
// character, so "60x", " 60" and an empty text all fail. out changes only on success.
bool Number(const std::string& text, int min, int max, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

std::string At(const engine::ReplaySetting& s) {
    return "line " + std::to_string(s.line) + ": ";
}

}  // namespace

const char* BuildName() {
    return ROLLICK_BUILD;
}

std::string ReplayStart::Escape(const std::string& text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned so that one above 0x7f gives a table index from 8 to 15 and not a
    // negative one. '%' is escaped too, so "a b%" becomes "a%20b%25".
    for (unsigned char c : text) {
        if (c > ' ' && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

bool ReplayStart::Unescape(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Two digits must follow: "%41" has size 3 and passes with i at 0, while "%4" is refused
        // before anything past its end is read.
        if (i + 2 >= text.size()) return false;
        auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // A bad second digit, as in "%4G", stops the parse one character early and is caught here.
        if (ec != std::errc() || end != text.data() + i + 3) return false;
        out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

engine::InputRecorder::Settings ReplayStart::ToSettings() const {
    engine::InputRecorder::Settings s;
    s.emplace_back("build", build);
    s.emplace_back("fps", std::to_string(fps));
    if (!map.empty()) s.emplace_back("map", map);
    // Level 0 goes out as 1, because Read refuses a level below 1.
    s.emplace_back("level", std::to_string(level > 0 ? level : 1));
    if (oneLevel) s.emplace_back("one-level", "");
    for (const auto& [key, value] : store) s.emplace_back("store", Escape(key) + " " + Escape(value));
    return s;
}

bool ReplayStart::Read(const engine::ReplayFile& file, ReplayStart& out, std::string& error) {
    // Starts from defaults, so nothing of an earlier replay stays. A repeated level or map
    // replaces the one before, while store lines add up in order.
    out = ReplayStart();
    bool fps = false, level = false;
    for (const engine::ReplaySetting& s : file.settings) {
        if (s.name == "build") {
            out.build = s.value;
        } else if (s.name == "fps") {
            if (!Number(s.value, MIN_FPS, MAX_FPS, out.fps)) {
                error = At(s) + "fps needs a whole number of frames a second from " +
                        std::to_string(MIN_FPS) + " to " + std::to_string(MAX_FPS);
                return false;
            }
            fps = true;
        } else if (s.name == "level") {
            if (!Number(s.value, 1, 160, out.level)) {
                error = At(s) + "level needs a level number from 1 to 160";
                return false;
            }
            level = true;
        } else if (s.name == "map") {
            if (!game::LevelSession::HasTestMap(s.value)) {
                error = At(s) + "there is no map '" + s.value + "' (assets/Map/" + s.value + ".tmj)";
                return false;
            }
            out.map = s.value;
        } else if (s.name == "one-level") {
            if (!s.value.empty()) {
                error = At(s) + "one-level takes no value";
                return false;
            }
            out.oneLevel = true;
        } else if (s.name == "store") {
            const std::size_t space = s.value.find(' ');
            std::string key, value;
            // The value may be empty but the key may not, and a line without a space fails even if
            // its key is good.
            if (space == std::string::npos || !Unescape(s.value.substr(0, space), key) ||
                !Unescape(s.value.substr(space + 1), value) || key.empty()) {
                error = At(s) + "store needs a key and a value, with %XX for bytes that are not plain text";
                return false;
            }
            out.store.emplace_back(std::move(key), std::move(value));
        } else {
            error = At(s) + "unknown setting '" + s.name + "' (build, fps, level, map, one-level, store)";
            return false;
        }
    }
    if (!level && out.map.empty()) {
        error = "a replay says where it starts: a 'level N' or a 'map NAME' line before its first frame";
        return false;
    }
    if (!fps) out.fps = 60;
    return true;
}

}  // namespace rollick
