/*
 * Parses the guide source text line by line into a GuideSource. @guide lines declare output PDFs
 * with their model codes and name, @lang opens a language part, and the remaining lines become
 * blocks of the latest part. A condition set by @only or @except stays in force until @end, and
 * every block added meanwhile gets a copy of it. Plain lines continue the open paragraph or item
 * until a blank line, a heading, an item or a directive ends it. Errors are collected with their
 * line numbers, and parsing goes on after each one.
 */
#include <regex>
#include <sstream>

#include "Guides.h"

namespace skingen {

namespace {

// Splits on commas and converts each piece with atoi, so an empty or non-numeric piece becomes 0;
// "3,7" gives {3, 7}.
std::vector<int> ParseCodes(const std::string& text) {
    std::vector<int> out;
    std::stringstream s(text);
    for (std::string one; std::getline(s, one, ',');)
        out.push_back(std::atoi(one.c_str()));
    return out;
}

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    auto e = s.find_last_not_of(" \t\r");
    // A line of only blanks gives an empty string; otherwise b found a character, so e is at or
    // after it.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

GuideSource ParseGuideSource(const std::string& text, std::vector<std::string>& errors) {
    GuideSource src;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    std::vector<int> only;
    bool except = false, inCondition = false;
    // Every line that adds a block first clears this, so it only ever points at the block added
    // last.
    GuideBlock* open = nullptr;  // the paragraph or item that following lines continue
    auto fail = [&](const std::string& why) {
        errors.push_back("line " + std::to_string(n) + ": " + why);
    };
    auto add = [&](GuideBlock::Kind kind, const std::string& body) -> GuideBlock* {
        if (src.parts.empty()) {
            fail("text before the first @lang");
            return nullptr;
        }
        // The block takes a copy of the condition in force, so a later @end does not change it.
        src.parts.back().blocks.push_back({kind, body, only, except});
        return &src.parts.back().blocks.back();
    };
    while (std::getline(in, line)) {
        ++n;
        std::string t = Trim(line);
        if (t.empty()) {
            open = nullptr;
            continue;
        }
        // Comment lines are skipped without closing the open paragraph, and @guide lines below
        // leave it open too.
        if (t[0] == '%')
            continue;
        if (t.rfind("@guide ", 0) == 0) {
            std::smatch m;
            static const std::regex kGuide(R"(@guide (.+\.pdf) models=([0-9,]+) name=(.+))");
            if (!std::regex_match(t, m, kGuide)) {
                fail("a guide line is: @guide FILE models=CODES name=NAME");
                continue;
            }
            GuideFile g{m[1], {}, m[3]};
            for (int code : ParseCodes(m[2]))
                g.models.push_back(vekora::DeviceModelFromCode(code));
            src.guides.push_back(g);
            continue;
        }
        // A directive, heading or item ends continuation; a following plain line then starts a new
        // paragraph.
        open = t[0] == '@' || t[0] == '=' || t.rfind("- ", 0) == 0 ? nullptr : open;
        if (t.rfind("@lang ", 0) == 0) {
            std::string lang = Trim(t.substr(6));
            if (lang != "en" && lang != "zh")
                fail("@lang is en or zh");
            // Any value other than zh gets 1033, so a rejected language still opens a part after
            // its error is recorded.
            src.parts.push_back({lang == "zh" ? 2052 : 1033, {}});
        } else if (t.rfind("@only ", 0) == 0 || t.rfind("@except ", 0) == 0) {
            if (inCondition)
                fail("conditions do not nest");
            // The second character tells @except from @only, and 8 and 6 are the lengths of their
            // prefixes with the space.
            except = t[1] == 'e';
            only = ParseCodes(t.substr(except ? 8 : 6));
            inCondition = true;
        } else if (t == "@end") {
            if (!inCondition)
                fail("@end without @only or @except");
            only.clear();
            except = false;
            inCondition = false;
        } else if (t == "@keyboard") {
            add(GuideBlock::Keyboard, "");
        } else if (t == "@effects") {
            add(GuideBlock::Effects, "");
        } else if (t.rfind("@window ", 0) == 0) {
            std::string page = Trim(t.substr(8));
            if (page != "key" && page != "light" && page != "function" && page != "music")
                fail("@window shows key, light, function or music");
            add(GuideBlock::Window, page);
        } else if (t[0] == '@') {
            fail("unknown directive " + t);
        } else if (t.rfind("== ", 0) == 0) {
            add(GuideBlock::Section, t.substr(3));
        } else if (t.rfind("= ", 0) == 0) {
            add(GuideBlock::Chapter, t.substr(2));
        } else if (t.rfind("- ", 0) == 0) {
            open = add(GuideBlock::Item, t.substr(2));
        } else if (open) {
            open->text += " " + t;
        } else {
            open = add(GuideBlock::Paragraph, t);
        }
    }
    // A condition still open at the end of the text is reported once, with the last line number.
    if (inCondition)
        fail("@only or @except without @end");
    return src;
}

}  // namespace skingen
