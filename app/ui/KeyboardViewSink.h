// KeyboardViewSink: the application's bridge from a model's key layout (app/device) to the
// toolkit's keyboard view. The toolkit knows nothing of the application; the application
// runs the model's layout routine into this sink, which places the view and adds one key item
// per layout key. Header-only: it is the only place that sees both sides.
#pragma once

#include <string>
#include <string_view>

#include "app/device/KeyboardLayouts.h"
#include "vkui/controls/VekoraKeyboardCtrl.h"

namespace vekora {

class KeyboardViewSink : public KeyboardLayoutSink {
public:
    explicit KeyboardViewSink(VKUI::VekoraKeyboardCtrl& view) : view_(view) {}

    void PlaceView(const KeyRect& r) override {
        view_.SetRect(VKUI::CRect(r.left, r.top, r.right, r.bottom));
    }
    void ResetOffset() override { view_.SetKeyPosition(0, 0); }
    void AddKey(std::wstring_view label, std::wstring_view name, int code,
                const KeyRect& r) override {
        view_.AddKeyItem(std::wstring(label).c_str(), std::wstring(name).c_str(),
                         static_cast<unsigned long>(code),
                         VKUI::CRect(r.left, r.top, r.right, r.bottom));
    }

private:
    VKUI::VekoraKeyboardCtrl& view_;
};

// Clears the view's keys and fills it with the model's layout; false (view untouched) for a
// model without a layout.
inline bool FillKeyboardView(DeviceModel m, VKUI::VekoraKeyboardCtrl& view) {
    if (!LayoutOf(m))
        return false;
    view.ClearItem();
    KeyboardViewSink sink(view);
    return RunLayoutRoutine(m, sink);
}

}  // namespace vekora
