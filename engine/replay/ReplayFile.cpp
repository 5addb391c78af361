/*
 * Reads and writes the text form of a replay: a header line, settings, frame lines with inputs or
 * checks, and an optional end line. ReplayFile::Parse() cuts the text into rows and feeds them to
 * a Parser, which fills the file and remembers the last accepted frame and step, because neither
 * may go back. Mistakes are gathered with their line numbers rather than stopping at the first,
 * and one mistake makes Parse() return nothing. The line writers form the other direction, shared
 * by the recorder and ToText(), so a change to the grammar has to be made on both sides.
 */
#include "engine/replay/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

using Kind = InputEvent::Kind;

// Splits at spaces and tabs; runs of them count as one gap, so no word is empty. The words are
// views into `line` and must not outlive its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts the text only if the number uses up all of it and lies within the limits: "12x", "+5"
// and an empty word are refused. `out` is left alone on failure.
bool WholeNumber(std::string_view text, long long min, long long max, long long& out) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

std::string Quote(std::string_view text) {
    // Shown as written, but never more of it than a message can use.
    constexpr std::size_t SHOWN = 40;
    return "'" + std::string(text.substr(0, SHOWN)) + (text.size() > SHOWN ? "...'" : "'");
}

// Walks the enumeration by number, so it relies on the controls running from 0 without gaps up to
// Count.
std::string ControlList() {
    std::string list;
    for (int i = 0; i < static_cast<int>(Control::Count); ++i)
        list += (i ? ", " : "") + std::string(ControlName(static_cast<Control>(i)));
    return list;
}

// Without a precision std::to_chars gives the shortest text that reads back as exactly the same
// float, whatever the locale, so positions survive a round trip unchanged.
std::string FormatFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// These words must match the pointer actions that Parser::Frame() knows.
std::string_view PointerWord(Kind kind) {
    switch (kind) {
        case Kind::PointerDown:
            return "down";
        case Kind::PointerMove:
            return "move";
        case Kind::PointerUp:
            return "up";
        case Kind::PointerCancel:
            return "cancel";
        default:
            return "";
    }
}

// Reads one line at a time into the file, remembering where the order stands.
class Parser {
  public:
    Parser(ReplayFile& file, std::vector<ReplayError>& errors) : file_(file), errors_(errors) {}

    void First(int line, std::string_view text) {
        auto words = Words(text);
        long long version = 0;
        // Versions well above the current one are still read as numbers here, so that a replay
        // from a newer game gets the message below instead of "not a replay".
        if (words.size() != 2 || words[0] != ReplayFile::MAGIC ||
            !WholeNumber(words[1], 1, 1'000'000, version)) {
            Error(line, "not a replay: a replay starts with '" + std::string(ReplayFile::MAGIC) + " " +
                            std::to_string(ReplayFile::VERSION) + "'");
            return;
        }
        if (version > ReplayFile::VERSION)
            Error(line, "replay format " + std::to_string(version) + " is newer than this game reads (" +
                            std::to_string(ReplayFile::VERSION) + ")");
    }

    void Line(int line, std::string_view text) {
        // Checked before the line is split, so an overlong line costs no word list.
        if (text.size() > ReplayFile::MAX_LINE) {
            Error(line, "the line is longer than " + std::to_string(ReplayFile::MAX_LINE) + " characters");
            return;
        }
        auto words = Words(text);
        // The empty test has to come first, as words[0] does not exist on a blank line. Blank
        // lines and '#' comments are allowed anywhere after the header, even after the end.
        if (words.empty() || words[0].front() == '#') return;
        if (endLine_) {
            Error(line, "nothing may follow the end of the replay (line " + std::to_string(endLine_) + ")");
            return;
        }
        if (words[0] == "frame") {
            Frame(line, words);
        } else if (words[0] == "end") {
            End(line, words);
        } else {
            // Whatever does not start with "frame" or "end" is taken for a setting, and Setting()
            // decides whether it may stand here.
            Setting(line, text, words);
        }
    }

