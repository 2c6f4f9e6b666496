/*
 * Implements the terminal view. Each message is recorded for later reading and, unless the view is
 * quiet, printed at once to the output stream. Diagnostics always go to the error stream and are
 * never recorded. The model, label, colour and list calls only store what a window would display,
 * so commands can read it back after a core call. TerminalText decides whether a line needs
 * escaping by comparing its escaped length with the original.
 */
#include "TerminalView.h"

#include <algorithm>

#include "app/features/text/LocalText.h"
#include "app/store/TextCleaning.h"
#include "app/store/Utf8.h"

namespace vekora::ctl {

std::string TerminalText(std::string_view line) {
    std::string escaped = EscapeControlCharacters(line);
    // Only a backslash keeps its length plus one; every other escape grows more, so equal
    // sizes mean the line held nothing to escape and is printed as it is.
    const auto backslashes = static_cast<size_t>(std::count(line.begin(), line.end(), '\\'));
    // For example, a 3-byte line a\b has one backslash; if escaping only doubles it to 4 bytes,
    // then 4 == 3 + 1 and the original is printed.
    if (escaped.size() == line.size() + backslashes) {
        return std::string(line);
    }
    return escaped;
}

void TerminalView::Say(const std::string& line) {
    // Every line is kept in messages_ even when quiet_, so the --json result can gather the
    // messages.
    messages_.push_back(line);
    if (!quiet_) {
        std::fprintf(out_, "%s\n", TerminalText(line).c_str());
        // Flushing after each line keeps stdout ordered with the stderr diagnostics when both go
        // to one terminal.
        std::fflush(out_);
    }
}

void TerminalView::ShowMessage(int textId) {
    // The id is recorded before Say, so Shown and LastMessageId answer correctly in quiet mode
    // too.
    shownIds_.insert(textId);
    lastMessageId_ = textId;
    Say(WideToUtf8(GetLocalText(textId)));
}

void TerminalView::ShowMessageBox(const std::wstring& text, const std::wstring& caption) {
    // A non-empty caption becomes a "caption: text" prefix; an empty caption prints the text
    // alone.
    Say(caption.empty() ? WideToUtf8(text) : WideToUtf8(caption) + ": " + WideToUtf8(text));
}

// Diagnostics bypass quiet_ and messages_, so they reach stderr under --json as well and never
// appear in Messages().
void TerminalView::ShowDiagnostic(const std::string& line) {
    std::fprintf(err_, "vekora-ctl: %s\n", TerminalText(line).c_str());
    std::fflush(err_);
}

void TerminalView::ShowModel(DeviceModel, const std::vector<int>& keys) {
    // A new model replaces the key list and drops all labels and colours, so entries from the
    // previous layout cannot remain.
    keys_ = keys;
    labels_.clear();
    colours_.clear();
}

void TerminalView::SetKeyLabel(int keyCode, const std::wstring& label) {
    // An empty label removes the key's entry instead of storing an empty string.
    if (label.empty()) {
        labels_.erase(keyCode);
    } else {
        labels_[keyCode] = label;
    }
}

void TerminalView::SetKeyColours(const std::vector<KeyLight>& keys) {
    // Colours are merged by key code; keys not in the list keep their earlier colour until
    // ClearKeyColours.
    for (const KeyLight& k : keys) {
        colours_[k.keyCode] = k.colour;
    }
}

bool TerminalView::HasKey(int keyCode) const {
    return std::find(keys_.begin(), keys_.end(), keyCode) != keys_.end();
}

void TerminalView::ShowUserLights(const std::vector<UserLightListItem>& items, int selectedIndex) {
    userLights_ = items;
    selectedLight_ = selectedIndex;
}

void TerminalView::ShowMusicPresets(const std::vector<MusicLayer>& presets, int selectedId) {
    presets_ = presets;
    selectedPreset_ = selectedId;
}

}  // namespace vekora::ctl
