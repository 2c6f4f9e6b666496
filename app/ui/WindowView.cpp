/*
 * Fans each core notification out unchanged to the registered listeners, one after another. Each
 * method is the same loop over listeners_, and the arguments are passed on as received. With no
 * listeners every call does nothing.
 */
#include "app/ui/WindowView.h"

namespace vekora {

void WindowView::ShowMessage(int textId) {
    // A listener that does not override a notification gets ViewListener's empty default, so the
    // loop can call every listener for every notification.
    for (AppView* l : listeners_)
        l->ShowMessage(textId);
}
void WindowView::ShowMessageBox(const std::wstring& text, const std::wstring& caption) {
    // The loop iterates listeners_ directly, so AddListener must not run from inside a
    // notification, since push_back could reallocate the vector being walked.
    for (AppView* l : listeners_)
        l->ShowMessageBox(text, caption);
}
void WindowView::ShowDiagnostic(const std::string& line) {
    for (AppView* l : listeners_)
        l->ShowDiagnostic(line);
}
void WindowView::ShowModel(DeviceModel model, const std::vector<int>& keys) {
    // Every listener gets a reference to the same keys vector, so none of them should expect its
    // own copy.
    for (AppView* l : listeners_)
        l->ShowModel(model, keys);
}
void WindowView::ShowUsbConnected(bool connected) {
    for (AppView* l : listeners_)
        l->ShowUsbConnected(connected);
}
void WindowView::MarkDeviceListEntry(int entry) {
    for (AppView* l : listeners_)
        l->MarkDeviceListEntry(entry);
}
void WindowView::SetKeyLabel(int keyCode, const std::wstring& label) {
    for (AppView* l : listeners_)
        l->SetKeyLabel(keyCode, label);
}
void WindowView::ClearKeyLabels() {
    for (AppView* l : listeners_)
        l->ClearKeyLabels();
}
void WindowView::SetKeyColours(const std::vector<KeyLight>& keys) {
    // The key list is not filtered or split per listener, and each one sees the whole vector.
    for (AppView* l : listeners_)
        l->SetKeyColours(keys);
}
void WindowView::ClearKeyColours() {
    for (AppView* l : listeners_)
        l->ClearKeyColours();
}
void WindowView::RedrawKeyboard() {
    for (AppView* l : listeners_)
        l->RedrawKeyboard();
}
void WindowView::ShowProfile(int profile) {
    for (AppView* l : listeners_)
        l->ShowProfile(profile);
}
void WindowView::ShowEffectList(const std::vector<EffectListItem>& items) {
    for (AppView* l : listeners_)
        l->ShowEffectList(items);
}
void WindowView::SelectEffect(std::optional<int> effectId) {
    // An empty optional is forwarded as is, so listeners must handle both "no effect selected" and
    // a selected id.
    for (AppView* l : listeners_)
        l->SelectEffect(effectId);
}
void WindowView::ShowUserLights(const std::vector<UserLightListItem>& items, int selectedIndex) {
    // selectedIndex is passed through without any range check against items.
    for (AppView* l : listeners_)
        l->ShowUserLights(items, selectedIndex);
}
void WindowView::ShowLocks(GameModeSwitches locks) {
    for (AppView* l : listeners_)
        l->ShowLocks(locks);
}
void WindowView::ShowMacros(const std::vector<StoredMacro>& macros) {
    for (AppView* l : listeners_)
        l->ShowMacros(macros);
}
void WindowView::ShowMusicPresets(const std::vector<MusicLayer>& presets, int selectedId) {
    // selectedId is forwarded unchecked, exactly as for selectedIndex above.
    for (AppView* l : listeners_)
        l->ShowMusicPresets(presets, selectedId);
}
void WindowView::ShowLanguage(int languageId) {
    for (AppView* l : listeners_)
        l->ShowLanguage(languageId);
}
void WindowView::ShowAutorun(bool on) {
    for (AppView* l : listeners_)
        l->ShowAutorun(on);
}

}  // namespace vekora
