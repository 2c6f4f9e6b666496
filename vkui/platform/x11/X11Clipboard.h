// The CLIPBOARD and PRIMARY selections of the X11 backend.
//
// Owning: the text is kept here and handed to whoever asks (TARGETS, UTF8_STRING, STRING,
// TEXT); large texts go out incrementally (INCR). Requesting: UTF8_STRING first, STRING
// (Latin-1) when the owner has no UTF-8; incremental answers are collected; an owner that
// does not answer within two seconds counts as no text. Everything runs on the UI thread
// from the backend's event handling; answers are handed back through callbacks.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VKUI {

class X11Clipboard {
public:
    using Done = std::function<void(const std::string& utf8)>;

    X11Clipboard(Display* dpy, ::Window window);
    ~X11Clipboard();

    // selection: the atom CLIPBOARD or PRIMARY.
    void Own(Atom selection, const std::string& utf8, Time time);
    // Calls done with the text (at once when this program owns the selection).
    void Request(Atom selection, Done done, Time time);
    // Events for the clipboard window (or requestors' windows during INCR sends); true when
    // the event was the clipboard's.
    bool Handle(const XEvent& ev);
    // Milliseconds until the next pending request times out (-1: none).
    int NextTimeoutMs() const;
    // Ends the requests that waited too long.
    void CheckTimeouts();
    bool Owns(Atom selection) const;

private:
    struct Outgoing;  // an INCR transfer to a requestor
    struct Incoming;  // a request waiting for its answer
    void Answer(const XSelectionRequestEvent& req);
    bool ServeTarget(const XSelectionRequestEvent& req, Atom target, Atom property);
    void ReadAnswer(Incoming& in, Atom property);
    void Finish(std::size_t index, const std::string& text);

    Display* dpy_;
    ::Window window_;
    Atom clipboard_, primary_, targets_, utf8_, text_, incr_, multiple_, timestamp_;
    std::map<Atom, std::string> owned_;
    std::map<Atom, Time> ownedSince_;
    std::vector<std::unique_ptr<Outgoing>> outgoing_;
    std::vector<std::unique_ptr<Incoming>> incoming_;
    std::size_t maxChunk_;
    int nextProperty_ = 0;
};

}  // namespace VKUI
