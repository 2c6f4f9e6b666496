// LongFamilyDriver: the flows' steps for the keyboards of the long-report family (models 7 and
// 8): 520-byte reports, read-modify-writes of the keyboard's key map and light block with
// 80 ms pauses, the profile told with its own command. Model 6 is reset with this family's
// sequences too.
#pragma once

#include "app/core/family/DriverContext.h"
#include "app/core/family/FamilyDriver.h"

namespace vekora {

class LongFamilyDriver : public FamilyDriver {
public:
    explicit LongFamilyDriver(DriverContext context) : c_(context) {}

    std::optional<int> SelectProfile(int profile) override;
    void SendProfile(int, int, GameModeSwitches) override {}
    void SendShownEffect(int, int) override {}
    void SendKeyMap(int profile) override;
    void SendLightMode(int profile, int lightMode) override;
    void SendUserLight(int profile, int slot, int lightId) override;
    // The user-light upload already switched the keyboard to the slot's layout.
    void ShowCustomLayout(int, int) override {}
    void SendLocks(int profile, GameModeSwitches locks) override;
    void SendMacros(int profile) override;
    void ResetCurrent(ResetHost& host, int profile) override;
    void ResetAll(ResetHost& host) override;
    std::optional<std::vector<KeyLight>> ReadPreview(std::span<const int>) override {
        return std::nullopt;
    }
    void SendMusicFrame(std::span<const KeyLight> keys) override;
    KeyboardChange PollKeyboard(int profile, int lightMode, bool windowShown) override;
    void EndPoll() override {}

private:
    DriverContext c_;
};

}  // namespace vekora