  private:
    void Setting(int line, std::string_view text, const std::vector<std::string_view>& words) {
        // Frames count from 1, so a last frame of 0 means that no frame line has been accepted
        // yet.
        if (lastFrame_ > 0) {
            Error(line, "settings come before the first frame; " + Quote(words[0]) + " comes after it");
            return;
        }
        if (!ReplayFile::IsName(words[0])) {
            Error(line, Quote(words[0]) +
                            " is neither a frame nor a setting name (lower-case letters, digits, '-')");
            return;
        }
        // The value is cut from the raw line, not joined from the words, so its inner spacing
        // survives: "title  a  b" gives "a  b". The first match is the word itself, since nothing
        // but blanks stands before it.
        std::size_t at = text.find(words[0]) + words[0].size();
        std::string_view value = text.substr(at);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.remove_suffix(1);
        // A repeated name is kept as well; Find() then answers with the first one.
        file_.settings.push_back({std::string(words[0]), std::string(value), line});
    }

    // `what` names the number in the message. On success the value is in `frame`, from 1 up to
    // MAX_FRAME.
    bool FrameNumber(int line, std::string_view what, std::string_view text, long long& frame) {
        if (WholeNumber(text, 1, ReplayFile::MAX_FRAME, frame)) return true;
        Error(line, std::string(what) + " " + Quote(text) + " is not a whole number from 1 to " +
                        std::to_string(ReplayFile::MAX_FRAME));
        return false;
    }

    bool InOrder(int line, long long frame) {
        // The same frame may come again, since several inputs can belong to one frame.
        if (frame >= lastFrame_) return true;
        Error(line, "frame " + std::to_string(frame) + " comes before frame " + std::to_string(lastFrame_) +
                        " of line " + std::to_string(lastFrameLine_) + "; frames never go back");
        return false;
    }

    void End(int line, const std::vector<std::string_view>& words) {
        long long frame = 0;
        if (words.size() < 2) {
            Error(line, "'end' needs the number of the last frame");
            return;
        }
        if (!FrameNumber(line, "end frame", words[1], frame)) return;
        if (words.size() > 2) {
            Error(line, "unexpected " + Quote(words[2]) + " after the end frame");
            return;
        }
        // The end may share the last frame with an input or check but not come before it.
        if (frame < lastFrame_) {
            Error(line, "the replay ends at frame " + std::to_string(frame) + ", before frame " +
                            std::to_string(lastFrame_) + " of line " + std::to_string(lastFrameLine_));
            return;
        }
        file_.end = frame;
        // Set only once the line is accepted; from then on Line() refuses further content and can
        // point back to this line.
        endLine_ = line;
    }

    // Reads "frame N", an optional "step S" and an action, then leaves the rest of the words to
    // the action's own method. `i` is the index of the next unread word throughout.
    void Frame(int line, const std::vector<std::string_view>& words) {
        long long frame = 0;
        if (words.size() < 2) {
            Error(line, "'frame' needs a frame number");
            return;
        }
        if (!FrameNumber(line, "frame", words[1], frame) || !InOrder(line, frame)) return;
        std::size_t i = 2;
        std::optional<long long> step;
        if (i < words.size() && words[i] == "step") {
            long long s = 0;
            // The first half of the condition guards the second: with "step" as the last word
            // there is no number to look at. Step 0 is allowed, unlike frame 0.
            if (i + 1 >= words.size() || !WholeNumber(words[i + 1], 0, ReplayFile::MAX_FRAME * 1000, s)) {
                Error(line, "step " + (i + 1 < words.size() ? Quote(words[i + 1]) + " " : std::string()) +
                                "is not a whole number of physics steps");
                return;
            }
            if (s < lastStep_) {
                Error(line, "step " + std::to_string(s) + " comes before step " + std::to_string(lastStep_) +
                                "; steps never go back");
                return;
            }
            step = s;
            i += 2;
        }
        if (i >= words.size()) {
            Error(line, "frame " + std::to_string(frame) +
                            " needs an input: press, release, key, tap, down, move, up, cancel or check");
            return;
        }
        const std::string_view action = words[i++];
        const std::size_t inputsBefore = file_.inputs.size();
        bool ok = false;
        if (action == "press" || action == "release") {
            ok = ControlInput(line, frame, step, action, words, i);
        } else if (action == "tap" || action == "down" || action == "move" || action == "up" ||
                   action == "cancel") {
            ok = PointerInput(line, frame, step, action, words, i);
        } else if (action == "key") {
            ok = KeyInput(line, frame, step, words, i);
        } else if (action == "check") {
            ok = Check(line, frame, words, i);
        } else {
            Error(line, "unknown input " + Quote(action) +
                            " (press, release, key, tap, down, move, up, cancel or check)");
        }
        if (!ok) {
            // Drops whatever the failed action added. The order marks below stay as they were too,
            // so the next line is compared with the last accepted one.
            file_.inputs.resize(inputsBefore);
            return;
        }
        lastFrame_ = frame;
        lastFrameLine_ = line;
        // A line without a step leaves the mark alone, so a later step is still compared with the
        // last one given.
        if (step) lastStep_ = *step;
    }

