// `vekora-ctl devices`: the keyboards the device scan finds, with the known model each is.
#include "Commands.h"
#include "Context.h"
#include "app/device/ModelCatalogue.h"
#include "app/device/ModelNames.h"
#include "app/device/manager/DeviceManager.h"
#include "app/store/Utf8.h"

namespace vekora::ctl {
namespace {

// Opens the context first (lock, scan, core), then walks the manager's device list by position. A
// device's model comes from the known-device record whose deviceIndex equals that position, else
// it stays None.
int Run(Context& ctx, const CommandArgs& args) {
    if (!args.positional.empty()) {
        return ctx.UsageError("devices", "takes no arguments");
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    Json list = Json::Array();
    const auto& found = ctx.core().Devices().Devices();
    for (size_t i = 0; i < found.size(); ++i) {
        const KeyboardDevice& d = *found[i];
        DeviceModel model = DeviceModel::None;
        // There is no break, so if several records carry the same index, the last one wins.
        for (const KnownDevice& k : ctx.state().knownDevices) {
            if (k.deviceIndex == static_cast<int>(i)) {
                model = k.model;
            }
        }
        // A device is current only when its model is known and equals the state's model, so two
        // connected keyboards of the same model would both be marked.
        const bool current = model != DeviceModel::None && model == ctx.state().model;
        // Ids as the text shows them (and as lsusb and udev rules write them): hex.
        char vendor[8], product[8], ids[16];
        // %04x keeps leading zeros, e.g. vendor 0x1a2 prints as 01a2; eight bytes hold four hex
        // digits plus the terminator.
        std::snprintf(vendor, sizeof vendor, "%04x", d.vendorId);
        std::snprintf(product, sizeof product, "%04x", d.productId);
        std::snprintf(ids, sizeof ids, "%s:%s", vendor, product);
        list.Push(Json::Object()
                      .Set("index", static_cast<int>(i))
                      .Set("vendor_id", vendor)
                      .Set("product_id", product)
                      .Set("manufacturer", d.manufacturer)
                      .Set("product", d.product)
                      .Set("release", d.release)
                      .Set("model", ToCode(model))
                      .Set("model_name", DeviceModelName(model))
                      .Set("current", current));
        // The text row: '*' for current, index, ids, padded manufacturer and product, release,
        // then the model's code, name and description; snprintf cuts anything past 320 bytes.
        char line[320];
        std::snprintf(line, sizeof line, "%c %d  %s  %-14s %-22s rel %-5s %s", current ? '*' : ' ',
                      static_cast<int>(i), ids, WideToUtf8(d.manufacturer).c_str(),
                      WideToUtf8(d.product).c_str(), WideToUtf8(d.release).c_str(),
                      model == DeviceModel::None ? "(not a known keyboard)"
                                                 : ("model " + std::to_string(ToCode(model)) + " " +
                                                    std::string(DeviceModelName(model)) + " (" +
                                                    std::string(KeyboardDescription(model)) + ")")
                                                       .c_str());
        ctx.Print(line);
    }
    // With no device the JSON still carries an empty "devices" array, and the exit is
    // kExitNoKeyboard (3 per the help).
    if (found.empty()) {
        ctx.Print("no keyboard found (see 'vekora-ctl doctor')");
    }
    ctx.EmitJson(Json::Object().Set("devices", std::move(list)));
    return found.empty() ? kExitNoKeyboard : kExitOk;
}

}  // namespace

// The function-local static is built on the first call and shared after; this command declares an
// empty option list.
const Command& DevicesCommand() {
    static const Command c{"devices",
                           "list the keyboards the scan finds",
                           "usage: vekora-ctl devices [--json]\n"
                           "\n"
                           "Scans for keyboards and lists each: index, vendor and product ids,\n"
                           "manufacturer, product, release, and the known model it is ('*'\n"
                           "marks the current one). Exit 3 when none is found.\n",
                           {},
                           Run};
    return c;
}

}  // namespace vekora::ctl
