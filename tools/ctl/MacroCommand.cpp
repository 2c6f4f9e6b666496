// `vekora-ctl macro list|show ID|add NAME ...|delete ID`: stored macros, as the macro page
// and the macro editor keep them; saving and deleting send the macros (flow G).
#include "Commands.h"
#include "Context.h"
#include "KeySyntax.h"
#include "app/features/macros/MacroEditorModel.h"
#include "app/features/macros/MacroEventText.h"
#include "app/store/Utf8.h"

namespace vekora::ctl {
namespace {

// Both options take a value. `Run` rejects them for every subcommand except add.
constexpr OptionSpec kOptions[] = {{"--times", true}, {"--delay", true}};

// Shared by list, show and add. Callers add "event_count" or "events" to the returned object.
Json MacroJson(const MacroDefinition& m) {
    return Json::Object()
        .Set("macro_id", m.macro_id)
        .Set("name", m.name)
        .Set("play_times", m.play_times)
        .Set("delay_type", m.delay_type)
        .Set("delay_time", m.delay_time);
}

// Each macro goes into the JSON list and also gets a text line: id padded to 4, name padded to 24
// columns, then play times, repeat delay and step count.
int List(Context& ctx) {
    Json list = Json::Array();
    for (const StoredMacro& stored : ctx.core().Macros()) {
        const MacroDefinition& m = stored.definition;
        const auto& events = stored.events;
        list.Push(MacroJson(m).Set("event_count", static_cast<int>(events.size())));
        char line[256];
        std::snprintf(line, sizeof line, "%4d  %-24s x%d, delay %d ms, %zu steps", m.macro_id,
                      WideToUtf8(m.name).c_str(), m.play_times, m.delay_time, events.size());
        ctx.Print(line);
    }
    ctx.EmitJson(Json::Object().Set("macros", std::move(list)));
    return kExitOk;
}

// Scans every stored macro without stopping at the first hit, so if two share an id, the last one
// is shown.
int Show(Context& ctx, int id) {
    std::optional<StoredMacro> found;
    for (StoredMacro& stored : ctx.core().Macros()) {
        if (stored.definition.macro_id == id) {
            found = std::move(stored);
        }
    }
    if (!found) {
        return ctx.Fail(kExitFailure, "no macro with id " + std::to_string(id));
    }
    const MacroDefinition& m = found->definition;
    const std::vector<MacroEvent>& events = found->events;
    ctx.Print(std::to_string(m.macro_id) + "  " + WideToUtf8(m.name) + ": x" +
              std::to_string(m.play_times) + ", delay " + std::to_string(m.delay_time) + " ms");
    Json list = Json::Array();
    for (size_t i = 0; i < events.size(); ++i) {
        const MacroEvent& e = events[i];
        // Step numbers passed to `MacroStepText` are 1-based: events[0] is shown as step 1.
        const std::string text =
            WideToUtf8(MacroStepText(static_cast<int>(i) + 1, e.type, e.value, e.desc));
        ctx.Print("  " + text);
        list.Push(Json::Object()
                      .Set("record_index", e.record_index)
                      .Set("type", e.type)
                      .Set("value", e.value)
                      .Set("desc", e.desc)
                      .Set("text", text));
    }
    ctx.EmitJson(MacroJson(m).Set("events", std::move(list)));
    return kExitOk;
}

// A name of nothing but spaces is as empty as no name.
bool IsBlank(const std::string& name) {
    // An empty name is blank too, because `find_first_not_of` returns npos when there is nothing
    // to search. Only spaces and tabs count as blank.
    return name.find_first_not_of(" \t") == std::string::npos;
}

// `Run` has ensured p[0] is "add" and p[1] exists. p[1] is the name, and EVENT arguments start at
// p[2].
int Add(Context& ctx, const CommandArgs& args) {
    const auto& p = args.positional;
    if (IsBlank(p[1])) {
        return ctx.UsageError("macro", "the macro name is empty");
    }
    const std::wstring name = Utf8ToWide(p[1]);
    // The length is checked after conversion to a wide string. The limit therefore counts wide
    // characters, not UTF-8 bytes.
    if (name.size() > kMaxMacroNameLength) {
        return ctx.UsageError("macro", "the name is longer than " +
                                           std::to_string(kMaxMacroNameLength) + " characters");
    }
    int times = 1;
    if (const auto text = args.Value("--times")) {
        const auto value = ParseIntArg(*text, kMinPlayTimes, kMaxPlayTimes);
        if (!value) {
            return ctx.UsageError("macro", "--times takes 1..255, got '" + *text + "'");
        }
        times = *value;
    }
    int delay = 0;
    if (const auto text = args.Value("--delay")) {
        const auto value = ParseIntArg(*text, 0, kMaxRepeatDelayMs);
        if (!value) {
            return ctx.UsageError("macro", "--delay takes 0..99999 ms, got '" + *text + "'");
        }
        delay = *value;
    }
    std::vector<MacroEvent> events;
    // Events are parsed in order. The first unparseable one stops the command with
    // `ParseMacroEvent`'s own error text.
    for (size_t i = 2; i < p.size(); ++i) {
        std::string error;
        auto event = ParseMacroEvent(p[i], error);
        if (!event) {
            return ctx.UsageError("macro", error);
        }
        events.push_back(*event);
    }
    if (events.empty()) {
        return ctx.UsageError("macro", "a macro needs at least one EVENT");
    }
    // Steps are checked before opening, so a macro that would leave a key or button pressed is
    // rejected without touching the store.
    if (std::string error; !CheckMacroSteps(events, error)) {
        return ctx.UsageError("macro", error);
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    // The draft's id 0 asks for a new macro. Times and delay are passed as wide text, as editor
    // fields hold them. After `SaveMacro`, `draft.macroId` is read: above 0, the stored definition
    // is reloaded for the JSON; otherwise the JSON reports a value-initialised definition.
    MacroDraft draft{0, name, std::to_wstring(times), std::to_wstring(delay), events};
    const Outcome outcome = ctx.core().SaveMacro(draft);
    MacroDefinition stored{};
    if (draft.macroId > 0) {
        ctx.core().Database().GetMacro(draft.macroId, stored);
    }
    return ctx.Finish(outcome,
                      MacroJson(stored).Set("event_count", static_cast<int>(events.size())),
                      "macro " + std::to_string(draft.macroId) + " saved: " + p[1] + ", " +
                          std::to_string(events.size()) + " steps");
}

// add is dispatched before the option check. That keeps --times and --delay legal for add and
// makes them a usage error for list, show and delete.
int Run(Context& ctx, const CommandArgs& args) {
    const auto& p = args.positional;
    if (p.empty()) {
        return ctx.UsageError("macro", "expects a subcommand: list, show, add or delete");
    }
    const std::string& sub = p[0];
    if (sub == "add") {
        if (p.size() < 2) {
            return ctx.UsageError("macro", "add expects NAME and at least one EVENT");
        }
        return Add(ctx, args);
    }
    if ((args.Has("--times") || args.Has("--delay"))) {
        return ctx.UsageError("macro", "--times and --delay belong to 'macro add'");
    }
    if (sub == "list" && p.size() == 1) {
        if (const int rc = ctx.Open(); rc != kExitOk) {
            return rc;
        }
        return List(ctx);
    }
    if ((sub == "show" || sub == "delete") && p.size() == 2) {
        // Ids are accepted in 1..2^30. Zero, negative or non-numeric text is a usage error before
        // opening.
        const auto id = ParseIntArg(p[1], 1, 1 << 30);
        if (!id) {
            return ctx.UsageError("macro", "bad macro id '" + p[1] + "'");
        }
        if (const int rc = ctx.Open(); rc != kExitOk) {
            return rc;
        }
        if (sub == "show") {
            return Show(ctx, *id);
        }
        const Outcome outcome = ctx.core().DeleteMacro(*id);
        // "deleted" mirrors `outcome.done()`, so the JSON says false when nothing was removed. The
        // trailing text is the message passed for that case.
        return ctx.Finish(outcome,
                          Json::Object().Set("macro_id", *id).Set("deleted", outcome.done()),
                          "deleted macro " + std::to_string(*id), true,
                          "no macro with id " + std::to_string(*id));
    }
    return ctx.UsageError("macro", "bad subcommand or arguments: '" + sub + "'");
}

}  // namespace

const Command& MacroCommand() {
    static const Command c{
        "macro", "macros: list, show, add, delete",
        "usage: vekora-ctl macro list [--json]\n"
        "       vekora-ctl macro show ID [--json]\n"
        "       vekora-ctl macro add NAME [--times N] [--delay MS] EVENT... [--json]\n"
        "       vekora-ctl macro delete ID [--json]\n"
        "\n"
        "add stores a macro and sends every macro to the keyboard, as the macro editor's\n"
        "Save does. --times: how often it plays (1..255, default 1); --delay: the pause\n"
        "between repetitions in ms (0..99999, default 0).\n"
        "EVENT: down:KEY, up:KEY (key names as in 'key:' of 'vekora-ctl key --help'),\n"
        "       mdown:left|middle|right, mup:left|middle|right, delay:MS (0..31000).\n"
        "       Every down: needs its up: later, or the key would stay pressed.\n"
        "Attach a macro to a key with 'vekora-ctl key KEY macro:ID'. Deleting a macro\n"
        "leaves the keys that name it as they are.\n",
        kOptions, Run};
    return c;
}

}  // namespace vekora::ctl