    bool ControlInput(int line, long long frame, std::optional<long long> step, std::string_view action,
                      const std::vector<std::string_view>& words, std::size_t i) {
        if (i >= words.size()) {
            Error(line, Quote(action) + " needs a control (" + ControlList() + ")");
            return false;
        }
        auto control = ControlFromName(words[i]);
        if (!control) {
            Error(line, "unknown control " + Quote(words[i]) + " (" + ControlList() + ")");
            return false;
        }
        // Keys unless the line says a pad pressed it: only what the game shows tells them apart.
        ControlDevice device = ControlDevice::Keys;
        // Stepping over "pad" here lets the check for leftover words start right behind it, with
        // or without a pad.
        if (i + 1 < words.size() && words[i + 1] == "pad") {
            device = ControlDevice::Pad;
            ++i;
        }
        if (!Nothing(line, words, i + 1)) return false;
        InputEvent e = action == "press" ? InputEvent::Pressed(*control, device)
                                         : InputEvent::Released(*control, device);
        file_.inputs.push_back({frame, step, e, line});
        return true;
    }

    // "key down NAME" / "key up NAME": one keyboard key, read through the mapping in force.
    bool KeyInput(int line, long long frame, std::optional<long long> step,
                  const std::vector<std::string_view>& words, std::size_t i) {
        // Both words must be present before either is read, so a lone "key down" gets this message
        // too.
        if (i + 1 >= words.size() || (words[i] != "down" && words[i] != "up")) {
            Error(line, "'key' needs down or up and a key name (key down Space)");
            return false;
        }
        auto key = KeyFromName(words[i + 1]);
        if (!key) {
            Error(line, "unknown key " + Quote(words[i + 1]));
            return false;
        }
        if (!Nothing(line, words, i + 2)) return false;
        file_.inputs.push_back({frame, step, InputEvent::KeyChange(*key, words[i] == "down"), line});
        return true;
    }

