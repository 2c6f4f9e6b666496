// LibraryFamilyDriver: the flows' steps for the RGB keyboards driven through the device
// library (models 9 and 10). Each step reads what it sends from the store and hands it to
// LibraryUploads, which calls libTarnexio.so (and skips every call while the library is
// missing or no keyboard is open).
#pragma once

#include "app/core/family/DriverContext.h"
#include "app/core/family/FamilyDriver.h"
#include "app/device/libcalls/LibraryUploads.h"

namespace vekora {

class LibraryFamilyDriver : public FamilyDriver {
public:
    LibraryFamilyDriver(DriverContext context, LibraryUploads& uploads)
        : c_(context), uploads_(uploads) {}

    std::optional<int> SelectProfile(int profile) override;
    void SendProfile(int, int, GameModeSwitches) override {}
    void SendShownEffect(int, int) override {}
    void SendKeyMap(int profile) override;
    void SendLightMode(int profile, int lightMode) override;
    void SendUserLight(int profile, int slot, int lightId) override;
    void ShowCustomLayout(int profile, int slot) override;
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
    LibraryUploads& uploads_;
};

}  // namespace vekora
