/*
 * Turns the arguments into one of three results: options to run with, a text to print with exit
 * code 0, or an error line with exit code 2. Parse walks the arguments once from left to right and
 * leaves at the first --version, --help or mistake, so what follows is not looked at. The helpers
 * read numbers with std::from_chars, which ignores the locale and takes neither leading spaces nor
 * a plus sign. Only a walk that reaches the end fills `options`, which is how RunApplication tells
 * a run from an answer.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>
#include <string_view>

namespace engine {

namespace {

// Differs from the 1 that a failed run returns, so a calling script can tell a mistyped option
// from a failure.
constexpr int UsageError = 2;

CommandLine Mistake(std::string message) {
    CommandLine result;
    result.exitCode = UsageError;
    result.error = "tintwell: " + std::move(message) + " (see --help)";
    return result;
}

// Takes exactly two numbers from 1 to 16384 around the first 'x': "1280x800" splits at index 4
// into 1280 and 800. "1280x800x2" fails because the second number stops before the end of its
// part. The width may already be written when the height fails, so the caller must drop both on
// false.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    auto number = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc{} && end == part.data() + part.size() && out > 0 && out <= 16384;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

// Four margins, "L,T,R,B", in pixels.
bool ParseInsets(std::string_view text, Insets& insets) {
    float* sides[] = {&insets.left, &insets.top, &insets.right, &insets.bottom};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < 4; ++i) {
        // Each margin but the first needs its comma, which is stepped over here: "0,24,0,0" gives
        // a top margin of 24 and zeros elsewhere, and "0,24,0" fails on the fourth turn because
        // the text is used up.
        if (i > 0 && (at == end || *at++ != ','))
            return false;
        int value = 0;
        auto [next, ec] = std::from_chars(at, end, value);
        if (ec != std::errc{} || value < 0 || value > 16384)
            return false;
        *sides[i] = static_cast<float>(value);
        at = next;
    }
    // A fifth number or a trailing comma is left over here and refused.
    return at == end;
}

bool ParseSeed(std::string_view text, std::optional<unsigned>& seed) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For an unsigned target from_chars takes no minus sign, and a number too large for it gives
    // an error instead of wrapping, so "-1" and "4294967296" are both refused. `seed` is written
    // only on success.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        return false;
    seed = value;
    return true;
}

} // namespace

// Written by hand beside Parse: a new option, a changed default size or a new limit has to be
// entered here as well.
std::string CommandLine::Usage() {
    return "usage: tintwell [options]\n"
           "  --version          print the version and exit\n"
           "  --help             print this help and exit\n"
           "  --headless         run without a window: software rendering, fixed 1/60 s frames, no sound\n"
           "  --draw-frames      headless: draw every frame, as a window does (for frame-time figures)\n"
           "  --dev              a development run: no analytics event leaves the machine\n"
           "  --size WxH         the window's or the headless frame's size in pixels (default 1280x800)\n"
           "  --fullscreen       fill the screen\n"
           "  --kiosk            full screen, and closing the window (Alt+F4) asks the parental gate:\n"
           "                     only a grown-up quits, with Quit in the grown-ups' corner\n"
           "  --safe-area L,T,R,B  the screen's unsafe margins in pixels, left, top, right and bottom\n"
           "  --left-handed      mirror the painting screen for a left hand (stored as a preference)\n"
           "  --data-dir DIR     the folder for saved drawings and preferences\n"
           "  --script FILE      run an automation script (see docs/automation.md), then quit\n"
           "  --import FILE      make a colouring page of a PNG or JPEG line drawing, kept in \"My pages\"\n"
           "                     (repeatable); dropping a picture on the window does the same\n"
           "  --seed N           make every random draw of the run reproducible (N: 0 to 4294967295)\n"
           "\n"
           "files:\n"
           "  data folder        --data-dir, else $XDG_DATA_HOME/tintwell (~/.local/share/tintwell):\n"
           "                     the paintings, preferences.json, crash-reports.jsonl, imported/ (the\n"
           "                     pages made of your own pictures) and tintwell.lock, which keeps a\n"
           "                     second Tintwell off the same folder\n"
           "  settings           settings.json in the data folder; without --data-dir also\n"
           "                     $XDG_CONFIG_HOME/tintwell/settings.json (~/.config/tintwell)\n"
           "  assets             ../share/tintwell beside the program's folder\n";
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves the loop on past the value it returns, so it must be called just once per option.
        // The next argument is taken whatever it begins with; null means there is none.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--version") {
            CommandLine result;
            result.output = std::string("tintwell ") + TINTWELL_VERSION + "\n";
            return result;
        }
        if (arg == "--help") {
            CommandLine result;
            result.output = Usage();
            return result;
        }
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--draw-frames") {
            options.drawFrames = true;
        } else if (arg == "--dev") {
            options.developmentRun = true;
        } else if (arg == "--size") {
            const char* size = value();
            if (!size)
                return Mistake("--size needs a value such as 1280x800");
            if (!ParseSize(size, options.width, options.height))
                return Mistake("--size takes WIDTHxHEIGHT in pixels, not '" + std::string(size) + "'");
        } else if (arg == "--safe-area") {
            const char* margins = value();
            Insets insets;
            if (!margins || !ParseInsets(margins, insets))
                return Mistake("--safe-area takes four margins in pixels, LEFT,TOP,RIGHT,BOTTOM");
            options.safeAreaInsets = insets;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--kiosk") {
            options.fullscreen = true;
            options.kiosk = true;
        } else if (arg == "--left-handed") {
            options.leftHanded = true;
        } else if (arg == "--data-dir") {
            const char* dir = value();
            if (!dir || !*dir)
                return Mistake("--data-dir needs a folder");
            options.dataDir = dir;
        } else if (arg == "--script") {
            const char* file = value();
            if (!file || !*file)
                return Mistake("--script needs a file");
            options.scriptPath = file;
        } else if (arg == "--import") {
            const char* file = value();
            if (!file || !*file)
                return Mistake("--import needs a picture file");
            // Repeats add up here, where a repeated --size or --data-dir keeps the last value.
            options.importFiles.emplace_back(file);
        } else if (arg == "--seed") {
            const char* seed = value();
            if (!seed || !ParseSeed(seed, options.seed))
                return Mistake("--seed takes a whole number from 0 to 4294967295");
        } else {
            return Mistake("unknown option '" + std::string(arg) + "'");
        }
    }
    // Nothing above sets this, so sound follows --headless alone, wherever it stood in the line.
    options.silentAudio = options.headless;
    CommandLine result;
    result.options = options;
    return result;
}

} // namespace engine
