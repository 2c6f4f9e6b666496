// The text of an edit field and what editing does to it, apart from any drawing: the text
// (one wide character per code point), the caret and the selection anchor (character
// indices, 0..length), a length limit, the digits-only and single-line filters, and one
// level of undo that toggles (undo, then undo again to redo), as desktop text fields do.
//
// Every change goes through Insert, Erase or SetText, which keep the caret inside the text
// and report whether the text actually changed. Filters never lose the acceptable part of an
// input: pasting "12a3" into a digits-only field inserts "123", and pasting more than the
// limit allows inserts what fits.
#pragma once

#include <cstddef>
#include <string>

namespace VKUI {

class TextEditModel {
public:
    std::size_t Length() const { return text_.size(); }
    const std::wstring& Text() const { return text_; }
    // Replaces the whole text (filtered and cut to the limit), caret at the end, no
    // selection; clears the undo step. True when the text changed.
    bool SetText(const std::wstring& text);

    // ---- Caret and selection ---------------------------------------------------------------
    std::size_t Caret() const { return caret_; }
    std::size_t Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::size_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    std::wstring SelectedText() const;
    // Moves the caret to index (clamped); keeps the anchor when extending, else joins it.
    void MoveTo(std::size_t index, bool extend);
    // start..end; an end of -1 (or beyond the text) means the end of the text.
    void SetSel(long start, long end);
    void SelectAll() { SetSel(0, -1); }
    // The word around index (letters, digits and CJK characters form words).
    void SelectWord(std::size_t index);
    // Index of the start of the previous / end of the next word from the caret.
    std::size_t WordLeft(std::size_t from) const;
    std::size_t WordRight(std::size_t from) const;

    // ---- Editing ------------------------------------------------------------------------------
    // Replaces the selection with text (filtered, cut to what the limit leaves room for).
    // True when the text changed.
    bool Insert(const std::wstring& text);
    // Deletes the selection, or else the character (word with `word`) before the caret.
    bool Backspace(bool word = false);
    // Deletes the selection, or else the character (word) after the caret.
    bool Delete(bool word = false);
    bool Undo();
    bool CanUndo() const { return hasUndo_; }

    // ---- Rules -----------------------------------------------------------------------------
    // 0: no limit. A limit below the current length cuts nothing: it stops growth.
    void SetLimit(std::size_t limit) { limit_ = limit; }
    std::size_t Limit() const { return limit_; }
    void SetDigitsOnly(bool on) { digitsOnly_ = on; }
    bool DigitsOnly() const { return digitsOnly_; }
    // Single-line fields drop line breaks (a pasted block becomes one line: breaks become
    // spaces); multi-line fields keep "\n" and turn "\r\n" and "\r" into it.
    void SetMultiLine(bool on) { multiLine_ = on; }
    bool MultiLine() const { return multiLine_; }
    // What the field would keep of text (filters only, no limit).
    std::wstring Filter(const std::wstring& text) const;

private:
    void Remember();
    bool EraseRange(std::size_t from, std::size_t to);

    std::wstring text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_ = 0;
    bool digitsOnly_ = false;
    bool multiLine_ = false;
    bool hasUndo_ = false;
    std::wstring undoText_;
    std::size_t undoCaret_ = 0;
    std::size_t undoAnchor_ = 0;
};

}  // namespace VKUI
