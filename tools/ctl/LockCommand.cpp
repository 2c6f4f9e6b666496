// `vekora-ctl lock win|alttab|altf4 on|off`: the game-mode switches (flow F).
#include "Commands.h"
#include "Context.h"
#include "app/store/ConfigKeys.h"

namespace vekora::ctl {
namespace {

// Both words are checked before `ctx.Open()`, the lock name first, so the first bad word is the
// one reported. Matching is exact and case-sensitive.
int Run(Context& ctx, const CommandArgs& args) {
    const auto& p = args.positional;
    if (p.size() != 2) {
        return ctx.UsageError("lock", "expects win|alttab|altf4 and on|off");
    }
    std::optional<LockKind> lock;
    if (p[0] == "win") {
        lock = LockKind::WindowsKey;
    } else if (p[0] == "alttab") {
        lock = LockKind::AltTab;
    } else if (p[0] == "altf4") {
        lock = LockKind::AltF4;
    }
    if (!lock) {
        return ctx.UsageError("lock", "no lock '" + p[0] + "' (win, alttab, altf4)");
    }
    if (p[1] != "on" && p[1] != "off") {
        return ctx.UsageError("lock", "expected on or off, got '" + p[1] + "'");
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    // `SetLock` changes one switch. The JSON then reads all three switches from the state after
    // the call, so it reports the full resulting set as 1 or 0 under the stored config key names.
    const Outcome outcome = ctx.core().SetLock(*lock, p[1] == "on");
    const GameModeSwitches& locks = ctx.state().locks;
    return ctx.Finish(outcome,
                      Json::Object()
                          .Set("profile", ctx.state().profile)
                          .Set(kDisableWinKey, locks.windowsKey ? 1 : 0)
                          .Set(kDisableAltTabKey, locks.altTab ? 1 : 0)
                          .Set(kDisableAltF4Key, locks.altF4 ? 1 : 0),
                      p[0] + " lock " + p[1]);
}

}  // namespace

const Command& LockCommand() {
    static const Command c{"lock",
                           "lock the Windows key, Alt+Tab or Alt+F4 (game mode)",
                           "usage: vekora-ctl lock win|alttab|altf4 on|off [--json]\n"
                           "\n"
                           "Turns one game-mode lock of the current profile on or off and sends\n"
                           "all three to the keyboard.\n",
                           {},
                           Run};
    return c;
}

}  // namespace vekora::ctl
