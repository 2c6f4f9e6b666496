// `vekora-ctl reset current` (flow H) and `vekora-ctl reset all --yes` (flow I).
#include "Commands.h"
#include "Context.h"

namespace vekora::ctl {
namespace {

// --yes is the only option this command declares; Run checks it only for 'all'.
constexpr OptionSpec kOptions[] = {{"--yes", false}};

int Run(Context& ctx, const CommandArgs& args) {
    const auto& p = args.positional;
    // Exactly one positional word is accepted, so "reset" alone or "reset all extra" is a usage
    // error.
    if (p.size() != 1 || (p[0] != "current" && p[0] != "all")) {
        return ctx.UsageError("reset", "expects 'current' or 'all'");
    }
    const bool all = p[0] == "all";
    // The confirmation is checked before Open, so a missing --yes fails as a usage error without
    // touching the keyboard.
    if (all && !args.Has("--yes")) {
        return ctx.UsageError("reset",
                              "resetting all five profiles erases every key assignment, "
                              "macro and user light; confirm with --yes");
    }
    // Any non-ok code from Open is returned unchanged as the exit status.
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    // The progress line goes to stderr and only in text mode, so stdout under --json holds nothing
    // but the result.
    if (ctx.state().connected && !ctx.json()) {
        std::fprintf(ctx.err(), "resetting %s...\n", all ? "all profiles" : "the current profile");
    }
    const Outcome outcome = all ? ctx.core().ResetAllProfiles() : ctx.core().ResetCurrentProfile();
    return ctx.Finish(
        outcome,
        Json::Object().Set("reset", all ? "all" : "current").Set("profile", ctx.state().profile),
        {});
}

}  // namespace

const Command& ResetCommand() {
    static const Command c{
        "reset", "reset the current profile, or all profiles (--yes)",
        "usage: vekora-ctl reset current [--json]\n"
        "       vekora-ctl reset all --yes [--json]\n"
        "\n"
        "'current' resets the current profile's key assignments and light mode, on the\n"
        "keyboard too. 'all' resets all five profiles and erases every macro and user light\n"
        "(the window asks for confirmation; here --yes gives it). Both need a connected\n"
        "keyboard (exit 3 without one).\n",
        kOptions, Run};
    return c;
}

}  // namespace vekora::ctl
