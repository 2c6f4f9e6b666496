// ShortFamilyDriver: the flows' steps for the keyboards of the short-report family (models 1,
// 5 and 6): 65-byte commands and 64-byte data blocks, the profile number carried in every
// upload. Models 1 and 5 also have the per-key colour area (user lights, live preview, music
// frames); model 6 has not.
#pragma once

#include "app/core/family/DriverContext.h"
#include "app/core/family/FamilyDriver.h"

namespace vekora {

class ShortFamilyDriver : public FamilyDriver {
public:
    explicit ShortFamilyDriver(DriverContext context) : c_(context) {}

    std::optional<int> SelectProfile(int profile) override;
    void SendProfile(int profile, int lightMode, GameModeSwitches locks) override;
    void SendShownEffect(int profile, int lightMode) override;
    void SendKeyMap(int profile) override;
    void SendLightMode(int profile, int lightMode) override;
    void SendUserLight(int profile, int slot, int lightId) override;
    void ShowCustomLayout(int profile, int slot) override;
    void SendLocks(int profile, GameModeSwitches locks) override;
    void SendMacros(int profile) override;
    void ResetCurrent(ResetHost& host, int profile) override;
    void ResetAll(ResetHost& host) override;
    std::optional<std::vector<KeyLight>> ReadPreview(std::span<const int> viewKeys) override;
    void SendMusicFrame(std::span<const KeyLight> keys) override;
    KeyboardChange PollKeyboard(int profile, int lightMode, bool windowShown) override;
    void EndPoll() override;

private:
    bool HasColourArea() const;

    DriverContext c_;
};

}  // namespace vekora
