// AppView: everything the application core tells whatever shows it: the main window, the
// terminal of vekora-ctl, or a test's recording view. It is the one view interface.
//
// Every call is a notification that carries copies of what it shows; the core never asks the
// view anything back (what the view would hold, such as the key colours, is state the core
// keeps). That is what lets the window receive these calls on its own thread, in the order
// the core made them, through a queue (QueuedView) while the core runs on its thread.
//
// Nothing here is a toolkit type. Add a notification when a page needs to show something new.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/device/DeviceModel.h"
#include "app/device/KeyLight.h"
#include "app/device/Records.h"
#include "app/device/protocol/ProtocolBuffers.h"
#include "app/features/lighting/EffectList.h"
#include "app/features/lighting/UserLightList.h"

namespace vekora {

class AppView {
public:
    virtual ~AppView() = default;

    // ---- Messages ----

    // Shows the localised text `textId` ("Device connected!", "Set Successful!", ...).
    virtual void ShowMessage(int textId) = 0;
    // Shows a message box with an untranslated text and caption (a failed library load).
    virtual void ShowMessageBox(const std::wstring& text, const std::wstring& caption) = 0;
    // A line for the log or a details area (a macro area that does not fit, a damaged
    // database, ...): neither a message nor a result.
    virtual void ShowDiagnostic(const std::string& line) = 0;

    // ---- The keyboard and the device state ----

    // The window is laid out for `model` (pictures, keyboard view with `keys` in view order).
    virtual void ShowModel(DeviceModel model, const std::vector<int>& keys) = 0;
    // Whether a keyboard is connected ("sysbtn_usb.png" / "sysbtn_usb_none.png").
    virtual void ShowUsbConnected(bool connected) = 0;
    // Marks entry 0..2 of the device list as the current one.
    virtual void MarkDeviceListEntry(int entry) = 0;

    // ---- The keyboard view ----

    // Sets the label shown on a key (an empty label shows the key's own print).
    virtual void SetKeyLabel(int keyCode, const std::wstring& label) = 0;
    virtual void ClearKeyLabels() = 0;
    // Sets the colours of the listed keys (0x00BBGGRR; 0 = unlit); other keys keep theirs.
    virtual void SetKeyColours(const std::vector<KeyLight>& keys) = 0;
    // Every key unlit.
    virtual void ClearKeyColours() = 0;
    // Repaints the keyboard view after a batch of label or colour changes.
    virtual void RedrawKeyboard() = 0;

    // ---- Profile, lighting, locks ----

    // The profile is now current: its title (texts 31..35) on the profile button.
    virtual void ShowProfile(int profile) = 0;
    // Replaces the built-in effect list.
    virtual void ShowEffectList(const std::vector<EffectListItem>& items) = 0;
    // Selects the entry with the effect id; nothing, or an id not in the list, selects none.
    virtual void SelectEffect(std::optional<int> effectId) = 0;
    // Replaces the user-light list; `selectedIndex` is -1 for no selection.
    virtual void ShowUserLights(const std::vector<UserLightListItem>& items, int selectedIndex) = 0;
    // The three game-mode locks of the current profile.
    virtual void ShowLocks(GameModeSwitches locks) = 0;

    // ---- Macros and music ----

    // Replaces the macro list: every stored macro with its steps, in list order.
    virtual void ShowMacros(const std::vector<StoredMacro>& macros) = 0;
    // Replaces the music preset list; `selectedId` is the selected preset (0 for none).
    virtual void ShowMusicPresets(const std::vector<MusicLayer>& presets, int selectedId) = 0;

    // ---- Settings ----

    // The interface language changed (or is shown first): every text is to be refreshed.
    virtual void ShowLanguage(int languageId) = 0;
    virtual void ShowAutorun(bool on) = 0;
};

}  // namespace vekora
