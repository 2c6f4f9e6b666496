// `vekora-ctl light ID` (flow D) and `vekora-ctl lights` (the model's built-in effects).
#include "Commands.h"
#include "Context.h"
#include "app/features/lighting/EffectList.h"
#include "app/features/text/LocalText.h"
#include "app/store/Utf8.h"

namespace vekora::ctl {
namespace {

// Joins the model's effects as "ID name" pairs separated by ", ". The separator is added only once
// `out` is non-empty, so effects 1 and 2 give "1 <name>, 2 <name>". A model with no effects gives
// an empty string.
std::string EffectsHelp(DeviceModel model) {
    std::string out;
    for (const EffectEntry& e : EffectListForModel(model)) {
        out += out.empty() ? "" : ", ";
        out += std::to_string(e.effectId) + " " + WideToUtf8(GetLocalText(e.textId));
    }
    return out;
}

// Usage errors are reported before `ctx.Open()`, so a wrong argument count never opens anything.
// An ID that is not a number, or is outside 0..1000, is reported only after opening, because the
// list of valid effects depends on the current model.
int RunLight(Context& ctx, const CommandArgs& args) {
    if (args.positional.size() != 1) {
        return ctx.UsageError("light", "expects one effect ID (see 'vekora-ctl lights')");
    }
    const auto id = ParseIntArg(args.positional[0], 0, 1000);
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    const DeviceModel model = ctx.state().model;
    // `FindEffect` runs only for a parsed id. A failed parse and an id the model lacks both end in
    // the same usage error, which lists this model's effects.
    const EffectEntry* effect = id ? FindEffect(model, *id) : nullptr;
    if (!effect) {
        return ctx.UsageError("light", "no effect '" + args.positional[0] + "' on this model; " +
                                           "effects: " + EffectsHelp(model));
    }
    // `Finish` receives the outcome along with both the JSON object and the text line, so one call
    // covers both output modes.
    const Outcome outcome = ctx.core().ChooseEffect(effect->effectId);
    const std::string name = WideToUtf8(GetLocalText(effect->textId));
    return ctx.Finish(outcome,
                      Json::Object()
                          .Set("profile", ctx.state().profile)
                          .Set("light_mode", effect->effectId)
                          .Set("name", name),
                      "light mode: " + std::to_string(effect->effectId) + " (" + name + ")");
}

int RunLights(Context& ctx, const CommandArgs& args) {
    if (!args.positional.empty()) {
        return ctx.UsageError("lights", "takes no arguments");
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    const int current = ctx.state().lightMode;
    Json list = Json::Array();
    for (const EffectEntry& e : EffectListForModel(ctx.state().model)) {
        const std::string name = WideToUtf8(GetLocalText(e.textId));
        // `EmitJson` runs in both modes, but per-effect objects are collected only with --json.
        // Text mode prints one line per effect instead.
        if (ctx.json()) {
            Json j = Json::Object();
            j.Set("light_mode", e.effectId);
            j.Set("name", name);
            j.Set("current", e.effectId == current);
            list.Push(std::move(j));
        } else {
            char line[160];
            // A line looks like "*   5  <name>", where '*' marks the current profile's light mode.
            // `snprintf` cuts lines longer than the 160-byte buffer.
            std::snprintf(line, sizeof line, "%s %3d  %s", e.effectId == current ? "*" : " ",
                          e.effectId, name.c_str());
            ctx.Print(line);
        }
    }
    ctx.EmitJson(Json::Object()
                     .Set("profile", ctx.state().profile)
                     .Set("light_mode", current)
                     .Set("effects", std::move(list)));
    return kExitOk;
}

}  // namespace

const Command& LightCommand() {
    static const Command c{"light",
                           "choose a built-in lighting effect",
                           "usage: vekora-ctl light ID [--json]\n"
                           "\n"
                           "Makes effect ID the current profile's light mode and, with a\n"
                           "keyboard connected, sends it. 'vekora-ctl lights' lists the ids.\n",
                           {},
                           RunLight};
    return c;
}

const Command& LightsCommand() {
    static const Command c{"lights",
                           "list the model's built-in lighting effects",
                           "usage: vekora-ctl lights [--json]\n"
                           "\n"
                           "Lists the effects of the current model; '*' marks the current\n"
                           "profile's light mode.\n",
                           {},
                           RunLights};
    return c;
}

}  // namespace vekora::ctl
