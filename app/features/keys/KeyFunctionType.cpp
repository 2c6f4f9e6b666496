/*
 * Maps a stored macro_type integer to the name of its KeyFunctionType. An integer that matches no
 * enumerator falls through the switch to an empty view, and IsKeyFunctionType relies on that empty
 * result as its validity test.
 */
#include "app/features/keys/KeyFunctionType.h"

namespace vekora {

std::string_view KeyFunctionTypeName(int macroType) {
    switch (static_cast<KeyFunctionType>(macroType)) {
        case KeyFunctionType::Default:
            return "Default";
        case KeyFunctionType::SystemCommand:
            return "SystemCommand";
        case KeyFunctionType::MultimediaCommand:
            return "MultimediaCommand";
        case KeyFunctionType::Macro:
            return "Macro";
        case KeyFunctionType::MouseButton:
            return "MouseButton";
        case KeyFunctionType::KeyCombination:
            return "KeyCombination";
        case KeyFunctionType::SingleKey:
            return "SingleKey";
        case KeyFunctionType::Disabled:
            return "Disabled";
    }
    // This is reached for stored values that match no case of the enum.
    return {};
}

bool IsKeyFunctionType(int macroType) {
    return !KeyFunctionTypeName(macroType).empty();
}

}  // namespace vekora
