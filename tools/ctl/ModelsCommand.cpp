/*
 * Lists every model in `kAllDeviceModels` with its code, name, keyboard description, view layout,
 * driving family, settings database stem and detection signature. Output is a fixed-width text
 * table, or a JSON array with --json. The helpers write "-" for a missing fact, and the JSON
 * branch turns that "-" back into null. The command never calls `ctx.Open()`, so it reads only the
 * built-in model tables.
 */
#include <string>

#include "Commands.h"
#include "Context.h"

#include "app/device/DeviceModel.h"
#include "app/device/DeviceRecords.h"
#include "app/device/KeyboardLayouts.h"
#include "app/device/ModelCatalogue.h"
#include "app/device/ModelNames.h"
#include "app/device/ModelTraits.h"

namespace vekora::ctl {
namespace {

// Turns an empty view into `ifEmpty` ("-" by default) so the table never has a blank column.
std::string Text(std::string_view s, std::string_view ifEmpty = "-") {
    return std::string(s.empty() ? ifEmpty : s);
}

// How the scan recognises the model: ids and the product string, or "-" when no keyboard of
// this model is detected.
std::string Detection(DeviceModel m) {
    // The first startup entry for the model wins. Ids print as four hex digits each, e.g. vendor
    // 0x12 and product 0xab give "0012:00ab", which fits the 16-byte buffer.
    for (const KnownDevice& k : StartupKnownDevices()) {
        if (k.model != m)
            continue;
        char ids[16];
        std::snprintf(ids, sizeof ids, "%04x:%04x", k.vendorId, k.productId);
        std::string name;
        // The wide product name is narrowed one character at a time. Anything outside ASCII
        // becomes '?'.
        for (wchar_t c : k.productName)
            name += static_cast<char>(c < 0x80 ? c : '?');
        return std::string(ids) + " \"" + name + "\"";
    }
    return "-";
}

std::string LayoutText(DeviceModel m) {
    const KeyboardLayout* layout = LayoutOf(m);
    return layout ? std::string(layout->name) : "-";
}

int Run(Context& ctx, const CommandArgs& args) {
    if (!args.positional.empty()) {
        return ctx.UsageError("models", "takes no arguments");
    }
    if (ctx.json()) {
        Json list = Json::Array();
        for (DeviceModel m : kAllDeviceModels) {
            Json j = Json::Object();
            j.Set("model", ToCode(m));
            j.Set("model_name", DeviceModelName(m));
            j.Set("keyboard", KeyboardDescription(m));
            // Absent facts are null in JSON; the text table writes "-" for them.
            const auto orNull = [](const std::string& text) {
                // Any fact whose text is exactly "-" becomes JSON null, including the "-" that
                // `Text` and `Detection` use for absent values.
                return text == "-" ? Json() : Json(text);
            };
            j.Set("layout", orNull(LayoutText(m)));
            j.Set("driven_by", KeyboardFamilyName(TraitsOf(m).family));
            j.Set("database", orNull(Text(DatabaseStem(m))));
            j.Set("detected_as", orNull(Detection(m)));
            list.Push(std::move(j));
        }
        ctx.EmitJson(Json::Object().Set("models", std::move(list)));
        return kExitOk;
    }
    std::FILE* out = ctx.out();
    // The header and the rows use the same column widths so the columns line up. Longer values
    // push later columns right rather than being cut.
    std::fprintf(out, "%4s  %-15s %-28s %-21s %-15s %-22s %s\n", "code", "model", "keyboard",
                 "view layout", "driven by", "database", "detected as");
    for (DeviceModel m : kAllDeviceModels) {
        std::fprintf(out, "%4d  %-15s %-28s %-21s %-15s %-22s %s\n", ToCode(m),
                     Text(DeviceModelName(m)).c_str(), Text(KeyboardDescription(m)).c_str(),
                     LayoutText(m).c_str(), Text(KeyboardFamilyName(TraitsOf(m).family)).c_str(),
                     Text(DatabaseStem(m)).c_str(), Detection(m).c_str());
    }
    return kExitOk;
}

}  // namespace

const Command& ModelsCommand() {
    static const Command c{"models",
                           "list the keyboard models this program knows",
                           "usage: vekora-ctl models [--json]\n"
                           "\n"
                           "Lists every model code with its keyboard, view layout, how it is\n"
                           "driven, its settings database and how a keyboard of it is detected.\n",
                           {},
                           Run};
    return c;
}

}  // namespace vekora::ctl
