// `vekora-ctl profile [1-5]`: shows the current profile or selects one (flow B).
#include "Commands.h"
#include "Context.h"

namespace vekora::ctl {
namespace {

// Without an argument the command shows the current profile; with one it selects that profile. The
// argument is validated before `ctx.Open()`.
int Run(Context& ctx, const CommandArgs& args) {
    if (args.positional.size() > 1) {
        return ctx.UsageError("profile", "expects at most one profile number 1..5");
    }
    std::optional<int> wanted;
    if (!args.positional.empty()) {
        // Only 1..5 parse. Any other text is a usage error naming the valid range.
        wanted = ParseIntArg(args.positional[0], 1, 5);
        if (!wanted) {
            return ctx.UsageError("profile", "no profile '" + args.positional[0] +
                                                 "': profiles are 1..5 (Profile A..E)");
        }
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    // `result` and `line` are lambdas, so they read the state when called. After `SelectProfile`
    // they report the profile that is actually current, not just the number typed.
    const auto result = [&ctx] {
        const int profile = ctx.state().profile;
        return Json::Object()
            .Set("profile", profile)
            .Set("profile_title", ProfileTitle(profile))
            .Set("connected", ctx.state().connected);
    };
    const auto line = [&ctx] {
        return "profile: " + std::to_string(ctx.state().profile) + " (" +
               ProfileTitle(ctx.state().profile) + ")";
    };
    // The show path needs no outcome. It prints and emits the current state and always exits
    // `kExitOk`.
    if (!wanted) {
        ctx.Print(line());
        ctx.EmitJson(result());
        return kExitOk;
    }
    // Selecting goes through `Finish`, which turns the outcome of `SelectProfile` into the exit
    // code.
    const Outcome outcome = ctx.core().SelectProfile(*wanted);
    return ctx.Finish(outcome, result(), line());
}

}  // namespace

const Command& ProfileCommand() {
    static const Command c{
        "profile",
        "show or select the profile (1..5)",
        "usage: vekora-ctl profile [1-5] [--json]\n"
        "\n"
        "Without an argument shows the current profile. With one, selects that profile as\n"
        "the window's profile menu does: the keyboard is told (where the model takes it),\n"
        "and the profile's key map, light mode and locks are sent.\n"
        "Profiles 1..5 are shown as \"Profile A\" .. \"Profile E\".\n",
        {},
        Run};
    return c;
}

}  // namespace vekora::ctl
