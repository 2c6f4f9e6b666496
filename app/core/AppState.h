// AppState: the one record of the application's state. The application core owns it; the
// device flows, the device handling and every user operation read and change this record
// only, so nothing is copied between records by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/device/DeviceModel.h"
#include "app/device/DeviceRecords.h"
#include "app/device/protocol/ProtocolBuffers.h"

namespace vekora {

// The pages of the main window (there is no page 4).
inline constexpr int kKeyPage = 1;
inline constexpr int kLightingPage = 2;
inline constexpr int kFunctionPage = 3;
inline constexpr int kMusicPage = 5;

struct AppState {
    // ---- The keyboard ----
    // The model shown; K98Rgb until the first scan or a model choice changes it.
    DeviceModel model = DeviceModel::K98Rgb;
    // A keyboard of `model` is connected.
    bool connected = false;
    // Picks the revised 61-key tables; set by connections, cleared only with a new core.
    bool revisionFlag = false;
    // The device manager's index of the keyboard every report goes to.
    int deviceIndex = 0;
    // The keyboards the scan can report, with their online flags and device indexes.
    std::vector<KnownDevice> knownDevices = StartupKnownDevices();
    // Handed to the device library when an RGB keyboard is opened (the main window).
    void* window = nullptr;

    // ---- Settings of the moment ----
    int profile = 1;         // 1..5, "Profile A".."Profile E"
    int lightMode = 0;       // the current effect id, or the custom-layout value
    int customSlot = 1;      // the keyboard's custom lighting slot 1..5 in use
    GameModeSwitches locks;  // of the current profile
    int language = 0;        // the interface language id (2052 Chinese, else English)
    bool autorun = false;    // the program starts at login

    // ---- The window ----
    // Set once start-up has finished: connect and disconnect messages are shown from then on.
    bool initialised = false;
    int page = kKeyPage;
    bool musicRunning = false;
    // The lighting page shows the built-in effect list: the tick mirrors the keyboard's colours.
    bool colourPreview = false;
    // The window is shown and not minimised (the RGB keyboards' profile is polled only then).
    bool windowShown = true;
    // The time of the last synchronisation from the keyboard, if any.
    std::optional<std::int64_t> lastSyncMs;
};

}  // namespace vekora
