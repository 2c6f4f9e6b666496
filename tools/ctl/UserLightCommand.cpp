// `vekora-ctl userlight ...`: the user lights (named per-key colour layouts) and the
// keyboard's five custom slots, as the lighting page's user-light list and colour picker.
#include "Commands.h"
#include "Context.h"
#include "KeySyntax.h"
#include "app/features/lighting/UserLightList.h"
#include "app/store/Utf8.h"

namespace vekora::ctl {
namespace {

// The list index of user light `id`, or -1.
int IndexOf(const AppCore& core, int id) {
    // The list is looked up by light id, not by position, and callers must check for -1 before
    // using the result as an index.
    return core.UserLights().IndexOf(id);
}

std::vector<int> SlotsOf(AppCore& core, int id) {
    std::vector<int> slots;
    // Each custom slot 1..5 is checked, so one light may be listed in several slots or in none,
    // which gives an empty vector.
    for (int slot = 1; slot <= 5; ++slot) {
        if (core.LightInSlot(slot) == id) {
            slots.push_back(slot);
        }
    }
    return slots;
}

Json LightJson(Context& ctx, const UserLightListItem& item) {
    Json slots = Json::Array();
    // Slots are pushed in ascending order, as SlotsOf finds them.
    for (int s : SlotsOf(ctx.core(), item.lightId)) {
        slots.Push(s);
    }
    return Json::Object()
        .Set("light_id", item.lightId)
        .Set("name", item.name)
        .Set("slots", std::move(slots));
}

std::string LightLine(Context& ctx, const UserLightListItem& item) {
    std::string slots;
    for (int s : SlotsOf(ctx.core(), item.lightId)) {
        slots += slots.empty() ? "  slot " : ", ";
        slots += std::to_string(s);
    }
    char line[256];
    // For light 7 named Desk, held in slots 2 and 4, this gives "   7  Desk  slot 2, 4". Anything
    // longer than 255 bytes is cut off by snprintf.
    std::snprintf(line, sizeof line, "%4d  %s%s", item.lightId, WideToUtf8(item.name).c_str(),
                  slots.c_str());
    return line;
}

const UserLightListItem& Item(Context& ctx, int index) {
    // There is no bounds check: callers pass either an index from IndexOf or SelectedIndex, and
    // they have already rejected negative values.
    return ctx.core().UserLights().Items()[static_cast<size_t>(index)];
}

int List(Context& ctx) {
    Json list = Json::Array();
    // Each light is printed as it is visited, while the JSON array is built and emitted once at
    // the end together with the current slot.
    for (const UserLightListItem& item : ctx.core().UserLights().Items()) {
        list.Push(LightJson(ctx, item));
        ctx.Print(LightLine(ctx, item));
    }
    ctx.EmitJson(Json::Object()
                     .Set("user_lights", std::move(list))
                     .Set("current_slot", ctx.state().customSlot));
    return kExitOk;
}

int Show(Context& ctx, int id, int index) {
    // The item is copied, so it stays valid while the core's list is read again below.
    const UserLightListItem item = Item(ctx, index);
    const DeviceModel model = ctx.state().model;
    Json keys = Json::Array();
    ctx.Print(LightLine(ctx, item));
    // The layout is fetched by light id; only keys the layout holds are listed.
    for (const KeyLight& k : ctx.core().UserLightLayout(id)) {
        const std::string name = KeyName(model, k.keyCode);
        const std::string colour = ColourText(k.colour);
        keys.Push(Json::Object()
                      .Set("key_code", k.keyCode)
                      .Set("key_label", name)
                      .Set("key_rgb", static_cast<long long>(k.colour))
                      .Set("colour", colour));
        // Key names long enough to overflow the 96-byte buffer are cut off in the text line but
        // kept whole in the JSON.
        char line[96];
        std::snprintf(line, sizeof line, "  %-12s code %-3d %s", name.c_str(), k.keyCode,
                      colour.c_str());
        ctx.Print(line);
    }
    Json j = LightJson(ctx, item);
    j.Set("keys", std::move(keys));
    ctx.EmitJson(std::move(j));
    return kExitOk;
}

// KEY=COLOUR pairs, every one checked before anything is changed.
std::optional<std::vector<KeyLight>> ParsePaints(Context& ctx,
                                                 const std::vector<std::string>& pairs, int& rc) {
    // Every pair is parsed and validated before anything changes. The first bad pair sets rc to
    // the usage error and returns nullopt, so a partly valid list never paints any key.
    std::vector<KeyLight> paints;
    for (const std::string& pair : pairs) {
        // The split is at the last '=', so "==#ff0000" means key "=" with colour #ff0000, and eq
        // == 0 rejects a pair with an empty key such as "=red".
        const size_t eq = pair.rfind('=');
        if (eq == std::string::npos || eq == 0) {
            rc = ctx.UsageError("userlight", "expected KEY=COLOUR, got '" + pair + "'");
            return std::nullopt;
        }
        std::string error;
        const auto code = ParseKey(ctx.state().model, pair.substr(0, eq), error);
        if (!code) {
            rc = ctx.UsageError("userlight", error);
            return std::nullopt;
        }
        // A key that parses must also exist in the current model's keyboard view; otherwise it is
        // a usage error.
        if (!ctx.core().Keyboard().HasKey(*code)) {
            rc = ctx.UsageError("userlight", "the keyboard view of this model has no key '" +
                                                 pair.substr(0, eq) + "'");
            return std::nullopt;
        }
        // Everything after the '=' is the colour text, so "Esc=" hands an empty string to
        // ParseColour.
        const auto colour = ParseColour(std::string_view(pair).substr(eq + 1));
        if (!colour) {
            rc = ctx.UsageError("userlight",
                                "bad colour '" + pair.substr(eq + 1) +
                                    "' (#RRGGBB, #RGB, none or a name: " + ColourNamesHelp() + ")");
            return std::nullopt;
        }
        paints.push_back(KeyLight{*code, *colour});
    }
    return paints;
}

int Run(Context& ctx, const CommandArgs& args) {
    const auto& p = args.positional;
    if (p.empty()) {
        return ctx.UsageError("userlight", "expects a subcommand");
    }
    const std::string& sub = p[0];
    // needs() requires an exact count. paint needs at least one pair, clear allows none, and add
    // takes an optional name.
    const auto needs = [&](size_t count) { return p.size() == count; };
    const bool known = (sub == "list" && needs(1)) || (sub == "add" && p.size() <= 2) ||
                       (sub == "rename" && needs(3)) || (sub == "delete" && needs(2)) ||
                       (sub == "show" && needs(2)) || (sub == "paint" && p.size() >= 3) ||
                       (sub == "clear" && p.size() >= 2) || (sub == "select" && needs(2)) ||
                       (sub == "save-slot" && needs(3));
    // An unknown subcommand and a wrong argument count both produce the same usage error.
    if (!known) {
        return ctx.UsageError("userlight", "bad subcommand or arguments: '" + sub + "'");
    }
    std::optional<int> id;
    if (sub != "list" && sub != "add") {
        // Every subcommand except list and add takes the user light id as its first argument, in
        // the range 1..2^30.
        id = ParseIntArg(p[1], 1, 1 << 30);
        if (!id) {
            return ctx.UsageError("userlight", "bad user light id '" + p[1] + "'");
        }
    }
    std::optional<int> slot;
    if (sub == "save-slot") {
        slot = ParseIntArg(p[2], 1, 5);
        if (!slot) {
            return ctx.UsageError("userlight", "no slot '" + p[2] + "': slots are 1..5");
        }
    }
    // Rename rejects an empty name before anything opens. add "" is accepted and is treated like
    // add with no name.
    if (sub == "rename" && p[2].empty()) {
        return ctx.UsageError("userlight", "the new name is empty");
    }
    // All argument checks come before Open, so malformed commands fail as usage errors without
    // needing a keyboard.
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    AppCore& core = ctx.core();
    if (sub == "list") {
        return List(ctx);
    }
    if (sub == "add") {
        const std::wstring name = p.size() == 2 ? Utf8ToWide(p[1]) : std::wstring();
        const Outcome outcome = core.AddUserLight(name);
        // The light just added is read back as the list's selected entry, and a failed add or a
        // missing selection is reported as not added.
        const int index = core.UserLights().SelectedIndex();
        if (!outcome.done() || index < 0) {
            return ctx.Finish(outcome, Json::Object(), {}, false, "the user light was not added");
        }
        return ctx.Finish(outcome, LightJson(ctx, Item(ctx, index)),
                          LightLine(ctx, Item(ctx, index)), false);
    }
    // An id that is not in the list is a plain failure, not a usage error, because it is known
    // only after Open.
    const int index = IndexOf(core, *id);
    if (index < 0) {
        return ctx.Fail(kExitFailure, "no user light with id " + std::to_string(*id) +
                                          " (see 'vekora-ctl userlight list')");
    }
    if (sub == "show") {
        return Show(ctx, *id, index);
    }
    if (sub == "rename") {
        // The item is re-read after the rename, so the output shows the new name.
        const Outcome outcome = core.RenameUserLight(index, Utf8ToWide(p[2]));
        return ctx.Finish(outcome, LightJson(ctx, Item(ctx, index)),
                          LightLine(ctx, Item(ctx, index)), false);
    }
    if (sub == "delete") {
        const Outcome outcome = core.DeleteUserLight(index);
        // After a delete the item is not looked up again, because the index may no longer name
        // that light, so only the id and the outcome are reported.
        return ctx.Finish(outcome,
                          Json::Object().Set("light_id", *id).Set("deleted", outcome.done()),
                          "deleted user light " + std::to_string(*id), false);
    }
    if (sub == "paint" || sub == "clear") {
        int rc = kExitOk;
        // The KEY=COLOUR pairs start after the subcommand and the id.
        const auto paints = ParsePaints(ctx, std::vector<std::string>(p.begin() + 2, p.end()), rc);
        if (!paints) {
            return rc;
        }
        // The light is selected first because ColourKeys and RepaintUserLight take no index and
        // act on the selection; nothing is painted if selecting fails.
        const Outcome selected = core.SelectUserLight(index);
        if (!selected.done()) {
            return ctx.Finish(selected, Json::Object().Set("light_id", *id), {});
        }
        const Outcome outcome =
            sub == "clear" ? core.RepaintUserLight(*paints) : core.ColourKeys(*paints);
        // For example, "clear 3 F=red" with slot 2 current gives "cleared user light 3; painted 1
        // key; shown in slot 2".
        const std::string line =
            (sub == "clear" ? "cleared user light " + std::to_string(*id) + "; " : std::string()) +
            "painted " + std::to_string(paints->size()) + (paints->size() == 1 ? " key" : " keys") +
            "; shown in slot " + std::to_string(ctx.state().customSlot);
        return ctx.Finish(
            outcome, LightJson(ctx, Item(ctx, index)).Set("slot", ctx.state().customSlot), line);
    }
    if (sub == "select") {
        Outcome outcome = core.SelectUserLight(index);
        // The light is shown on the keyboard only if selecting it succeeded, and Finish reports
        // whichever outcome came last.
        if (outcome.done()) {
            outcome = core.ShowUserLightOnKeyboard();
        }
        return ctx.Finish(outcome,
                          LightJson(ctx, Item(ctx, index)).Set("slot", ctx.state().customSlot),
                          "user light " + std::to_string(*id) + " shown in slot " +
                              std::to_string(ctx.state().customSlot));
    }
    // save-slot
    Outcome outcome = core.SelectUserLight(index);
    // Saving runs only after a successful select. The JSON slot is the requested one, not
    // state().customSlot.
    if (outcome.done()) {
        outcome = core.SaveUserLightToSlot(*slot);
    }
    return ctx.Finish(
        outcome, LightJson(ctx, Item(ctx, index)).Set("slot", *slot),
        "user light " + std::to_string(*id) + " saved in slot " + std::to_string(*slot));
}

}  // namespace

const Command& UserLightCommand() {
    static const Command c{
        "userlight",
        "user lights: list, add, rename, delete, show, paint, clear, select, save",
        "usage: vekora-ctl userlight SUBCOMMAND [--json]\n"
        "\n"
        "  list                         the user lights, with the slots that hold them\n"
        "  add [NAME]                   a new, empty user light (\"Light N\" unless named)\n"
        "  rename ID NAME               renames user light ID\n"
        "  delete ID                    deletes it (the last one is kept)\n"
        "  show ID                      its coloured keys\n"
        "  paint ID KEY=COLOUR...       colours keys and shows the layout on the keyboard\n"
        "                               in the current custom slot\n"
        "  clear ID [KEY=COLOUR...]     unlights every key (then paints the given ones)\n"
        "  select ID                    shows it on the keyboard in the current slot\n"
        "  save-slot ID SLOT            stores it in custom slot 1..5 and sends it there;\n"
        "                               that slot becomes the current one\n"
        "\n"
        "KEY as for 'vekora-ctl key'. COLOUR: #RRGGBB, #RGB, none (unlit) or a name (red,\n"
        "green, blue, white, yellow, cyan, magenta, purple, orange, pink, black).\n"
        "The current slot is kept between runs. On the single-colour 61-key SE and 87-key\n"
        "keyboards Profile E refuses changes (exit 4).\n",
        {},
        Run};
    return c;
}

}  // namespace vekora::ctl
