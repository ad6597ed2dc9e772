#include "app/Options.h"

#include <charconv>

namespace Harrowdale::App {

namespace {
template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

const char* Usage() {
    return "usage: harrowdale [--headless] [--frames N] [--seed S] [--data-dir DIR] [--asset-dir DIR] "
           "[--channel NAME] [--screenshot FILE] [--autoplay [--races N]] [--dev] [--help]";
}

const char* Help() {
    return "usage: harrowdale [options]\n"
           "Starts the game in a 720x1280 window: the splash, then the home screen.\n"
           "\n"
           "  --headless         no window, GPU or sound device; a fixed 1/60 s frame clock\n"
           "  --frames N         stop after N frames (headless runs without it go on until quit)\n"
           "  --seed S           seed of the one random generator (default 0)\n"
           "  --data-dir DIR     keep the save archive and preferences in DIR\n"
           "  --asset-dir DIR    read the content (its catalog.json) from DIR\n"
           "  --channel NAME     the build channel by name or number (the SDK backend it binds)\n"
           "  --screenshot FILE  render N frames (--frames) in a hidden window and write the last as PNG\n"
           "  --autoplay         a bot plays: it rides and goes from race to race\n"
           "  --races N          with --headless --autoplay: N races, one JSON line each\n"
           "  --dev              developer switch: the home screen shows its debug button\n"
           "  --help             print this help and exit\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            int64_t n = 0;
            if (!ParseNumber(*v, n) || n < 0) {
                error = "--frames takes a whole number of frames, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.seed)) {
                error = "--seed takes a non-negative whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--channel") {
            const std::string* v = value("--channel");
            if (!v) return std::nullopt;
            o.channel = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            o.screenshot = *v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--races") {
            const std::string* v = value("--races");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.races) || o.races < 1) {
                error = "--races takes a whole number of races, at least 1, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--asset-dir") {
            const std::string* v = value("--asset-dir");
            if (!v) return std::nullopt;
            o.assetDir = *v;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot renders in a window; leave out --headless";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && !o.frames) o.frames = 1;
    return o;
}

}  // namespace Harrowdale::App
