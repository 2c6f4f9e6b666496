// The per-user folder for runtime files (locks, sockets): $XDG_RUNTIME_DIR when it names a
// folder of ours that nobody else can enter, else /tmp/vekora-control-hub-<uid>, created 0700
// and checked the same way (ours, a real folder, not a symbolic link, no access for others).
#pragma once

#include <filesystem>
#include <string>

namespace vekora {

// Empty (with the reason in `error`) when no safe folder exists or can be made.
std::filesystem::path UserRuntimeFolder(std::string& error);

// True when `folder` is a folder (not a link) owned by us without group or other access.
bool IsPrivateFolder(const std::filesystem::path& folder);

}  // namespace vekora
