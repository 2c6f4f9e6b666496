/*
 * Holds a text field's text, with caret and anchor as indices and the selection between them.
 * Every new text passes through Filter and then the length limit. Filter normalises line breaks
 * and tabs, drops control characters and, in digit mode, drops non-digits. Edits call Remember
 * first, keeping one step of undo that Undo swaps with the current state, so a second Undo redoes
 * the edit. SetText clears the undo.
 */
#include "vkui/controls/TextEditModel.h"

#include <algorithm>
#include <cwctype>

namespace VKUI {

namespace {

bool IsWordChar(wchar_t c) {
    // CJK ideographs and kana count as word characters; so do letters and digits.
    if (c >= 0x2E80 && c <= 0x9FFF)
        return true;
    return std::iswalnum(static_cast<wint_t>(c)) || c == L'_';
}

}  // namespace

std::wstring TextEditModel::Filter(const std::wstring& in) const {
    std::wstring out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        wchar_t c = in[i];
        if (c == L'\r' || c == L'\n') {
            // A CR LF pair counts as one break.
            if (c == L'\r' && i + 1 < in.size() && in[i + 1] == L'\n')
                ++i;
            if (multiLine_)
                out += L'\n';
            else if (!digitsOnly_ && !out.empty() && out.back() != L' ')
                out += L' ';
            continue;
        }
        if (c == L'\t' && !digitsOnly_) {
            out += multiLine_ ? L'\t' : L' ';
            continue;
        }
        // Other control characters never belong in a text field.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            continue;
        if (digitsOnly_ && (c < L'0' || c > L'9'))
            continue;
        out += c;
    }
    // Only a space that came from a final break is dropped. For example, "ab\n" becomes "ab " and
    // then "ab".
    if (!multiLine_ && !out.empty() && out.back() == L' ' && !in.empty() &&
        (in.back() == L'\n' || in.back() == L'\r'))
        out.pop_back();  // a trailing break does not leave a trailing space
    return out;
}

bool TextEditModel::SetText(const std::wstring& text) {
    std::wstring t = Filter(text);
    // A limit of 0 means no limit.
    if (limit_ && t.size() > limit_)
        t.resize(limit_);
    bool changed = t != text_;
    text_ = std::move(t);
    // Setting the text puts the caret at the end with nothing selected.
    caret_ = anchor_ = text_.size();
    hasUndo_ = false;
    return changed;
}

std::wstring TextEditModel::SelectedText() const {
    return text_.substr(SelStart(), SelEnd() - SelStart());
}

void TextEditModel::MoveTo(std::size_t index, bool extend) {
    caret_ = std::min(index, text_.size());
    if (!extend)
        anchor_ = caret_;
}

void TextEditModel::SetSel(long start, long end) {
    std::size_t n = text_.size();
    // Out-of-range values are clamped, and a negative end means the end of the text. For example,
    // SetSel(2, -1) on "hello" selects 2 to 5.
    std::size_t s = start < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(start), n);
    std::size_t e = end < 0 ? n : std::min<std::size_t>(static_cast<std::size_t>(end), n);
    anchor_ = s;
    caret_ = e;
}

std::size_t TextEditModel::WordLeft(std::size_t from) const {
    std::size_t i = std::min(from, text_.size());
    // The scan first skips the non-word characters before the index, then the word itself. For
    // example, on "foo bar", WordLeft(4) gives 0 and WordLeft(7) gives 4.
    while (i > 0 && !IsWordChar(text_[i - 1]))
        --i;
    while (i > 0 && IsWordChar(text_[i - 1]))
        --i;
    return i;
}

std::size_t TextEditModel::WordRight(std::size_t from) const {
    std::size_t i = std::min(from, text_.size()), n = text_.size();
    while (i < n && !IsWordChar(text_[i]))
        ++i;
    while (i < n && IsWordChar(text_[i]))
        ++i;
    return i;
}

void TextEditModel::SelectWord(std::size_t index) {
    std::size_t n = text_.size();
    index = std::min(index, n);
    if (n == 0)
        return;
    // At the end of the text, the last character decides the kind of run.
    std::size_t probe = index < n ? index : n - 1;
    bool word = IsWordChar(text_[probe]);
    std::size_t s = probe, e = probe;
    // Both scans stop at a newline, so the selection stays within one line.
    while (s > 0 && IsWordChar(text_[s - 1]) == word && text_[s - 1] != L'\n')
        --s;
    while (e < n && IsWordChar(text_[e]) == word && text_[e] != L'\n')
        ++e;
    anchor_ = s;
    caret_ = e;
}

void TextEditModel::Remember() {
    hasUndo_ = true;
    undoText_ = text_;
    undoCaret_ = caret_;
    undoAnchor_ = anchor_;
}

bool TextEditModel::Insert(const std::wstring& raw) {
    std::wstring t = Filter(raw);
    // keep is the length that survives once the selection is replaced.
    std::size_t keep = text_.size() - (SelEnd() - SelStart());
    if (limit_) {
        // For example, with limit 10 and text of 8 characters of which 2 are selected, keep is 6
        // and room is 4.
        std::size_t room = limit_ > keep ? limit_ - keep : 0;
        if (t.size() > room)
            t.resize(room);
    }
    // Empty input with no selection changes nothing.
    if (t.empty() && !HasSelection())
        return false;
    // Empty raw input with a selection deletes the selection. Input that filters or truncates to
    // nothing is refused instead.
    if (t.empty() && !raw.empty())
        return false;  // nothing acceptable: leave the selection alone
    Remember();
    std::size_t at = SelStart();
    text_.replace(at, SelEnd() - at, t);
    caret_ = anchor_ = at + t.size();
    return true;
}

bool TextEditModel::EraseRange(std::size_t from, std::size_t to) {
    // An empty range leaves the text and the undo step untouched.
    if (from >= to)
        return false;
    Remember();
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
    return true;
}

bool TextEditModel::Backspace(bool word) {
    if (HasSelection())
        return EraseRange(SelStart(), SelEnd());
    if (caret_ == 0)
        return false;
    // A word backspace erases back to the start of the word found by WordLeft.
    return EraseRange(word ? WordLeft(caret_) : caret_ - 1, caret_);
}

bool TextEditModel::Delete(bool word) {
    if (HasSelection())
        return EraseRange(SelStart(), SelEnd());
    if (caret_ >= text_.size())
        return false;
    // A word delete erases up to the end of the next word found by WordRight.
    return EraseRange(caret_, word ? WordRight(caret_) : caret_ + 1);
}

bool TextEditModel::Undo() {
    if (!hasUndo_)
        return false;
    // Swapping rather than copying lets the next Undo restore the edited state.
    std::swap(text_, undoText_);
    std::swap(caret_, undoCaret_);
    std::swap(anchor_, undoAnchor_);
    // Caret and anchor are clamped to the length of the restored text.
    caret_ = std::min(caret_, text_.size());
    anchor_ = std::min(anchor_, text_.size());
    return true;
}

}  // namespace VKUI
