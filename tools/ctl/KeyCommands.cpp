// `vekora-ctl key KEY FUNCTION` (flow C) and `vekora-ctl keys` (the profile's assignments).
#include "Commands.h"
#include "Context.h"
#include "KeySyntax.h"
#include "app/device/KeyLabels.h"
#include "app/device/KeyboardLayouts.h"
#include "app/features/keys/KeyAssignments.h"
#include "app/features/keys/KeyFunctionType.h"
#include "app/store/Utf8.h"

namespace vekora::ctl {
namespace {

// Holds both the raw fields and readable forms (the key's label for this model and the function
// type's name), so the key and keys commands report the same fields.
Json AssignmentJson(DeviceModel model, const KeyAssignment& a) {
    Json j = Json::Object();
    j.Set("profile", a.profile);
    j.Set("key_code", a.key_code);
    j.Set("key_label", KeyName(model, a.key_code));
    j.Set("macro_type", a.macro_type);
    j.Set("macro_type_name", KeyFunctionTypeName(a.macro_type));
    j.Set("macro_value", a.macro_value);
    j.Set("macro_value2", a.macro_value2);
    j.Set("macro_value3", a.macro_value3);
    j.Set("macro_desc", a.macro_desc);
    return j;
}

// FUNCTION is parsed before the device is opened, so a syntax error fails without touching it. KEY
// is parsed only after Open because its labels depend on the connected keyboard's model.
int RunKey(Context& ctx, const CommandArgs& args) {
    if (args.positional.size() != 2) {
        return ctx.UsageError("key", "expects KEY and FUNCTION");
    }
    std::string error;
    const auto function = ParseFunction(args.positional[1], error);
    if (!function) {
        return ctx.UsageError("key", error);
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    const DeviceModel model = ctx.state().model;
    const auto keyCode = ParseKey(model, args.positional[0], error);
    if (!keyCode) {
        return ctx.UsageError("key", error);
    }
    Outcome outcome;
    KeyAssignment assignment;
    if (function->macroId) {
        MacroDefinition macro;
        const StoreResult found = ctx.core().Database().GetMacro(*function->macroId, macro);
        // A missing macro ends the command with kExitFailure and a hint to list macros, before
        // anything is sent to the core.
        if (found.error() == StoreError::NotFound) {
            return ctx.Fail(kExitFailure, "no macro with id " + std::to_string(*function->macroId) +
                                              " (see 'vekora-ctl macro list')");
        }
        // The macro's assignment is built only for the JSON output; the core itself is asked to
        // assign by macro id.
        assignment = MakeMacroAssignment(macro);
        outcome = ctx.core().AssignMacro(*keyCode, *function->macroId);
    } else {
        assignment = *function->assignment;
        outcome = ctx.core().AssignKey(*keyCode, assignment);
    }
    // key_code and profile are filled in here because neither ParseFunction nor
    // MakeMacroAssignment knows them, and both appear in the JSON.
    assignment.key_code = *keyCode;
    assignment.profile = ctx.state().profile;
    // The core's message ("Set Successful!", or that no keyboard took it) is the text output.
    return ctx.Finish(outcome, AssignmentJson(model, assignment), {});
}

int RunKeys(Context& ctx, const CommandArgs& args) {
    if (!args.positional.empty()) {
        return ctx.UsageError("keys", "takes no arguments");
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    const int profile = ctx.state().profile;
    const DeviceModel model = ctx.state().model;
    // The listing comes from the core for the profile read from the device state after Open.
    const std::vector<KeyAssignment> list = ctx.core().Assignments(profile);
    if (ctx.json()) {
        Json keys = Json::Array();
        for (const KeyAssignment& a : list) {
            keys.Push(AssignmentJson(model, a));
        }
        // JSON output is one object with the profile and an array of assignments, in the order
        // Assignments returns them.
        ctx.EmitJson(Json::Object().Set("profile", profile).Set("keys", std::move(keys)));
        return kExitOk;
    }
    // Text output starts with a count line in singular or plural ("1 key assigned", "3 keys
    // assigned"), followed by one padded line per key.
    ctx.Print(ProfileTitle(profile) + ": " + std::to_string(list.size()) +
              (list.size() == 1 ? " key assigned" : " keys assigned"));
    for (const KeyAssignment& a : list) {
        char line[256];
        // Fixed columns: label left-aligned in 12, code in 3, type name in 18. snprintf cuts
        // anything beyond 255 bytes.
        std::snprintf(line, sizeof line, "  %-12s code %-3d  %-18s %s",
                      KeyName(model, a.key_code).c_str(), a.key_code,
                      std::string(KeyFunctionTypeName(a.macro_type)).c_str(),
                      WideToUtf8(a.macro_desc).c_str());
        ctx.Print(line);
    }
    return kExitOk;
}

}  // namespace

// The usage text is built once, on the first call, and ends with CommandNamesHelp, so help lists
// the same command names the parser accepts.
const Command& KeyCommand() {
    static const std::string usage =
        "usage: vekora-ctl key KEY FUNCTION [--json]\n"
        "\n"
        "Assigns FUNCTION to KEY in the current profile and sends the profile's key map,\n"
        "as the key menu of the window does. Profile E cannot be changed (exit 4).\n"
        "\n"
        "KEY: a label of the keyboard view (\"A\", \"Esc\", \"F1\", \"Space\", \"Caps\"), a key\n"
        "     name (\"Num 7\", \"RShift\", \"Page Up\"), or code:N (the key code).\n"
        "FUNCTION:\n"
        "  default            the key's own function\n"
        "  fn                 the Fn role\n"
        "  disable            no function\n"
        "  system:N|NAME      a system command\n"
        "  media:N|NAME       a multimedia command\n"
        "  mouse:N|NAME       a mouse button\n"
        "  key:[MOD+]KEY      a key or combination (key:ctrl+z, key:f5, key:shift+num 7)\n"
        "  macro:ID           a stored macro (see 'vekora-ctl macro list')\n"
        "\n" +
        CommandNamesHelp() + "\n";
    // A function-local static, so the returned reference stays valid for the rest of the program.
    static const Command c{
        "key", "assign a function to a key (current profile)", usage, {}, RunKey};
    return c;
}

// Built once on first call like KeyCommand, with a fixed usage text.
const Command& KeysCommand() {
    static const Command c{"keys",
                           "list the current profile's key assignments",
                           "usage: vekora-ctl keys [--json]\n"
                           "\n"
                           "Lists the keys of the current profile that do something other than\n"
                           "their own function. JSON fields per key: key_code, key_label,\n"
                           "macro_type, macro_value, macro_value2, macro_value3, macro_desc.\n",
                           {},
                           RunKeys};
    return c;
}

}  // namespace vekora::ctl
