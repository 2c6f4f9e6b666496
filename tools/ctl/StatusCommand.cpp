// `vekora-ctl status`: model, connection, profile, light mode and locks.
#include "Commands.h"
#include "Context.h"
#include "app/device/ModelCatalogue.h"
#include "app/device/ModelNames.h"
#include "app/features/lighting/EffectList.h"
#include "app/features/text/LocalText.h"
#include "app/store/ConfigKeys.h"
#include "app/store/Utf8.h"

namespace vekora::ctl {
namespace {

// A known effect is named by its localised text. Otherwise "user light" is used when the id is the
// model's custom-layout effect, and an empty string in every other case. When CustomLayoutEffect
// returns 0, effect 0 gets "" and not "user light".
std::string EffectName(DeviceModel model, int effectId) {
    if (const EffectEntry* e = FindEffect(model, effectId)) {
        return WideToUtf8(GetLocalText(e->textId));
    }
    return effectId == CustomLayoutEffect(model) && effectId != 0 ? "user light" : "";
}

int Run(Context& ctx, const CommandArgs& args) {
    // Any positional argument is rejected before the keyboard is opened.
    if (!args.positional.empty()) {
        return ctx.UsageError("status", "takes no arguments");
    }
    // Open must run before state() is read, because it loads the keyboard's profile into the
    // state.
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    // Open() took over the keyboard's own profile.
    const AppState& s = ctx.state();
    // The light mode is read once, so the number and its name always describe the same value in
    // both output forms.
    const int lightMode = s.lightMode;
    const std::string effect = EffectName(s.model, lightMode);
    // locks and kLockKeys are parallel arrays (win, alttab, altf4), and reordering either one
    // attaches lock values to the wrong JSON names.
    const int locks[3] = {s.locks.windowsKey, s.locks.altTab, s.locks.altF4};
    constexpr std::string_view kLockKeys[] = {kDisableWinKey, kDisableAltTabKey, kDisableAltF4Key};
    // JSON mode returns early, so none of the text lines below are printed with --json.
    if (ctx.json()) {
        Json j = Json::Object();
        j.Set("model", ToCode(s.model));
        j.Set("model_name", DeviceModelName(s.model));
        j.Set("keyboard", KeyboardDescription(s.model));
        j.Set("connected", s.connected);
        j.Set("profile", s.profile);
        j.Set("profile_title", ProfileTitle(s.profile));
        j.Set("light_mode", lightMode);
        j.Set("light_mode_name", effect);
        for (int i = 0; i < 3; ++i) {
            // Lock values are written as integers, not booleans, under the config key names.
            j.Set(kLockKeys[i], locks[i]);
        }
        ctx.EmitJson(std::move(j));
        return kExitOk;
    }
    ctx.Print("model:      " + std::to_string(ToCode(s.model)) + " " +
              std::string(DeviceModelName(s.model)) + " (" +
              std::string(KeyboardDescription(s.model)) + ")");
    ctx.Print(std::string("connected:  ") + (s.connected ? "yes" : "no"));
    ctx.Print("profile:    " + std::to_string(s.profile) + " (" + ProfileTitle(s.profile) + ")");
    // The effect name is added in parentheses only when EffectName found one.
    ctx.Print("light mode: " + std::to_string(lightMode) +
              (effect.empty() ? "" : " (" + effect + ")"));
    // Any nonzero lock value prints as "on".
    ctx.Print(std::string("locks:      win ") + (locks[0] ? "on" : "off") + ", alttab " +
              (locks[1] ? "on" : "off") + ", altf4 " + (locks[2] ? "on" : "off"));
    return kExitOk;
}

}  // namespace

const Command& StatusCommand() {
    static const Command c{"status",
                           "model, connection, profile, light mode and locks",
                           "usage: vekora-ctl status [--json]\n"
                           "\n"
                           "Shows the current keyboard model and whether a keyboard of it is\n"
                           "connected, the current profile, its light mode and the three locks.\n"
                           "JSON fields: model, model_name, keyboard, connected, profile,\n"
                           "profile_title, light_mode, light_mode_name, disable_win,\n"
                           "disable_alttab, disable_altf4.\n",
                           {},
                           Run};
    return c;
}

}  // namespace vekora::ctl
