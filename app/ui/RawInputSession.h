// RawInputSession: the raw keyboard and mouse input of the whole session, delivered on the UI
// thread to the window that asked for it (the key capture dialog, the macro editor).
//
// It owns one RawInputSource (the XInput 2 reader unless a test installed another factory)
// and its registration with the toolkit's event loop; events arrive through the callback
// between Start() and Stop() only. Destroying the session stops reading and unregisters it.
//
// Threads: UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/platform/rawinput/RawInputSource.h"

namespace vekora {

class RawInputSession {
public:
    using Factory =
        std::function<std::unique_ptr<RawInputSource>(RawInputSource::Callback callback)>;

    explicit RawInputSession(RawInputSource::Callback callback);
    ~RawInputSession();
    RawInputSession(const RawInputSession&) = delete;
    RawInputSession& operator=(const RawInputSession&) = delete;

    // Begins reading; false (with Error()) when the session offers no raw input.
    bool Start();
    void Stop();
    bool Running() const;
    std::string Error() const;

    // Replaces how sources are made (tests); an empty factory restores the X reader.
    static void SetFactory(Factory factory);

private:
    std::unique_ptr<RawInputSource> source_;
    int watch_ = 0;
};

}  // namespace vekora
