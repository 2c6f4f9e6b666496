// RecordingView: the one AppView of the tests. It records every notification in order (as a
// short text in `log`, so a test can check what came and in which order) and keeps a plain
// model of what a window would show: messages, key labels and colours, lists, profile, locks.
// Redraws are counted: a test can tell that a change was painted, not only told.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AppView.h"

namespace vekora::testing {

// Every override both updates a field and appends one entry to `log` through Log, so a test can
// check the resulting state and the order of calls separately.
class RecordingView : public AppView {
public:
    void ShowMessage(int textId) override {
        messages.push_back(textId);
        Log("message " + std::to_string(textId));
    }
    void ShowMessageBox(const std::wstring& text, const std::wstring& caption) override {
        boxes.push_back({text, caption});
        Log("box");
    }
    void ShowDiagnostic(const std::string& line) override {
        diagnostics.push_back(line);
        Log("diagnostic");
    }
    // A new model empties labels and colours, so nothing set for an earlier model survives into
    // the next one.
    void ShowModel(DeviceModel m, const std::vector<int>& keys) override {
        model = m;
        viewKeys = keys;
        labels.clear();
        colours.clear();
        Log("model " + std::to_string(ToCode(m)));
    }
    void ShowUsbConnected(bool connected) override {
        usb.push_back(connected);
        Log(connected ? "usb on" : "usb off");
    }
    void MarkDeviceListEntry(int entry) override {
        entries.push_back(entry);
        Log("entry " + std::to_string(entry));
    }
    // An empty label removes the key instead of storing empty text, so a key is present in
    // `labels` only while it shows some text.
    void SetKeyLabel(int keyCode, const std::wstring& label) override {
        if (label.empty()) {
            labels.erase(keyCode);
        } else {
            labels[keyCode] = label;
        }
        Log("label " + std::to_string(keyCode));
    }
    void ClearKeyLabels() override {
        labels.clear();
        Log("clear labels");
    }
    // Merges rather than replaces: keys missing from the list keep their earlier colour until
    // ClearKeyColours or ShowModel. The log records only the list's size; for example, three keys
    // give "colours 3".
    void SetKeyColours(const std::vector<KeyLight>& keys) override {
        for (const KeyLight& k : keys) {
            colours[k.keyCode] = k.colour;
        }
        Log("colours " + std::to_string(keys.size()));
    }
    void ClearKeyColours() override {
        colours.clear();
        Log("clear colours");
    }
    void RedrawKeyboard() override {
        ++redraws;
        Log("redraw");
    }
    // `profile` keeps only the latest value, while `profilesShown` keeps every call in order,
    // repeats included.
    void ShowProfile(int p) override {
        profile = p;
        profilesShown.push_back(p);
        Log("profile " + std::to_string(p));
    }
    void ShowEffectList(const std::vector<EffectListItem>& items) override {
        effects = items;
        Log("effects");
    }
    void SelectEffect(std::optional<int> effectId) override {
        selectedEffect = effectId;
        // An empty optional is logged as "effect none".
        Log("effect " + (effectId ? std::to_string(*effectId) : std::string("none")));
    }
    void ShowUserLights(const std::vector<UserLightListItem>& items, int selectedIndex) override {
        userLights = items;
        userLightSelection = selectedIndex;
        Log("user lights");
    }
    void ShowLocks(GameModeSwitches l) override {
        locks = l;
        Log("locks");
    }
    void ShowMacros(const std::vector<StoredMacro>& list) override {
        macros = list;
        Log("macros");
    }
    void ShowMusicPresets(const std::vector<MusicLayer>& list, int selectedId) override {
        presets = list;
        selectedPreset = selectedId;
        Log("presets");
    }
    void ShowLanguage(int id) override {
        language = id;
        Log("language " + std::to_string(id));
    }
    void ShowAutorun(bool on) override {
        autorun = on;
        Log(on ? "autorun on" : "autorun off");
    }

    // How many entries of the log start with `prefix`.
    int Count(const std::string& prefix) const {
        // rfind with position 0 can match only at the start, so this is a prefix test. For
        // example, Count("usb") counts both "usb on" and "usb off", and Count("label") counts
        // every "label N" entry.
        int n = 0;
        for (const std::string& entry : log) {
            n += entry.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    struct Box {
        std::wstring text;
        std::wstring caption;
    };
    std::vector<std::string> log;
    std::vector<int> messages;
    std::vector<Box> boxes;
    std::vector<std::string> diagnostics;
    // Empty until the first ShowModel, so a test can tell "never shown" apart from any model.
    std::optional<DeviceModel> model;
    std::vector<int> viewKeys;
    // One element per call, in order, so a sequence such as connect, disconnect, connect can be
    // checked.
    std::vector<bool> usb;
    std::vector<int> entries;
    std::map<int, std::wstring> labels;
    std::map<int, std::uint32_t> colours;
    int redraws = 0;
    int profile = 0;
    std::vector<int> profilesShown;
    std::vector<EffectListItem> effects;
    std::optional<int> selectedEffect;
    std::vector<UserLightListItem> userLights;
    int userLightSelection = -2;  // -2: never told
    GameModeSwitches locks;
    std::vector<StoredMacro> macros;
    std::vector<MusicLayer> presets;
    // Starts at -1; ShowMusicPresets overwrites it with whatever id it is given.
    int selectedPreset = -1;
    int language = 0;
    bool autorun = false;

private:
    // Takes the entry by value and moves it into the log.
    void Log(std::string entry) { log.push_back(std::move(entry)); }
};

}  // namespace vekora::testing
