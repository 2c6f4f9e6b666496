/*
 * Holds the six keyboard-view layouts and turns a device model into one of them. Layouts() builds
 * its table once, on first call, pairing each LayoutId with its name, view rectangle and key span
 * from LayoutData. LayoutIdOf maps models onto ids, and LayoutOf and RunLayoutRoutine both go
 * through that mapping, so a model added there needs a matching table row.
 */
#include "app/device/KeyboardLayouts.h"

#include <array>

#include "app/device/LayoutData.h"

namespace vekora {
namespace {

const std::array<KeyboardLayout, 6>& Layouts() {
    static const std::array<KeyboardLayout, 6> kLayouts = {{
        {LayoutId::K61, "61-key", {225, 175, 885, 410}, layouts::Keys61()},
        {LayoutId::Cnc61, "CNC 61-key", {225, 190, 866, 431}, layouts::KeysCnc61()},
        {LayoutId::K61SingleLight,
         "61-key single colour",
         {225, 175, 885, 411},
         layouts::Keys61SingleLight()},
        {LayoutId::K68, "68-key", {225, 175, 868, 404}, layouts::Keys68()},
        {LayoutId::K87, "87-key", {200, 175, 900, 441}, layouts::Keys87()},
        {LayoutId::K98, "98-key", {200, 175, 900, 430}, layouts::Keys98()},
    }};
    return kLayouts;
}

// Two pairs of models share a layout: K61SingleLight with K61SE, and both 87-key models. Any model
// not listed, such as K64, falls to default and gets nothing.
std::optional<LayoutId> LayoutIdOf(DeviceModel m) {
    switch (m) {
        case DeviceModel::K61:
            return LayoutId::K61;
        case DeviceModel::K61Cnc:
            return LayoutId::Cnc61;
        case DeviceModel::K61SingleLight:
        case DeviceModel::K61SE:
            return LayoutId::K61SingleLight;
        case DeviceModel::K68:
            return LayoutId::K68;
        case DeviceModel::K87SingleLight:
        case DeviceModel::K87Rgb:
            return LayoutId::K87;
        case DeviceModel::K98Rgb:
            return LayoutId::K98;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::span<const KeyboardLayout> AllKeyboardLayouts() {
    return Layouts();
}

const KeyboardLayout* LayoutOf(DeviceModel m) {
    const std::optional<LayoutId> id = LayoutIdOf(m);
    if (!id)
        return nullptr;
    for (const KeyboardLayout& layout : Layouts()) {
        if (layout.id == *id)
            return &layout;
    }
    return nullptr;
}

bool RunLayoutRoutine(DeviceModel m, KeyboardLayoutSink& sink) {
    const KeyboardLayout* layout = LayoutOf(m);
    if (!layout)
        return false;
    // The offset is reset after placing the view and before the first key, because the sink adds
    // it to every key rectangle that follows. A leftover offset would shift the whole layout.
    sink.PlaceView(layout->viewRect);
    sink.ResetOffset();
    // Keys go in table order, row by row, and the label text is passed as both label and name.
    for (const LayoutKey& key : layout->keys)
        sink.AddKey(key.label, key.label, key.code, key.rect);
    return true;
}

}  // namespace vekora
