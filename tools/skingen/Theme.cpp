/*
 * Keeps one process-wide palette and rule table behind a mutex; Install fills it and the static
 * lookups read it. A lookup that finds nothing records a tag such as "palette X" or "rule X" in a
 * sorted set and returns a fallback (magenta, 1.0 or "Sans"). Missing later reports every such
 * tag. Install replaces both tables and clears the record, so it has to run before any drawing.
 */
#include "Theme.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

namespace skingen {

namespace {

struct State {
    std::mutex lock;
    std::map<std::string, std::uint32_t> palette;
    std::map<std::string, std::vector<std::string>> rules;
    std::set<std::string> missing;
};

// A function-local static, so the state is built on first use.
State& Get() {
    static State s;
    return s;
}

}  // namespace

Colour Colour::Rgb(std::uint32_t rgb, double alpha) {
    // Each byte is scaled to 0–1; for example, 0x39A5FF gives r = 57/255 ≈ 0.22.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Colour Colour::Mix(const Colour& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

void Theme::Install(const Manifest& manifest) {
    State& s = Get();
    std::lock_guard lock(s.lock);
    s.palette = manifest.palette;
    s.rules = manifest.rules;
    s.missing.clear();
}

Colour Theme::Pal(const std::string& name) {
    State& s = Get();
    std::lock_guard lock(s.lock);
    auto it = s.palette.find(name);
    if (it == s.palette.end()) {
        s.missing.insert("palette " + name);
        return Colour::Rgb(0xFF00FF);
    }
    return Colour::Rgb(it->second);
}

double Theme::Rule(const std::string& name, std::size_t index) {
    State& s = Get();
    std::lock_guard lock(s.lock);
    auto it = s.rules.find(name);
    // An index past the rule's values is recorded under the rule's name, just as an absent rule
    // is.
    if (it == s.rules.end() || index >= it->second.size()) {
        s.missing.insert("rule " + name);
        return 1.0;
    }
    // atof yields 0 for text that is not a number, and nothing is recorded.
    return std::atof(it->second[index].c_str());
}

std::string Theme::Face() {
    State& s = Get();
    std::lock_guard lock(s.lock);
    auto it = s.rules.find("face");
    if (it == s.rules.end()) {
        s.missing.insert("rule face");
        return "Sans";
    }
    std::string face;
    // Joins the values with single spaces, so {"A", "B"} gives "A B". A rule with no values gives
    // an empty face and is not recorded.
    for (const std::string& word : it->second)
        face += (face.empty() ? "" : " ") + word;
    return face;
}

std::vector<std::string> Theme::Missing() {
    State& s = Get();
    std::lock_guard lock(s.lock);
    return {s.missing.begin(), s.missing.end()};
}

}  // namespace skingen
