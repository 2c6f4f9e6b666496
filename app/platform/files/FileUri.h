// The local path of a file:// URI as the desktop portal returns them
// ("file:///home/a/My%20file.xml").
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vekora {

// Nothing for other schemes, remote hosts, malformed escapes, or paths holding a NUL.
std::optional<std::filesystem::path> PathOfFileUri(std::string_view uri);

}  // namespace vekora
