/*
 * Turns the program's arguments into Options and refuses values or combinations that cannot work.
 * ParseCommandLine checks each option's value as it reads it, then hands the whole set to Check
 * for the rules between options. Both return -1 when the program should go on and otherwise the
 * code to exit with, which Fail supplies along with a message. The sponsor break mode is the one
 * setting stored outside Options, in a static of SponsorBreakAds. ScreenshotPath later turns the
 * parsed picture options into file names.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/services/SponsorBreakAds.h"
#include "game/scenes/LevelSession.h"

namespace rollick {

namespace {

// The limits quoted in this text are written out by hand, so a change to the level range,
// MAX_FRAME or an option's accepted values has to be repeated here.
constexpr const char* USAGE =
    "Usage: rollick [options]\n"
    "\n"
    "Rollick, a side-scrolling physics platformer: steer the ball to the finish gate.\n"
    "\n"
    "Options:\n"
    "  --help             show this text and exit\n"
    "  --headless         run without a window or audio device (needs --frames, --bot or --replay)\n"
    "  --level N          start in level N (1-160) instead of on the splash and the main menu; a\n"
    "                     level that has no map yet is refused\n"
    "  --map NAME         play the test map assets/Map/NAME.tmj, outside the level catalogue (as\n"
    "                     level 1, or --level N); keeps no player data unless --data-dir is given\n"
    "  --bot              a machine plays the level; prints the outcome and exits (0 on a win,\n"
    "                     1 on a loss); keeps no player data\n"
    "  --frames N         run N frames (0 to 1000000000), then exit\n"
    "  --record FILE      record every input as a replay in FILE (frames then step at exactly\n"
    "                     60 Hz, or one physics step each for a headless --bot without pictures)\n"
    "  --replay FILE      play the replay in FILE instead of live input, checking the run against it;\n"
    "                     over a fresh temporary data folder unless --data-dir is given; exits 4 when\n"
    "                     the run goes its own way; a one-level replay exits as --bot does\n"
    "  --screenshot FILE  at the end of the run write the last frame to FILE as a PNG (1920x1080):\n"
    "                     after frame N, or as the level ended when a bot or a replay finishes it\n"
    "                     sooner; works in --headless mode too (drawn off-screen); frames then step at\n"
    "                     exactly 60 Hz\n"
    "  --screenshot-at FRAMES\n"
    "                     with --screenshot PREFIX: write frames FRAMES (e.g. 60,300,900) to\n"
    "                     PREFIX-<frame>.png\n"
    "  --soak SEED        with --frames N: play N frames of seeded random input (keys, pad, mouse and\n"
    "                     fingers) through the replay path, checking that every position stays a\n"
    "                     number, objects do not pile up and no frame hangs; exits 6 on a finding\n"
    "  --demo NAME        show a demo instead of the game (NAME: render, ui, ball, or level, which\n"
    "                     needs --headless --screenshot FILE: the ball on a test level with its controls)\n"
    "  --data-dir DIR     keep the player's data in DIR (default: $XDG_DATA_HOME/rollick,\n"
    "                     or ROLLICK_DATA_DIR when set)\n"
    "  --config-dir DIR   keep the player's preferences (controls, shake, window mode) in DIR/settings.json\n"
    "                     (default: $XDG_CONFIG_HOME/rollick, or ROLLICK_CONFIG_DIR when set)\n"
    "  --verbose          log informational messages too\n"
    "  --renderer NAME    draw the window with SDL's software or accelerated renderer (default: the\n"
    "                     accelerated one, unless it is a software rasteriser such as llvmpipe)\n"
    "  --ads MODE         how the sponsor break (rewarded videos) behaves: always, never, fail-loads:N,\n"
    "                     fail-show, paid-only or flaky:SEED (default: the setting, always)\n"
    "  --measure-feel     with --headless: measure the ball's feel on flat ground, print it, exit\n"
    "\n"
    "Keys: Escape quits, F11 toggles fullscreen.\n"
    "\n"
    "Exit codes: 0 done (or the bot won), 1 the bot lost, 2 a wrong option or the game could not\n"
    "run (no display, no assets, settings that do not load, a screenshot not written, a bad replay),\n"
    "3 the level has no map yet, 4 a replay went its own way, 5 a headless run whose player data\n"
    "could not be saved, 6 a soak's finding.\n";

// Counted after duplicates are removed, so naming a frame twice does not use up the allowance.
constexpr std::size_t MAX_SCREENSHOTS = 1000;

// Decimal digits only, and a value that fits: "99999999999999999999999" is refused, not read as the
// largest long.
bool ParseCount(std::string_view text, long& out) {
    if (text.empty()) return false;
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end of the text means something other than a number followed, so "12x"
    // is refused; ec reports a text that is no number or a value too large for a long.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return false;
    // Written only on success, so a refused text leaves the caller's value untouched.
    out = value;
    return true;
}

// Reads a list such as "300,60,300" into sorted, distinct frames, here 60 and 300. One bad item
// refuses the whole list, and out may then hold the items read before it.
bool ParseFrameList(std::string_view text, std::vector<long>& out) {
    out.clear();
    std::size_t at = 0;
    // The comparison includes the end of the text so that a trailing comma is noticed: for "60,"
    // the second round starts at 3, finds an empty item and refuses it. An empty text is refused
    // in the same way.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        std::string_view item =
            text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        long frame = 0;
        if (!ParseCount(item, frame) || frame < 1 || frame > MAX_FRAME) return false;
        out.push_back(frame);
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    // Sorting lets unique find all duplicates, which it sees only side by side, and lets Check
    // take back() as the highest frame.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return !out.empty() && out.size() <= MAX_SCREENSHOTS;
}

// Returns -1 if the options fit together, or the result of the first rule broken, so one message
// is printed even when several rules are. A negative soak or frames means the option was not
// given, as 0 is a valid value for both.
int Check(const Options& o) {
    // A frame count of 0 or less covers both a missing --frames and --frames 0, since a soak needs
    // frames to play.
    if (o.soak >= 0 && (o.frames <= 0 || !o.replay.empty() || !o.record.empty() || o.bot || !o.demo.empty() ||
                        o.measureFeel))
        return Fail("--soak needs --frames N and plays the game on its own input: no --replay, --record, --bot or demo");
    if (!o.screenshotAt.empty() && o.screenshot.empty())
        return Fail("--screenshot-at needs --screenshot PREFIX for the file names");
    // A bot's or a replay's run ends by itself, so its last frame is known without --frames.
    if (!o.screenshot.empty() && o.screenshotAt.empty() && o.frames < 0 && !o.bot && o.replay.empty())
        return Fail("--screenshot needs --frames N (or --screenshot-at FRAMES, --bot or --replay FILE)");
    // A picture after no frame would show a frame that was never drawn.
    if (!o.screenshot.empty() && o.frames == 0) return Fail("--screenshot needs at least one frame; --frames 0 draws none");
    // The list is sorted, so comparing its last entry covers them all: frames 60 and 900 with
    // --frames 300 are refused because of 900. Without --frames there is no limit to compare with
    // here.
    if (!o.screenshotAt.empty() && o.frames >= 0 && o.screenshotAt.back() > o.frames)
        return Fail("--screenshot-at names frame " + std::to_string(o.screenshotAt.back()) +
                    ", past --frames " + std::to_string(o.frames));
    if (o.measureFeel && !o.headless) return Fail("--measure-feel needs --headless");
    // Without a window nobody can close the game, so something else must end the run: a frame
    // count, the measurement, a bot or a replay.
    if (o.headless && o.frames < 0 && !o.measureFeel && !o.bot && o.replay.empty())
        return Fail("--headless needs --frames N (or --bot, or --replay FILE)");
    if (o.bot && !o.demo.empty()) return Fail("--bot plays the game, not a demo");
    if (!o.map.empty() && !o.demo.empty()) return Fail("--map plays the game, not a demo");
    if (!o.record.empty() && !o.replay.empty()) return Fail("--record and --replay cannot go together");
    const bool replaying = !o.replay.empty();
    // Recording and replaying share this rule; the message names whichever was given. Both cannot
    // be set at this point, as the rule above has already refused that.
    if ((!o.record.empty() || replaying) && (!o.demo.empty() || o.measureFeel))
        return Fail(std::string(replaying ? "--replay" : "--record") + " works with the game, not a demo");
    if (replaying && o.bot) return Fail("--replay plays its own inputs; it cannot be joined by --bot");
    if (replaying && (o.level > 0 || !o.map.empty()))
        return Fail("--replay starts where its recording did; --level and --map do not go with it");
    return -1;
}

}  // namespace

// Returning the exit code lets callers print the message and leave in one statement. The 2 is the
// code the usage text gives for a wrong option.
int Fail(const std::string& message) {
    std::fprintf(stderr, "rollick: %s\n", message.c_str());
    return 2;
}

// Without a frame list the name is used exactly as given and frame is ignored. With one,
// "shot.png" and "shot" both give "shot-60.png" for frame 60.
std::string ScreenshotPath(const Options& options, long frame) {
    if (options.screenshotAt.empty()) return options.screenshot;
    std::string prefix = options.screenshot;
    // The length must exceed 4 so that a prefix of just ".png" is not cut down to nothing. Only
    // the lower-case ending is recognised.
    if (prefix.size() > 4 && prefix.compare(prefix.size() - 4, 4, ".png") == 0)
        prefix.resize(prefix.size() - 4);
    return prefix + "-" + std::to_string(frame) + ".png";
}

// Returns 0 after --help, 2 for a wrong option and -1 to go on. Options may be partly filled when
// the result is not -1. An option given twice keeps its last value.
int ParseCommandLine(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option. It gives null
        // at the end of the line and takes the next word whatever it looks like: "--map --bot"
        // asks for a map called "--bot".
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        // Leaves at once, so nothing after --help is checked; a wrong option before it is still
        // reported first.
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--measure-feel") {
            options.measureFeel = true;
        } else if (arg == "--bot") {
            options.bot = true;
        } else if (arg == "--level") {
            const char* v = value();
            // Parsed as a long because ParseCount writes one; the range check makes the narrowing
            // to int below lossless.
            long level = 0;
            if (!v || !ParseCount(v, level) || level < 1 || level > 160)
                return Fail("--level needs a level number from 1 to 160");
            options.level = static_cast<int>(level);
        } else if (arg == "--renderer") {
            // A missing value becomes an empty name, which matches neither renderer and so ends in
            // the same refusal as a wrong one.
            const std::string_view name = i + 1 < argc ? argv[++i] : "";
            if (name == "software")
                options.renderer = engine::RendererChoice::Software;
            else if (name == "accelerated")
                options.renderer = engine::RendererChoice::Accelerated;
            else
                return Fail("--renderer needs software or accelerated");
        } else if (arg == "--ads") {
            const char* v = value();
            // ParseMode serves only as a check here; what gets stored is the text itself.
            if (!v || !game::SponsorBreakAds::ParseMode(v))
                return Fail("--ads needs a mode: always, never, fail-loads:N, fail-show, paid-only or flaky:SEED");
            game::SponsorBreakAds::modeOverride = v;
        } else if (arg == "--map") {
            const char* v = value();
            if (!v || !*v) return Fail("--map needs a map name (a file assets/Map/NAME.tmj)");
            // Looked up while parsing, so a mistyped map name ends the program here with the path
            // it should have had.
            if (!game::LevelSession::HasTestMap(v))
                return Fail("--map: there is no map '" + std::string(v) + "' (assets/Map/" + v + ".tmj)");
            options.map = v;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--frames") {
            const char* v = value();
            // The number goes straight into options.frames before the upper limit is tested, which
            // does no harm because a refusal returns at once.
            if (!v || !ParseCount(v, options.frames) || options.frames > MAX_FRAME)
                return Fail("--frames needs a whole number of frames from 0 to " + std::to_string(MAX_FRAME));
        } else if (arg == "--data-dir") {
            const char* v = value();
            if (!v || !*v) return Fail("--data-dir needs a folder");
            options.dataDir = v;
        } else if (arg == "--config-dir") {
            const char* v = value();
            if (!v || !*v) return Fail("--config-dir needs a folder");
            options.configDir = v;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return Fail("--screenshot needs a file name");
            options.screenshot = v;
        } else if (arg == "--screenshot-at") {
            const char* v = value();
            if (!v || !ParseFrameList(v, options.screenshotAt))
                return Fail("--screenshot-at needs frame numbers from 1 to " + std::to_string(MAX_FRAME) +
                            ", separated by commas (at most " + std::to_string(MAX_SCREENSHOTS) + ")");
        } else if (arg == "--record" || arg == "--replay") {
            const char* v = value();
            if (!v || !*v) return Fail(std::string(arg) + " needs a file name");
            (arg == "--record" ? options.record : options.replay) = v;
        } else if (arg == "--soak") {
            const char* v = value();
            // The seed has to fit in 32 bits, and 0 is a seed like any other.
            if (!v || !ParseCount(v, options.soak) || options.soak > 0xffffffffL)
                return Fail("--soak needs a seed from 0 to 4294967295");
        } else if (arg == "--demo") {
            const char* v = value();
            // A null pointer cannot become a string_view, so a missing value is turned into an
            // empty name, which the test below refuses. That is why v is known to be set when it
            // is stored.
            const std::string_view name = v ? v : "";
            if (name != "render" && name != "ui" && name != "ball" && name != "level")
                return Fail("--demo needs a demo name (render, ui, ball or level)");
            options.demo = v;
        } else {
            return Fail("unknown option '" + std::string(arg) + "' (see --help)");
        }
    }
    // The rules between options wait until everything has been read, so their order on the command
    // line does not matter: --screenshot-at may come before --screenshot.
    return Check(options);
}

}  // namespace rollick
