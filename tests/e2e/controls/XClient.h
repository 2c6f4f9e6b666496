// Another X client inside the test process, for what "another program" does to ours: own a
// selection, bind keysyms the keyboard map lacks. Xlib stays in the .cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace e2e_controls {

// Owns a selection ("CLIPBOARD" or "PRIMARY") with UTF-8 text until destroyed, answering
// requests for UTF8_STRING (and TARGETS) from a thread of its own.
class ForeignSelection {
public:
    ForeignSelection(const std::string& selection, const std::string& utf8);
    ~ForeignSelection();
    bool Owning() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Binds keysyms (by name, e.g. "U914D") to spare keycodes until destroyed, so that
// xdotool finds keys for them instead of rebinding a key for each character itself.
class KeysymBinding {
public:
    explicit KeysymBinding(const std::vector<std::string>& names);
    ~KeysymBinding();

private:
    std::vector<int> keycodes_;
};

// True once a window manager has announced itself on the root window.
bool WindowManagerRunning();

}  // namespace e2e_controls
