// FamilyDriver: how the flows reach a keyboard of one family. DeviceSync holds one driver per
// family (short reports, long reports, device library, and one that sends nothing) and picks
// the one of the current model from the model-traits table once per flow; no flow asks which
// family it talks to.
//
// Every method is one step of the flows of the synchronisation, with the exact reports and
// pauses of its family. What a step sends comes from the store (key assignments, macros,
// user-light colours) or from its arguments. A failing report never stops a step: the
// keyboards give no reliable answer to most writes.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "app/device/KeyLight.h"
#include "app/device/protocol/ProtocolBuffers.h"

namespace vekora {

// What the flows offer the reset sequences of a family.
class ResetHost {
public:
    virtual ~ResetHost() = default;
    // Flow B for `profile` through the model's own family.
    virtual void LoadProfile(int profile) = 0;
    // The pages show `profile` (title, labels, light mode, locks); nothing is sent.
    virtual void ShowProfile(int profile) = 0;
    // `mode` becomes the profile's stored light mode and the current one, and is shown.
    virtual void SetLightMode(int profile, int mode) = 0;
    // A protocol pause.
    virtual void Pause(int ms) = 0;
    // With the music page shown, the music frames start again.
    virtual void ResumeMusic() = 0;
};

// What the keyboard changed by itself, as a synchronisation found it.
struct KeyboardChange {
    std::optional<int> profile;  // a valid profile other than the current one
    // The light mode the keyboard reports (long family; never 0). It is taken over when it
    // differs from the current one once a profile change has been taken over.
    std::optional<int> lightMode;
};

// The pauses of the reset sequences.
inline constexpr int kResetStepPauseMs = 100;
inline constexpr int kFactoryResetPauseMs = 500;
// The light mode a reset leaves behind on the long-family and library keyboards, and on the
// short-family ones.
inline constexpr int kResetLightMode = 10;
inline constexpr int kShortResetLightMode = 1;

class FamilyDriver {
public:
    virtual ~FamilyDriver() = default;

    // Flow B, steps 1 to 3: tells the keyboard that `profile` is current. The long family
    // answers with the light mode the keyboard keeps for the profile.
    virtual std::optional<int> SelectProfile(int profile) = 0;
    // What a profile load sends after selecting it: the short family carries the profile
    // number in each upload and gets the key map, the light mode and the locks, in that order.
    virtual void SendProfile(int profile, int lightMode, GameModeSwitches locks) = 0;
    // What showing a profile's effect sends without a profile upload (a profile the keyboard
    // chose by itself, the lighting page's effect tab): the short family sends the light mode.
    virtual void SendShownEffect(int profile, int lightMode) = 0;

    // Flow C: the stored key map of `profile`.
    virtual void SendKeyMap(int profile) = 0;
    // Flow D.
    virtual void SendLightMode(int profile, int lightMode) = 0;
    // Flow E: user light `lightId`'s stored colours into custom slot 1..5.
    virtual void SendUserLight(int profile, int slot, int lightId) = 0;
    // After a user light went into `slot`: the keyboard shows its custom layout.
    virtual void ShowCustomLayout(int profile, int slot) = 0;
    // Flow F.
    virtual void SendLocks(int profile, GameModeSwitches locks) = 0;
    // Flow G: every stored macro.
    virtual void SendMacros(int profile) = 0;

    // Flow H, steps 3 to 5, after the profile's stored data was reset.
    virtual void ResetCurrent(ResetHost& host, int profile) = 0;
    // Flow I, steps 3 to 5, after every profile's stored data was reset and profile 1 shown.
    virtual void ResetAll(ResetHost& host) = 0;

    // Flow J, step 1: the keyboard's current colours of the view's keys, where it has any.
    virtual std::optional<std::vector<KeyLight>> ReadPreview(std::span<const int> viewKeys) = 0;
    // Flow J, step 2: one music frame of the view's colours.
    virtual void SendMusicFrame(std::span<const KeyLight> keys) = 0;
    // Flow J, step 3: what the keyboard changed by itself. EndPoll follows in every case, after
    // a change was taken over.
    virtual KeyboardChange PollKeyboard(int profile, int lightMode, bool windowShown) = 0;
    virtual void EndPoll() = 0;
};

}  // namespace vekora
