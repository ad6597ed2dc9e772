/*
 * Turns the argument list into an Options value in one pass from left to right, where a repeated
 * option overwrites the earlier one. The first bad argument ends the parse with a reason in error.
 * Rules that involve two options are checked after the loop, so the order on the command line does
 * not matter.
 */
#include "app/Options.h"

#include <charconv>

namespace Harrowdale::App {

namespace {
// The whole text must be the number: "12x", "", " 5" and "+5" all fail, and so does a value too
// large for T. For an unsigned T a minus sign fails too, which is what keeps --seed non-negative.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

const char* Usage() {
    return "usage: harrowdale [--headless] [--frames N] [--seed S] [--data-dir DIR] [--asset-dir DIR] "
           "[--channel NAME] [--screenshot FILE] [--autoplay [--races N]]";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the argument after the option and moves i onto it, so the loop does not read the
        // value as an option of its own. On null the error is already set and the caller only has
        // to return.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            // Parsed into a local first, because o.frames must stay unset unless a valid count was
            // given.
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
    // This tests whether --frames was given, not whether it is zero: an explicit --frames 0 stays
    // 0, and only a missing count becomes 1.
    if (!o.screenshot.empty() && !o.frames) o.frames = 1;
    return o;
}

}  // namespace Harrowdale::App
