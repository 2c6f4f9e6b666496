/*
 * Implements both sides of the X selection protocol for one window. Own records text per selection
 * atom once the server confirms ownership; SelectionRequest events go through Answer and
 * ServeTarget, which write the property at once or, above maxChunk_, start an INCR transfer that
 * PropertyDelete events advance chunk by chunk. Request answers from owned_ at once or queues an
 * Incoming with its own property atom and calls XConvertSelection; SelectionNotify and
 * PropertyNotify events fill it, and Finish removes it and runs its callback. The event loop must
 * pass events to Handle and call CheckTimeouts after waiting at most NextTimeoutMs, since
 * deadlines are enforced only there.
 */
#include "vkui/platform/x11/X11Clipboard.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>

namespace VKUI {

namespace {
std::int64_t NowMs() {
    using namespace std::chrono;
    // A steady clock, so wall-clock changes do not shift deadlines.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
// Per-request deadline, renewed by each incoming INCR chunk.
constexpr int kTimeoutMs = 2000;

// Latin-1 (the STRING target) to UTF-8.
std::string Latin1ToUtf8(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        // A Latin-1 byte is its own code point; bytes from 0x80 take two UTF-8 bytes: 0xE9 becomes
        // 0xC3 0xA9.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// UTF-8 to Latin-1 for STRING requestors; characters outside Latin-1 become '?'.
std::string Utf8ToLatin1(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = c;
        // The lead byte sets the length; any byte not of the 1-, 2- or 3-byte lead forms,
        // including a stray continuation byte, is taken as a 4-byte lead. Example: C3 A9 gives len
        // 2, cp = 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (len > 1 && i + len <= s.size()) {
            cp = c & (0x3F >> (len - 1));
            for (int k = 1; k < len; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        // Code points from 0x100 up become one '?' each, however many bytes they took.
        out += cp < 0x100 ? static_cast<char>(cp) : '?';
        i += static_cast<std::size_t>(len);
    }
    return out;
}
}  // namespace

// One INCR send: sent counts bytes already written, started lets CheckTimeouts drop it after 30
// seconds.
struct X11Clipboard::Outgoing {
    ::Window requestor;
    Atom property;
    Atom type;
    std::string data;
    std::size_t sent = 0;
    std::int64_t started;
};

// One pending request: target starts as UTF8_STRING and may fall back to STRING, property is the
// atom on our window the owner writes to, and incremental is set once an INCR answer arrives.
struct X11Clipboard::Incoming {
    Atom selection;
    Atom target;
    Atom property;
    Done done;
    bool incremental = false;
    std::string data;
    std::int64_t deadline;
};

X11Clipboard::X11Clipboard(Display* dpy, ::Window window) : dpy_(dpy), window_(window) {
    clipboard_ = XInternAtom(dpy_, "CLIPBOARD", False);
    primary_ = XA_PRIMARY;
    targets_ = XInternAtom(dpy_, "TARGETS", False);
    utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
    text_ = XInternAtom(dpy_, "TEXT", False);
    incr_ = XInternAtom(dpy_, "INCR", False);
    multiple_ = XInternAtom(dpy_, "MULTIPLE", False);
    timestamp_ = XInternAtom(dpy_, "TIMESTAMP", False);
    // Request limits are in 4-byte units; the extended limit is 0 when the server lacks big
    // requests, so the basic one is used.
    long maxRequest = XExtendedMaxRequestSize(dpy_);
    if (maxRequest == 0)
        maxRequest = XMaxRequestSize(dpy_);
    // Bytes per property write, well below the request limit.
    maxChunk_ = static_cast<std::size_t>(std::min<long>(maxRequest * 4 - 1024, 256 * 1024));
}

// Pending callbacks receive an empty string, so each still gets exactly one call.
X11Clipboard::~X11Clipboard() {
    for (auto& in : incoming_)
        if (in->done)
            in->done(std::string());
}

bool X11Clipboard::Owns(Atom selection) const {
    return owned_.count(selection) != 0;
}

void X11Clipboard::Own(Atom selection, const std::string& utf8, Time time) {
    // Setting the owner can fail without an error, so the owner is read back; on failure any text
    // kept earlier is dropped too.
    XSetSelectionOwner(dpy_, selection, window_, time);
    if (XGetSelectionOwner(dpy_, selection) != window_) {
        owned_.erase(selection);
        return;
    }
    owned_[selection] = utf8;
    // Kept for the TIMESTAMP target.
    ownedSince_[selection] = time;
    XFlush(dpy_);
}

void X11Clipboard::Request(Atom selection, Done done, Time time) {
    // Ask the server: another program may have taken the selection since (its SelectionClear
    // may not have been read yet).
    ::Window owner = XGetSelectionOwner(dpy_, selection);
    if (auto it = owned_.find(selection); it != owned_.end()) {
        if (owner == window_) {
            done(it->second);
            return;
        }
        owned_.erase(it);
    }
    // No owner anywhere: done runs at once with empty text.
    if (owner == None) {
        done(std::string());
        return;
    }
    auto in = std::make_unique<Incoming>();
    in->selection = selection;
    in->target = utf8_;
    // Names cycle through eight, so the ninth request made uses VKUI_SELECTION_0 again.
    std::string name = "VKUI_SELECTION_" + std::to_string(nextProperty_++ % 8);
    in->property = XInternAtom(dpy_, name.c_str(), False);
    in->done = std::move(done);
    in->deadline = NowMs() + kTimeoutMs;
    // Deleting first keeps a leftover value from being read as this answer.
    XDeleteProperty(dpy_, window_, in->property);
    XConvertSelection(dpy_, selection, utf8_, in->property, window_, time);
    XFlush(dpy_);
    incoming_.push_back(std::move(in));
}

int X11Clipboard::NextTimeoutMs() const {
    if (incoming_.empty())
        return -1;
    std::int64_t now = NowMs(), next = -1;
    for (const auto& in : incoming_) {
        // An overdue request counts as 0 ms, so the caller's wait returns at once.
        std::int64_t left = std::max<std::int64_t>(0, in->deadline - now);
        if (next < 0 || left < next)
            next = left;
    }
    return static_cast<int>(next);
}

void X11Clipboard::CheckTimeouts() {
    std::int64_t now = NowMs();
    // i advances only when nothing was finished, because Finish erases the entry at i; the
    // erase_if below then drops outgoing INCR sends older than 30 seconds.
    for (std::size_t i = 0; i < incoming_.size();) {
        if (incoming_[i]->deadline <= now)
            Finish(i, std::string());
        else
            ++i;
    }
    // A requestor that stopped reading an incremental transfer is dropped.
    std::erase_if(outgoing_, [&](const auto& o) { return now - o->started > 30000; });
}

void X11Clipboard::Finish(std::size_t index, const std::string& text) {
    // The entry leaves the vector before the callback runs, so a callback that calls Request sees
    // a consistent list.
    std::unique_ptr<Incoming> in = std::move(incoming_[index]);
    incoming_.erase(incoming_.begin() + static_cast<long>(index));
    XDeleteProperty(dpy_, window_, in->property);
    if (in->done)
        in->done(text);
}

bool X11Clipboard::ServeTarget(const XSelectionRequestEvent& req, Atom target, Atom property) {
    auto it = owned_.find(req.selection);
    if (it == owned_.end())
        return false;
    // Returning false, for an unowned selection or an unknown target such as MULTIPLE, makes
    // Answer reply with property None.
    if (target == targets_) {
        Atom list[] = {targets_, utf8_, XA_STRING, text_, timestamp_};
        XChangeProperty(dpy_, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(list), 5);
        return true;
    }
    if (target == timestamp_) {
        // Format 32 data is passed as long, as Xlib expects.
        long t = static_cast<long>(ownedSince_[req.selection]);
        XChangeProperty(dpy_, req.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&t), 1);
        return true;
    }
    Atom type;
    std::string data;
    // TEXT is answered with the UTF8_STRING type.
    if (target == utf8_ || target == text_) {
        type = utf8_;
        data = it->second;
    } else if (target == XA_STRING) {
        type = XA_STRING;
        data = Utf8ToLatin1(it->second);
    } else {
        return false;
    }
    if (data.size() <= maxChunk_) {
        XChangeProperty(dpy_, req.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
        return true;
    }
    // Too large for one request: announce the size, then send chunks as the requestor
    // deletes the property.
    auto out = std::make_unique<Outgoing>();
    out->requestor = req.requestor;
    out->property = property;
    out->type = type;
    out->data = std::move(data);
    out->started = NowMs();
    // Selecting PropertyChangeMask on the requestor's window lets its deletions reach Handle, each
    // deletion sending the next chunk.
    XSelectInput(dpy_, req.requestor, PropertyChangeMask);
    long size = static_cast<long>(out->data.size());
    // The INCR property carries the total byte count.
    XChangeProperty(dpy_, req.requestor, property, incr_, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    outgoing_.push_back(std::move(out));
    return true;
}

void X11Clipboard::Answer(const XSelectionRequestEvent& req) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = dpy_;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    // Obsolete requestors pass no property: use the target's name.
    Atom property = req.property != None ? req.property : req.target;
    reply.property = ServeTarget(req, req.target, property) ? property : None;
    XSendEvent(dpy_, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    XFlush(dpy_);
}

void X11Clipboard::ReadAnswer(Incoming& in, Atom property) {
    for (;;) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Delete=True removes the property after reading; for an INCR answer that deletion is what
        // makes the owner send the first chunk. The length is in 32-bit units and large enough to
        // read the property whole.
        if (XGetWindowProperty(dpy_, window_, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &type,
                               &format, &count, &after, &data) != Success)
            return;
        std::string chunk;
        // Only 8-bit data is kept; other formats add nothing to the text.
        if (data && format == 8)
            chunk.assign(reinterpret_cast<char*>(data), count);
        if (data)
            XFree(data);
        if (type == incr_) {
            in.incremental = true;  // chunks follow as property changes
            return;
        }
        // The loop body runs once; STRING answers are converted to UTF-8, other types are appended
        // unchanged.
        in.data += type == XA_STRING ? Latin1ToUtf8(chunk) : chunk;
        return;
    }
}

bool X11Clipboard::Handle(const XEvent& ev) {
    switch (ev.type) {
        case SelectionRequest:
            if (ev.xselectionrequest.owner != window_)
                return false;
            Answer(ev.xselectionrequest);
            return true;
        case SelectionClear:
            if (ev.xselectionclear.window != window_)
                return false;
            // Another client took the selection; forgetting the text makes later Requests ask the
            // server.
            owned_.erase(ev.xselectionclear.selection);
            return true;
        case SelectionNotify: {
            if (ev.xselection.requestor != window_)
                return false;
            // The first pending request for this selection takes the answer; others for the same
            // selection keep waiting.
            for (std::size_t i = 0; i < incoming_.size(); ++i) {
                Incoming& in = *incoming_[i];
                if (in.selection != ev.xselection.selection)
                    continue;
                if (ev.xselection.property == None) {
                    // No UTF-8 from this owner: ask for Latin-1 text before giving up.
                    if (in.target == utf8_) {
                        in.target = XA_STRING;
                        XConvertSelection(dpy_, in.selection, XA_STRING, in.property, window_,
                                          ev.xselection.time);
                        XFlush(dpy_);
                        return true;
                    }
                    Finish(i, std::string());
                    return true;
                }
                // After an INCR answer the request stays queued and PropertyNotify collects the
                // chunks.
                ReadAnswer(in, in.property);
                if (!in.incremental)
                    Finish(i, in.data);
                return true;
            }
            // The event was for this window, so it is consumed even with no matching request.
            return true;
        }
        case PropertyNotify: {
            const XPropertyEvent& p = ev.xproperty;
            if (p.window == window_ && p.state == PropertyNewValue) {
                for (std::size_t i = 0; i < incoming_.size(); ++i) {
                    Incoming& in = *incoming_[i];
                    if (!in.incremental || in.property != p.atom)
                        continue;
                    std::size_t before = in.data.size();
                    Atom type = None;
                    int format = 0;
                    unsigned long count = 0, after = 0;
                    unsigned char* data = nullptr;
                    // Reading with delete=True tells the owner to write the next chunk.
                    if (XGetWindowProperty(dpy_, window_, p.atom, 0, 0x1FFFFFFF, True,
                                           AnyPropertyType, &type, &format, &count, &after,
                                           &data) == Success &&
                        data) {
                        std::string chunk(reinterpret_cast<char*>(data), count);
                        in.data += type == XA_STRING ? Latin1ToUtf8(chunk) : chunk;
                        XFree(data);
                    }
                    // Each chunk renews the deadline, so a slow but progressing transfer is not
                    // cut off.
                    in.deadline = NowMs() + kTimeoutMs;
                    if (count == 0 && in.data.size() == before)
                        Finish(i, in.data);  // the zero-length chunk ends the transfer
                    return true;
                }
                return false;
            }
            if (p.state == PropertyDelete) {
                for (auto it = outgoing_.begin(); it != outgoing_.end(); ++it) {
                    Outgoing& o = **it;
                    if (o.requestor != p.window || o.property != p.atom)
                        continue;
                    // n is what remains, capped at maxChunk_; once all is sent the next deletion
                    // writes an empty property, which ends the transfer. Example: 600000 bytes
                    // with 261116-byte chunks go out as 261116, 261116, 77768, then 0.
                    std::size_t n = std::min(maxChunk_, o.data.size() - o.sent);
                    XChangeProperty(dpy_, o.requestor, o.property, o.type, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(o.data.data() + o.sent),
                                    static_cast<int>(n));
                    o.sent += n;
                    if (n == 0)
                        outgoing_.erase(it);  // the zero-length chunk just sent ends it
                    XFlush(dpy_);
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace VKUI
