/*
 * Defines three lists of built-in effects, each row holding an effect id, a text id and an icon. A
 * list is chosen by the lighting family that TraitsOf reports for the model. FindEffect searches
 * the chosen list by effect id, and EffectListItems turns the entries into page items whose names
 * are looked up at call time. CustomLayoutEffect only reads the model traits.
 */
#include "app/features/lighting/EffectList.h"

#include <array>

#include "app/device/ModelTraits.h"

namespace vekora {
namespace {

// The sixteen effect pictures, by the effect id of the first family. Every family attaches
// them by position, whatever the entry's name.
constexpr std::string_view kContinued = "icon/icon_light_continued.png";
// The three tables share these pictures, and the long-report table uses kSingleOff twice.
constexpr std::string_view kSingleOn = "icon/icon_light_singleon.png";
constexpr std::string_view kSingleOff = "icon/icon_light_singleoff.png";
constexpr std::string_view kGlittering = "icon/icon_light_glittering.png";
constexpr std::string_view kFalling = "icon/icon_light_falling.png";
constexpr std::string_view kBreathing = "icon/icon_light_breathing.png";
constexpr std::string_view kSpectrum = "icon/icon_light_spectrum.png";
constexpr std::string_view kOutward = "icon/icon_light_outward.png";
constexpr std::string_view kScrolling = "icon/icon_light_scrolling.png";
constexpr std::string_view kAdrift = "icon/icon_light_adrift.png";
constexpr std::string_view kRotating = "icon/icon_light_rotating.png";
constexpr std::string_view kExplode = "icon/icon_light_explode.png";
constexpr std::string_view kLaunch = "icon/icon_light_launch.png";
constexpr std::string_view kRipples = "icon/icon_light_ripples.png";
constexpr std::string_view kTilt = "icon/icon_light_tilt.png";
constexpr std::string_view kShuttle = "icon/icon_light_shuttle.png";

// Effect ids 1 to 16 pair with text ids 201 to 216 in order.
constexpr std::array<EffectEntry, 16> kClassicEffects = {{
    {1, 201, kContinued},
    {2, 202, kSingleOn},
    {3, 203, kSingleOff},
    {4, 204, kGlittering},
    {5, 205, kFalling},
    {6, 206, kBreathing},
    {7, 207, kSpectrum},
    {8, 208, kOutward},
    {9, 209, kScrolling},
    {10, 210, kAdrift},
    {11, 211, kRotating},
    {12, 212, kExplode},
    {13, 213, kLaunch},
    {14, 214, kRipples},
    {15, 215, kTilt},
    {16, 216, kShuttle},
}};

// Ids 1 to 16 use text ids 221 to 236. The extra entry, id 0 with text 220, comes last even though
// its id is the lowest.
constexpr std::array<EffectEntry, 17> kLongReportEffects = {{
    {1, 221, kContinued},
    {2, 222, kSingleOn},
    {3, 223, kSingleOff},
    {4, 224, kGlittering},
    {5, 225, kFalling},
    {6, 226, kBreathing},
    {7, 227, kSpectrum},
    {8, 228, kOutward},
    {9, 229, kScrolling},
    {10, 230, kAdrift},
    {11, 231, kRotating},
    {12, 232, kExplode},
    {13, 233, kLaunch},
    {14, 234, kRipples},
    {15, 235, kTilt},
    {16, 236, kShuttle},
    {0, 220, kSingleOff},
}};

// Ids 6 and 14 are not offered; the later entries keep their ids but take the pictures by
// position.
constexpr std::array<EffectEntry, 15> kLibraryEffects = {{
    {1, 281, kContinued},
    {2, 282, kSingleOn},
    {3, 283, kSingleOff},
    {4, 284, kGlittering},
    {5, 285, kFalling},
    {7, 287, kSpectrum},
    {8, 288, kOutward},
    {9, 289, kScrolling},
    {10, 290, kAdrift},
    {11, 291, kRotating},
    {12, 292, kExplode},
    {13, 293, kLaunch},
    {15, 294, kRipples},
    {16, 295, kTilt},
    {17, 296, kShuttle},
}};

}  // namespace

// The family None and any unlisted family value give an empty span, so callers see an empty list.
std::span<const EffectEntry> EffectListForModel(DeviceModel model) {
    switch (TraitsOf(model).lighting) {
        case LightingFamily::General:
            return kClassicEffects;
        case LightingFamily::SingleColour:
            return kLongReportEffects;
        case LightingFamily::Rgb:
            return kLibraryEffects;
        case LightingFamily::None:
            break;
    }
    return {};
}

// Example: on a library model, id 6 gives nullptr and id 17 gives the shuttle entry.
const EffectEntry* FindEffect(DeviceModel model, int effectId) {
    for (const auto& entry : EffectListForModel(model)) {
        if (entry.effectId == effectId) {
            return &entry;
        }
    }
    return nullptr;
}

// `text` is called once per entry during this call, so the names follow the language in effect at
// that moment.
std::vector<EffectListItem> EffectListItems(DeviceModel model, const TextLookup& text) {
    std::vector<EffectListItem> items;
    for (const EffectEntry& e : EffectListForModel(model)) {
        items.push_back(EffectListItem{e.effectId, text(e.textId), std::string(e.icon)});
    }
    return items;
}

int CustomLayoutEffect(DeviceModel model) {
    return TraitsOf(model).customLayoutEffect;
}

}  // namespace vekora
