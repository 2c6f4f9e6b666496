// KeyboardModel: what the keyboard view shows, kept by the application core: the model's keys
// in view order with their labels and colours. The core reads the colours from here when it
// stores a user light, sends a music frame or previews the keyboard, so it never has to ask
// the view; every change is also told to the view.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/device/DeviceModel.h"
#include "app/device/KeyLight.h"

namespace vekora {

class KeyboardModel {
public:
    // The keys of the model's layout, unlabelled and unlit (none for a model without one).
    void Reset(DeviceModel model);

    const std::vector<int>& Keys() const { return keys_; }
    bool HasKey(int keyCode) const;

    void SetLabel(int keyCode, const std::wstring& label);
    void ClearLabels() { labels_.clear(); }
    // The labels that are set, by key code.
    const std::map<int, std::wstring>& Labels() const { return labels_; }

    // Sets one key's colour; keys not on the view are ignored. False for those.
    bool SetColour(int keyCode, std::uint32_t colour);
    void ClearColours();
    std::uint32_t Colour(int keyCode) const;
    // Every key of the view with its colour, in view order.
    std::vector<KeyLight> Colours() const;

private:
    std::vector<int> keys_;
    std::map<int, std::wstring> labels_;
    std::map<int, std::uint32_t> colours_;
};

}  // namespace vekora
