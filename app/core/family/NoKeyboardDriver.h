// NoKeyboardDriver: the family driver of a model without a keyboard behind it (placeholders)
// and of every model while no keyboard is connected: nothing is sent, no pause is taken.
#pragma once

#include "app/core/family/FamilyDriver.h"

namespace vekora {

class NoKeyboardDriver : public FamilyDriver {
public:
    std::optional<int> SelectProfile(int) override { return std::nullopt; }
    void SendProfile(int, int, GameModeSwitches) override {}
    void SendShownEffect(int, int) override {}
    void SendKeyMap(int) override {}
    void SendLightMode(int, int) override {}
    void SendUserLight(int, int, int) override {}
    void ShowCustomLayout(int, int) override {}
    void SendLocks(int, GameModeSwitches) override {}
    void SendMacros(int) override {}
    // Only the pages follow.
    void ResetCurrent(ResetHost& host, int profile) override { host.ShowProfile(profile); }
    void ResetAll(ResetHost&) override {}
    std::optional<std::vector<KeyLight>> ReadPreview(std::span<const int>) override {
        return std::nullopt;
    }
    void SendMusicFrame(std::span<const KeyLight>) override {}
    KeyboardChange PollKeyboard(int, int, bool) override { return {}; }
    void EndPoll() override {}
};

}  // namespace vekora