    bool Coordinate(int line, std::string_view axis, std::string_view text, float& out) {
        float value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // std::from_chars also reads "inf" and "nan", and a comparison with nan is false, so the
        // limit alone would let nan through.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
            std::fabs(value) > ReplayFile::MAX_COORDINATE) {
            Error(line, std::string(axis) + " " + Quote(text) + " is not a screen coordinate");
            return false;
        }
        out = value;
        return true;
    }

    // Takes "x y" and then an optional "finger N"; a cancel has no position, so its finger comes
    // straight after the action. Without a finger the event belongs to the mouse.
    bool PointerInput(int line, long long frame, std::optional<long long> step, std::string_view action,
                      const std::vector<std::string_view>& words, std::size_t i) {
        Vector2 at;
        if (action != "cancel") {
            if (i + 1 >= words.size()) {
                Error(line, Quote(action) + " needs a position on the screen: x y");
                return false;
            }
            if (!Coordinate(line, "x", words[i], at.x) || !Coordinate(line, "y", words[i + 1], at.y))
                return false;
            i += 2;
        }
        int pointer = InputEvent::MOUSE;
        if (i < words.size() && words[i] == "finger") {
            long long finger = 0;
            if (i + 1 >= words.size() || !WholeNumber(words[i + 1], 0, ReplayFile::MAX_FINGER, finger)) {
                Error(line, "finger " + (i + 1 < words.size() ? Quote(words[i + 1]) + " " : std::string()) +
                                "is not a number from 0 to " + std::to_string(ReplayFile::MAX_FINGER));
                return false;
            }
            pointer = static_cast<int>(finger);
            i += 2;
        }
        // Leftover words are refused before anything is added, so a bad tap does not leave half of
        // itself behind.
        if (!Nothing(line, words, i)) return false;
        auto add = [&](Kind kind) {
            file_.inputs.push_back({frame, step, InputEvent::Pointer(kind, pointer, at), line});
        };
        // A tap is shorthand for a down and an up with the same frame, step, place and line. It is
        // stored as those two inputs, and ToText() writes them as two lines.
        if (action == "tap") {
            add(Kind::PointerDown);
            add(Kind::PointerUp);
        } else {
            add(action == "down"   ? Kind::PointerDown
                : action == "move" ? Kind::PointerMove
                : action == "up"   ? Kind::PointerUp
                                   : Kind::PointerCancel);
        }
        return true;
    }

    bool Check(int line, long long frame, const std::vector<std::string_view>& words, std::size_t i) {
        // Looking at the last check is enough: frames never go back, so two checks of one frame
        // would be neighbours.
        if (!file_.checks.empty() && file_.checks.back().frame == frame) {
            Error(line, "frame " + std::to_string(frame) + " is checked already (line " +
                            std::to_string(file_.checks.back().line) + ")");
            return false;
        }
        ReplayCheck check{frame, {}, line};
        if (i >= words.size()) {
            Error(line, "a check needs at least one sum: name=hex");
            return false;
        }
        for (; i < words.size(); ++i) {
            std::string_view w = words[i];
            std::size_t eq = w.find('=');
            std::uint32_t sum = 0;
            // Everything before the first '=' is the name and follows the same rule as a setting
            // name.
            bool ok = eq != std::string_view::npos && ReplayFile::IsName(w.substr(0, eq));
            if (ok) {
                std::string_view hex = w.substr(eq + 1);
                auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), sum, 16);
                // Eight hex digits are exactly 32 bits. No prefix is allowed: in "0x1f" the number
                // would end at the 'x', so the sum is refused.
                ok = !hex.empty() && hex.size() <= 8 && ec == std::errc() && end == hex.data() + hex.size();
            }
            if (!ok) {
                Error(line, "a sum is name=hex (up to 8 hex digits), not " + Quote(w));
                return false;
            }
            check.sums.emplace_back(std::string(w.substr(0, eq)), sum);
        }
        // Added only when each sum has been read, because the roll-back in Frame() covers inputs
        // but not checks.
        file_.checks.push_back(std::move(check));
        return true;
    }

    // Succeeds when no word is left from index `i` on; otherwise the first leftover is reported.
    bool Nothing(int line, const std::vector<std::string_view>& words, std::size_t i) {
        if (i >= words.size()) return true;
        Error(line, "unexpected " + Quote(words[i]) + " at the end of the line");
        return false;
    }

    // Only notes the mistake. The caller has to return by itself, and the lines after this one are
    // still read.
    void Error(int line, std::string message) { errors_.push_back({line, std::move(message)}); }

    ReplayFile& file_;
    std::vector<ReplayError>& errors_;
    // The marks of the last accepted frame line: 0 means none yet, which works because frames and
    // lines both count from 1.
    long long lastFrame_ = 0;
    int lastFrameLine_ = 0;
    long long lastStep_ = 0;
    // The line of the accepted end, or 0 while the replay is still open.
    int endLine_ = 0;
};

}  // namespace

std::string ReplayError::ToString() const {
    return "line " + std::to_string(line) + ": " + message;
}

