// Writing files so that nothing is lost or misdirected: replacing a small file so that
// readers only ever see the old or the new content, even when the program or the machine
// stops halfway; and creating new files that never replace anything and never follow a
// symbolic link planted where the new file goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/store/StoreResult.h"

namespace vekora {

// Writes `content` to a temporary file beside `file`, flushes it to disk, renames it over
// `file` and flushes the folder. On failure the temporary file is removed, `file` is left as
// it was and the result says why. The new file gets exactly `mode` (the umask does not apply).
StoreResult WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                                unsigned mode);

// Creates `file` empty with exactly `mode`. Fails with EEXIST when anything is there
// already, a dangling symbolic link included (nothing is followed). 0 or the errno.
int CreateEmptyFile(const std::filesystem::path& file, unsigned mode);

// Copies `source` to the new file `target` with exactly `mode`; never replaces or follows
// anything at `target`. A partly written copy is removed.
StoreResult CopyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target,
                          unsigned mode);

// Names of a new file, by attempt 0, 1, 2, ... (file names only, no folder).
using NewFileName = std::function<std::string(std::uint32_t attempt)>;

// Writes `content` as a new file in `folder` under the first name of `nameFor` that is free,
// trying at most `attempts` names. The content goes to a hidden temporary file in the folder
// first (created with O_CREAT | O_EXCL | O_NOFOLLOW), is flushed, and is then linked to the
// chosen name, which never replaces anything there: a name held by a file, a folder or a
// symbolic link (dangling or not) counts as taken. The file gets mode 0666 less the umask, as
// any file the user saves. The path of the file written, or an empty path and the reason.
StoreValue<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder,
                                               std::string_view content, const NewFileName& nameFor,
                                               std::uint32_t attempts);

}  // namespace vekora
