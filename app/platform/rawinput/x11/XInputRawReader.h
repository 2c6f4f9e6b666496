// XInputRawReader: raw key and button events of the whole X session through XInput 2.
//
// It selects RawKeyPress/Release and RawButtonPress/Release on the root window for the master
// devices only (selecting all devices would deliver each event twice, once per slave), on a
// connection of its own. Raw events carry no modifier state and no pointer position: the
// layout character comes from the XKB keymap (group of the moment, first shift level) and the
// position is asked of the server at each button event. Keymap and group changes are followed
// through XKB notifications.
//
// What a session allows: under an X server every client may read raw events, so recording sees
// keys typed into any window. Under XWayland the compositor only passes input to X clients
// while one of their windows has the focus, so recording and key capture see only what is
// typed while the program's own window is focused (the key capture dialog always is; for
// macros the user keeps the editor focused).
#pragma once

#include <memory>
#include <string>

#include "app/platform/loop/Poller.h"
#include "app/platform/rawinput/RawInputSource.h"
#include "app/platform/rawinput/RawInputTracker.h"

namespace vekora {

class XInputRawReader : public RawInputSource {
public:
    explicit XInputRawReader(Callback callback);
    ~XInputRawReader() override;

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;
    bool Start() override;
    void Stop() override;
    bool Running() const override { return running_; }
    const std::string& Error() const override { return error_; }

private:
    struct X;
    bool Connect();
    void Select(bool on);
    void HandleEvents();
    char32_t LayoutCharacter(int keycode) const;
    void Kick();

    Callback callback_;
    std::unique_ptr<X> x_;
    Poller poller_;
    int kickFd_ = -1;
    bool running_ = false;
    std::string error_;
    RawInputTracker tracker_;
};

}  // namespace vekora
