// `vekora-ctl export-profile DIR`, `import-profile FILE`, `export-light ID DIR` and
// `import-light FILE`: the profile and light files, with the paths given on the command line
// where the window asks with its file dialogs.
#include <filesystem>
#include <system_error>

#include "Commands.h"
#include "Context.h"
#include "app/features/text/TextIds.h"
#include "app/store/Utf8.h"

namespace vekora::ctl {
namespace {

namespace fs = std::filesystem;

// Checked before Open, so a bad path fails without taking the device lock or scanning. Any
// filesystem error counts as not a folder.
int CheckFolder(Context& ctx, const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return ctx.Fail(kExitFailure, "'" + folder + "' is not a folder");
    }
    return kExitOk;
}

// Only checks for a regular file (symlinks are followed); whether it can be read and parsed is
// left to the import.
int CheckFile(Context& ctx, const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return ctx.Fail(kExitFailure, "'" + file + "' is not a readable file");
    }
    return kExitOk;
}

// The shared ending of both exports. A failed TransferResult becomes exit 1, with the reason
// appended when there is one. A success prints the written path in text mode and returns it as
// "path" with --json.
int Written(Context& ctx, const TransferResult<fs::path>& file, const std::string& folder) {
    if (!file) {
        return ctx.Fail(kExitFailure, "could not write the file in '" + folder + "'" +
                                          (file.reason().empty() ? "" : ": " + file.reason()));
    }
    ctx.Print(file->string());
    ctx.EmitJson(Json::Object().Set("path", file->string()));
    return kExitOk;
}

