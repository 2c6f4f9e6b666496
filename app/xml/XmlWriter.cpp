/*
 * Builds an XML element tree from wide-string names and values, then writes it as UTF-8 text.
 * Elements live in one flat vector and refer to their children by index. The `levels_` stack and
 * `lastAdded_` form the cursor that AddElement, SetAttribute, StepIn and StepOut move. ToString
 * walks the tree recursively from `root_`. Save writes only when no call has failed and a root
 * exists.
 */
#include "app/xml/XmlWriter.h"

#include "app/store/AtomicFile.h"
#include "app/store/Utf8.h"

namespace vekora::xml {
namespace {

// Rejects C0 controls other than tab, LF and CR, the surrogate range D800–DFFF, U+FFFE, U+FFFF and
// anything above U+10FFFF; for example 0x1F gives false and 0x20 gives true.
bool IsXmlChar(char32_t c) {
    if (c < 0x20) {
        return c == 0x09 || c == 0x0A || c == 0x0D;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
        return false;
    }
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Narrows each wide character to one byte. Callers pass only names accepted by IsValidXmlName,
// which admits only ASCII, so each character keeps its value.
std::string AsciiName(std::wstring_view name) {
    return std::string(name.begin(), name.end());
}

}  // namespace

bool IsValidXmlName(std::wstring_view name) {
    if (name.empty()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        const bool letter =
            (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c == L':';
        const bool other = (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
        // A digit, '-' or '.' passes only after the first character, so "a-1" is accepted while
        // "1a" and "-a" fail at i == 0.
        if (!letter && !(other && i > 0)) {
            return false;
        }
    }
    return true;
}

std::string EscapeAttribute(std::wstring_view text) {
    std::wstring cleaned;
    cleaned.reserve(text.size());
    for (wchar_t w : text) {
        // Going through the unsigned type stops a signed wchar_t from sign-extending into a huge
        // char32_t. Each code unit is checked on its own.
        const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(w));
        switch (c) {
            case U'&':
                cleaned += L"&amp;";
                break;
            case U'<':
                cleaned += L"&lt;";
                break;
            case U'>':
                cleaned += L"&gt;";
                break;
            case U'"':
                cleaned += L"&quot;";
                break;
            case U'\t':
                cleaned += L"&#9;";
                break;
            case U'\n':
                cleaned += L"&#10;";
                break;
            case U'\r':
                cleaned += L"&#13;";
                break;
            default:
                // For example U+0001 becomes U+FFFD, while ordinary text such as 'é' is copied
                // unchanged.
                cleaned.push_back(IsXmlChar(c) ? w : static_cast<wchar_t>(0xFFFD));
                break;
        }
    }
    // Escaping is done in wide form and converted to UTF-8 once, at the end.
    return WideToUtf8(cleaned);
}

XmlWriter::XmlWriter(std::string_view declaration) : declaration_(declaration) {}

bool XmlWriter::Fail() {
    error_ = true;
    return false;
}

bool XmlWriter::AddElement(std::wstring_view name) {
    if (!IsValidXmlName(name)) {
        return Fail();
    }
    // An empty `levels_` means the cursor is at document level, so any AddElement there after the
    // first one fails.
    if (levels_.empty() && root_ != kNone) {
        return Fail();  // a document has exactly one root
    }
    // Elements are referred to by index rather than by reference, because later push_backs may
    // reallocate the vector.
    elements_.push_back(Element{AsciiName(name), {}, {}});
    const size_t index = elements_.size() - 1;
    if (levels_.empty()) {
        root_ = index;
    } else {
        // The new element is appended to the parent on top of the stack, so children are written
        // in the order they were added.
        elements_[levels_.back()].children.push_back(index);
    }
    lastAdded_ = index;
    return true;
}

bool XmlWriter::SetAttribute(std::wstring_view name, std::wstring_view value) {
    // Right after StepIn, `lastAdded_` is kNone, so SetAttribute fails until an AddElement at the
    // new level.
    if (lastAdded_ == kNone || !IsValidXmlName(name)) {
        return Fail();
    }
    auto& attributes = elements_[lastAdded_].attributes;
    const std::string key = AsciiName(name);
    // Linear search: setting a name a second time replaces its value in place, keeping the
    // attribute's first position in the output.
    for (auto& [existing, text] : attributes) {
        if (existing == key) {
            text = EscapeAttribute(value);
            return true;
        }
    }
    attributes.emplace_back(key, EscapeAttribute(value));
    return true;
}

bool XmlWriter::SetAttribute(std::wstring_view name, int value) {
    return SetAttribute(name, std::to_wstring(value));
}

bool XmlWriter::StepIn() {
    if (lastAdded_ == kNone) {
        return Fail();
    }
    levels_.push_back(lastAdded_);
    lastAdded_ = kNone;
    return true;
}

bool XmlWriter::StepOut() {
    if (levels_.empty()) {
        return Fail();
    }
    // The parent becomes the element just added again, so a later SetAttribute or StepIn acts on
    // it.
    lastAdded_ = levels_.back();
    levels_.pop_back();
    return true;
}

// Recursion depth equals the nesting depth of the tree.
void XmlWriter::Write(std::string& out, size_t index) const {
    const Element& e = elements_[index];
    out += '<';
    out += e.name;
    for (const auto& [name, value] : e.attributes) {
        out += ' ';
        out += name;
        out += "=\"";
        out += value;
        out += '"';
    }
    // Only elements without children are self-closing; an element that has children gets a
    // separate closing tag.
    if (e.children.empty()) {
        out += "/>\r\n";
        return;
    }
    out += ">\r\n";
    for (size_t child : e.children) {
        Write(out, child);
    }
    out += "</";
    out += e.name;
    out += ">\r\n";
}

std::string XmlWriter::ToString() const {
    std::string out = declaration_;
    out += "\r\n";
    // With no root, the result is just the declaration line.
    if (root_ != kNone) {
        Write(out, root_);
    }
    return out;
}

bool XmlWriter::Save(const std::filesystem::path& path) const {
    // ToString does not check `error_`, so this check is what keeps a failed build off disk.
    if (error_ || root_ == kNone) {
        return false;
    }
    // Written beside the target and renamed over it: a reader never sees half a document, and
    // a symbolic link at `path` is replaced rather than followed.
    return WriteFileAtomically(path, ToString(), 0644).ok();
}

}  // namespace vekora::xml
