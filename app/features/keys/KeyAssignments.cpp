/*
 * Builds the KeyAssignment records the key menu stores. Each public maker chooses a type, two
 * values and a label, and the private Make packs them with the type's numeric code. Command
 * assignments take their type and text id from the command tables and return nothing for codes
 * found in none of them. Key assignments turn captured virtual keys into HID usages and names,
 * after mapping the generic modifiers to the left-hand ones through SidedVirtualKey.
 */
#include "app/features/keys/KeyAssignments.h"

#include "app/device/VirtualKeys.h"
#include "app/features/keys/KeyCommands.h"
#include "app/features/keys/KeyFunctionType.h"
#include "app/features/keys/VirtualKeyNames.h"

namespace vekora {
namespace {

KeyAssignment Make(KeyFunctionType type, int value, int value2, std::wstring label) {
    KeyAssignment a{};
    a.macro_type = ToCode(type);
    a.macro_value = value;
    a.macro_value2 = value2;
    a.macro_desc = std::move(label);
    return a;
}

// A code of 0 means "no key" and stays 0, so a missing modifier yields value2 0. Other codes are
// mapped to the sided key and looked up, and give 0 when no usage is found.
int UsageOfVirtualKey(int virtualKey) {
    if (virtualKey == 0) {
        return 0;
    }
    return FindKeyCodeOfVirtualKey(SidedVirtualKey(virtualKey)).value_or(0);
}

}  // namespace

int SidedVirtualKey(int virtualKey) {
    switch (virtualKey) {
        case vk::kShift:
            return vk::kLeftShift;
        case vk::kControl:
            return vk::kLeftControl;
        case vk::kMenu:
            return vk::kLeftMenu;
        default:
            return virtualKey;
    }
}

KeyAssignment MakeDefaultAssignment() {
    return KeyAssignment{};
}

KeyAssignment MakeFnAssignment() {
    return Make(KeyFunctionType::KeyCombination, kFnUsage, 0, L"Fn");
}

KeyAssignment MakeDisabledAssignment() {
    return Make(KeyFunctionType::Disabled, kDisabledValue, 0, L"Disable");
}

std::optional<KeyAssignment> MakeCommandAssignment(int code, const TextLookup& text) {
    const std::optional<KeyFunctionType> type = CommandFunctionType(code);
    if (!type) {
        return std::nullopt;
    }
    return Make(*type, code, 0, text(CommandTextId(code)));
}

KeyAssignment MakeKeyAssignment(int mainVirtualKey, int modifierVirtualKey) {
    const std::wstring mainName(VirtualKeyName(SidedVirtualKey(mainVirtualKey)));
    std::wstring label = mainName;
    // Example: main 0x41 with modifier vk::kControl maps the modifier to vk::kLeftControl and
    // gives the label "Ctrl+A". With main 0 the main name is empty, so the label ends in "+".
    if (modifierVirtualKey != 0) {
        label = std::wstring(VirtualKeyName(SidedVirtualKey(modifierVirtualKey))) + L"+" + mainName;
    }
    return Make(KeyFunctionType::KeyCombination, UsageOfVirtualKey(mainVirtualKey),
                UsageOfVirtualKey(modifierVirtualKey), std::move(label));
}

KeyAssignment MakeMacroAssignment(const MacroDefinition& macro) {
    return Make(KeyFunctionType::Macro, macro.macro_id, 0, macro.name);
}

}  // namespace vekora