// One to 32 characters, starting with a lower-case letter: "game-2" is a name, "2-game" and "Game"
// are not. Neither blanks nor '=' can occur, so a name stays one word and a sum splits cleanly.
bool ReplayFile::IsName(std::string_view name) {
    if (name.empty() || name.size() > 32 || !(name.front() >= 'a' && name.front() <= 'z')) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// Returns null for an unknown name. The pointer leads into `settings` and goes stale when that
// list changes.
const ReplaySetting* ReplayFile::Find(std::string_view name) const {
    for (const auto& s : settings)
        if (s.name == name) return &s;
    return nullptr;
}

// Relies on inputs and checks standing in frame order, as the parser leaves them, so the last of
// each has the highest frame. An empty replay gives 0.
long long ReplayFile::LastFrame() const {
    long long last = end.value_or(0);
    if (!inputs.empty()) last = std::max(last, inputs.back().frame);
    if (!checks.empty()) last = std::max(last, checks.back().frame);
    return last;
}

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::vector<ReplayError>& errors) {
    ReplayFile file;
    // The caller's list may already hold errors from elsewhere; only those added after this point
    // make the parse fail.
    const std::size_t before = errors.size();
    Parser parser(file, errors);
    int line = 0;
    std::size_t at = 0;
    bool first = true;
    // The "<=" gives an empty text one empty row, which then fails as a missing header. A text
    // that ends in a line break gets a last empty row, which is skipped as blank.
    while (at <= text.size()) {
        std::size_t next = text.find('\n', at);
        std::string_view row =
            text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
        // Takes off the carriage return of Windows line ends, which Words() would leave stuck to
        // the last word.
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        ++line;
        if (first) {
            parser.First(line, row);
            first = false;
            // Without a good header the rest is probably no replay at all, and reading on would
            // report nearly every line of it.
            if (errors.size() > before) return std::nullopt;
        } else {
            parser.Line(line, row);
        }
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    // It is all or nothing: a partly read file is never returned. A missing end line is no error
    // and leaves `end` unset.
    if (errors.size() > before) return std::nullopt;
    return file;
}

std::string ReplayFile::HeaderLine() {
    return std::string(MAGIC) + " " + std::to_string(VERSION) + "\n";
}

std::string ReplayFile::SettingLine(std::string_view name, std::string_view value) {
    // An empty value leaves no trailing space; Setting() reads such a line back as an empty value.
    return std::string(name) + (value.empty() ? "" : " ") + std::string(value) + "\n";
}

// Writes one event as the parser reads it, for example "frame 12 step 20 down 100 50 finger 1".
// What the parser assumes by itself, the keys as device and the mouse as pointer, is left out.
std::string ReplayFile::InputLine(long long frame, std::optional<long long> step, const InputEvent& event) {
    std::string line = "frame " + std::to_string(frame);
    if (step) line += " step " + std::to_string(*step);
    if (event.IsKey()) {
        line += event.kind == Kind::KeyDown ? " key down " : " key up ";
        line += KeyName(event.key);
    } else if (event.IsControl()) {
        line += event.kind == Kind::Press ? " press " : " release ";
        line += ControlName(event.control);
        if (event.device == ControlDevice::Pad) line += " pad";
    } else {
        line += " ";
        line += PointerWord(event.kind);
        // A cancel is written without a position, because the parser would take the coordinates
        // for leftover words.
        if (event.kind != Kind::PointerCancel)
            line += " " + FormatFloat(event.position.x) + " " + FormatFloat(event.position.y);
        if (event.pointer != InputEvent::MOUSE) line += " finger " + std::to_string(event.pointer);
    }
    return line + "\n";
}

std::string ReplayFile::CheckLine(long long frame,
                                  const std::vector<std::pair<std::string, std::uint32_t>>& sums) {
    std::string line = "frame " + std::to_string(frame) + " check";
    for (const auto& [name, sum] : sums) {
        // Eight digits and the closing zero. Short sums are padded, so 255 becomes 000000ff.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", sum);
        line += " " + name + "=" + hex;
    }
    return line + "\n";
}

std::string ReplayFile::EndLine(long long frame) {
    return "end " + std::to_string(frame) + "\n";
}

// Merges inputs and checks, both in frame order, into one text. Checks go after the inputs of
// their own frame: inputs at 3, 5, 5 and checks at 3, 5 come out as input 3, check 3, both inputs
// of 5, then check 5.
std::string ReplayFile::ToText() const {
    std::string text = HeaderLine();
    for (const auto& s : settings) text += SettingLine(s.name, s.value);
    std::size_t c = 0;
    for (const auto& input : inputs) {
        for (; c < checks.size() && checks[c].frame < input.frame; ++c)
            text += CheckLine(checks[c].frame, checks[c].sums);
        text += InputLine(input.frame, input.step, input.event);
    }
    // Writes the checks at or after the last input's frame, or the whole list when there are no
    // inputs. The end line has to come last, since the parser accepts no content behind it.
    for (; c < checks.size(); ++c) text += CheckLine(checks[c].frame, checks[c].sums);
    if (end) text += EndLine(*end);
    return text;
}

}  // namespace engine
