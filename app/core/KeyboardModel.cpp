/*
 * Holds the keyboard view's key codes, taken in layout order from the model's layout, plus labels
 * and colours in maps keyed by key code. Reset has to run first: SetColour accepts only keys it
 * loaded, and Colours() reports exactly those keys.
 */
#include "app/core/KeyboardModel.h"

#include <algorithm>

#include "app/device/KeyboardLayouts.h"

namespace vekora {

void KeyboardModel::Reset(DeviceModel model) {
    keys_.clear();
    labels_.clear();
    colours_.clear();
    // A model without a layout leaves the key list empty, so every later SetColour returns false
    // and Colours() is empty.
    if (const KeyboardLayout* layout = LayoutOf(model)) {
        for (const LayoutKey& key : layout->keys) {
            keys_.push_back(key.code);
        }
    }
}

bool KeyboardModel::HasKey(int keyCode) const {
    return std::find(keys_.begin(), keys_.end(), keyCode) != keys_.end();
}

void KeyboardModel::SetLabel(int keyCode, const std::wstring& label) {
    // An empty label erases the entry, so Labels() holds only keys with text.
    if (label.empty()) {
        labels_.erase(keyCode);
    } else {
        labels_[keyCode] = label;
    }
}

bool KeyboardModel::SetColour(int keyCode, std::uint32_t colour) {
    if (!HasKey(keyCode)) {
        return false;
    }
    // Colour 0 means unlit and is erased rather than stored, matching the 0 that Colour() returns
    // for a missing entry.
    if (colour == 0) {
        colours_.erase(keyCode);
    } else {
        colours_[keyCode] = colour;
    }
    return true;
}

void KeyboardModel::ClearColours() {
    colours_.clear();
}

std::uint32_t KeyboardModel::Colour(int keyCode) const {
    const auto it = colours_.find(keyCode);
    return it == colours_.end() ? 0u : it->second;
}

std::vector<KeyLight> KeyboardModel::Colours() const {
    std::vector<KeyLight> out;
    out.reserve(keys_.size());
    for (int code : keys_) {
        // Unlit keys are listed with 0, so three view keys with one lit give three entries, two of
        // them 0.
        out.push_back(KeyLight{code, Colour(code)});
    }
    return out;
}

}  // namespace vekora
