// `vekora-ctl language 2052|1033` and `vekora-ctl autorun on|off`: the settings menu's
// interface language and start-at-login switch.
#include "Commands.h"
#include "Context.h"
#include "KeySyntax.h"
#include "app/features/text/LocalText.h"
#include "app/store/Autostart.h"
#include "app/store/Settings.h"

namespace vekora::ctl {
namespace {

// Any id other than kLanguageChinese is named English, so an unexpected stored value prints as
// "English".
std::string LanguageName(int id) {
    return id == kLanguageChinese ? "Chinese" : "English";
}

int RunLanguage(Context& ctx, const CommandArgs& args) {
    if (args.positional.size() > 1) {
        return ctx.UsageError("language", "expects zh (2052, Chinese) or en (1033, English)");
    }
    // With no argument the stored startup language is shown and nothing is opened, so this works
    // without a keyboard.
    if (args.positional.empty()) {
        const int language = StartupLanguage();
        ctx.Print("language: " + std::to_string(language) + " (" + LanguageName(language) + ")");
        ctx.EmitJson(Json::Object().Set("language", language).Set("name", LanguageName(language)));
        return kExitOk;
    }
    // ParseLanguage yields an empty optional for any word it does not recognise, and that becomes
    // a usage error naming the accepted forms.
    const auto id = ParseLanguage(args.positional[0]);
    if (!id) {
        return ctx.UsageError("language", "no language '" + args.positional[0] +
                                              "' (zh or 2052 Chinese, en or 1033 English)");
    }
    // The language is set without ctx.Open(), so changing it does not need a connected keyboard.
    const Outcome outcome = ctx.core().SetLanguage(*id);
    return ctx.Finish(outcome, Json::Object().Set("language", *id).Set("name", LanguageName(*id)),
                      "language: " + std::to_string(*id) + " (" + LanguageName(*id) + ")", false);
}

int RunAutorun(Context& ctx, const CommandArgs& args) {
    const auto& p = args.positional;
    // Zero or one positional is allowed, and a given one must be exactly "on" or "off"; "ON" is
    // rejected.
    if (p.size() > 1 || (p.size() == 1 && p[0] != "on" && p[0] != "off")) {
        return ctx.UsageError("autorun", "expects on or off");
    }
    if (p.size() == 1) {
        // On a failed change the result reports the autostart state read back from the system
        // rather than the state that was asked for.
        if (const Outcome outcome = ctx.core().SetAutorun(p[0] == "on"); !outcome.done()) {
            return ctx.Finish(outcome,
                              Json::Object()
                                  .Set("autorun", IsAutostartEnabled())
                                  .Set("path", AutostartEntryFile().string()),
                              {}, false);
        }
    }
    // Both after a successful change and with no argument, the state is read back from the
    // autostart entry, so the output shows what is in effect and not what was requested.
    const bool on = IsAutostartEnabled();
    // The entry path appears in the text line only when autorun is on; the JSON carries it either
    // way.
    ctx.Print(std::string("autorun: ") +
              (on ? "on (" + AutostartEntryFile().string() + ")" : "off"));
    ctx.EmitJson(Json::Object().Set("autorun", on).Set("path", AutostartEntryFile().string()));
    return kExitOk;
}

}  // namespace

const Command& LanguageCommand() {
    static const Command c{"language",
                           "show or set the interface language (zh or en)",
                           "usage: vekora-ctl language [zh|en|2052|1033] [--json]\n"
                           "\n"
                           "zh (2052) is Simplified Chinese, en (1033) English. This tool shows\n"
                           "its texts in it from its next run; a running window changes at once.\n",
                           {},
                           RunLanguage};
    return c;
}

const Command& AutorunCommand() {
    static const Command c{"autorun",
                           "show or set whether the program starts at login",
                           "usage: vekora-ctl autorun [on|off] [--json]\n"
                           "\n"
                           "Adds or removes the desktop's autostart entry for Vekora Control\n"
                           "Hub ($XDG_CONFIG_HOME/autostart/vekora-control-hub.desktop).\n",
                           {},
                           RunAutorun};
    return c;
}

}  // namespace vekora::ctl