int RunExportProfile(Context& ctx, const CommandArgs& args) {
    if (args.positional.size() != 1) {
        return ctx.UsageError("export-profile", "expects one folder DIR");
    }
    if (const int rc = CheckFolder(ctx, args.positional[0]); rc != kExitOk) {
        return rc;
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    // The core picks the file name inside the folder; the resulting path comes back in the
    // TransferResult.
    return Written(ctx, ctx.core().ExportProfile(args.positional[0]), args.positional[0]);
}

int RunImportProfile(Context& ctx, const CommandArgs& args) {
    if (args.positional.size() != 1) {
        return ctx.UsageError("import-profile", "expects one FILE");
    }
    if (const int rc = CheckFile(ctx, args.positional[0]); rc != kExitOk) {
        return rc;
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    const ProfileImport result = ctx.core().ImportProfile(args.positional[0]);
    // Invalid is reported here rather than through Finish, which would print its generic "nothing
    // to change".
    if (result.outcome.status == OutcomeStatus::Invalid) {
        // Missing, too large, not well-formed, or not a profile this keyboard can use: say
        // which instead of reporting an empty import.
        const std::string why =
            !result.loaded && result.reason.empty()
                ? "'" + args.positional[0] + "' is not a well-formed profile file"
                : result.reason;
        return ctx.Fail(kExitFailure, why + "; nothing was imported");
    }
    // Read after the import, because the import can make the file's profile current.
    const int profile = ctx.state().profile;
    // The import loaded the current profile onto the keyboard, where one is connected.
    return ctx.Finish(result.outcome,
                      Json::Object()
                          .Set("path", args.positional[0])
                          .Set("items", result.itemsStored)
                          .Set("skipped", result.itemsSkipped)
                          .Set("profile", profile),
                      "imported " + std::to_string(result.itemsStored) + " key assignments; " +
                          ProfileTitle(profile) + " is current");
}

int RunExportLight(Context& ctx, const CommandArgs& args) {
    if (args.positional.size() != 2) {
        return ctx.UsageError("export-light", "expects a user light ID and a folder DIR");
    }
    // The bounds passed are 1 and 1 << 30, so e.g. "0" or "x" ends as a usage error before
    // anything is opened.
    const auto id = ParseIntArg(args.positional[0], 1, 1 << 30);
    if (!id) {
        return ctx.UsageError("export-light", "bad user light id '" + args.positional[0] + "'");
    }
    if (const int rc = CheckFolder(ctx, args.positional[1]); rc != kExitOk) {
        return rc;
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    // The core exports by list position, so the id is mapped to its index first; a negative index
    // means no light has that id.
    const int index = ctx.core().UserLights().IndexOf(*id);
    if (index < 0) {
        return ctx.Fail(kExitFailure, "no user light with id " + std::to_string(*id));
    }
    const TransferResult<fs::path> file = ctx.core().ExportUserLight(index, args.positional[1]);
    // A failure counts as refused (Finish with Outcome::Refused) only when the core also showed
    // the not-modifiable text; every other failure takes Written's exit 1.
    if (!file && file.status() == TransferStatus::Refused &&
        ctx.view().Shown(kNotModifiableTextId)) {
        // The empty line makes text mode print no success line; Finish reports the refusal.
        return ctx.Finish(Outcome::Refused(), Json::Object().Set("light_id", *id), {});
    }
    return Written(ctx, file, args.positional[1]);
}

int RunImportLight(Context& ctx, const CommandArgs& args) {
    if (args.positional.size() != 1) {
        return ctx.UsageError("import-light", "expects one FILE");
    }
    if (const int rc = CheckFile(ctx, args.positional[0]); rc != kExitOk) {
        return rc;
    }
    if (const int rc = ctx.Open(); rc != kExitOk) {
        return rc;
    }
    // On success the TransferResult holds the new light's id.
    const TransferResult<int> id = ctx.core().ImportUserLight(args.positional[0]);
    if (!id) {
        if (id.status() == TransferStatus::Refused && ctx.view().Shown(kNotModifiableTextId)) {
            return ctx.Finish(Outcome::Refused(), Json::Object(), {});
        }
        // NotStored goes through Finish so that its exit status and JSON match other changes that
        // were not stored.
        if (id.status() == TransferStatus::NotStored) {
            // The core showed the not-saved text; the store's reason follows on stderr.
            return ctx.Finish(Outcome::NotStored(id.reason(), kNotSavedTextId), Json::Object(), {});
        }
        const std::string why = id.reason().empty()
                                    ? "'" + args.positional[0] + "' is not a well-formed light file"
                                    : id.reason();
        return ctx.Fail(kExitFailure, why + "; nothing was imported");
    }
    // The new light's name is looked up by id in the core's list; if no item matches, the printed
    // name is empty.
    std::wstring name;
    for (const UserLightListItem& item : ctx.core().UserLights().Items()) {
        if (item.lightId == *id) {
            name = item.name;
        }
    }
    ctx.Print("imported user light " + std::to_string(*id) + ": " + WideToUtf8(name));
    // The name is passed to the JSON as the wide string; the text line above converts it to UTF-8
    // itself.
    ctx.EmitJson(Json::Object().Set("light_id", *id).Set("name", name));
    return kExitOk;
}

}  // namespace

// Each command descriptor is a function-local static, built on the first call and shared after.
const Command& ExportProfileCommand() {
    static const Command c{"export-profile",
                           "write the current profile's keys to a file",
                           "usage: vekora-ctl export-profile DIR [--json]\n"
                           "\n"
                           "Writes the current profile's key assignments as a profile file\n"
                           "(\"Profile A-<tick>.xml\") into folder DIR and prints its path.\n",
                           {},
                           RunExportProfile};
    return c;
}

const Command& ImportProfileCommand() {
    static const Command c{"import-profile",
                           "read key assignments from a profile file",
                           "usage: vekora-ctl import-profile FILE [--json]\n"
                           "\n"
                           "Stores the key assignments of a profile file; the file's profile\n"
                           "becomes current when the model offers it. A file that is not\n"
                           "well-formed changes nothing (exit 1).\n",
                           {},
                           RunImportProfile};
    return c;
}

const Command& ExportLightCommand() {
    static const Command c{"export-light",
                           "write a user light to a light file",
                           "usage: vekora-ctl export-light ID DIR [--json]\n"
                           "\n"
                           "Writes user light ID's coloured keys as a light file\n"
                           "(\"<name>-<tick>.xml\") into folder DIR and prints its path.\n",
                           {},
                           RunExportLight};
    return c;
}

const Command& ImportLightCommand() {
    static const Command c{"import-light",
                           "add a user light from a light file",
                           "usage: vekora-ctl import-light FILE [--json]\n"
                           "\n"
                           "Creates a new user light named as in the file, with its colours.\n"
                           "A file that is not well-formed changes nothing (exit 1).\n",
                           {},
                           RunImportLight};
    return c;
}

}  // namespace vekora::ctl
