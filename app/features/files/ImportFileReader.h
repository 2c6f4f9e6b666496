// Reading the file chosen for an import, with the reason a caller shows when it cannot be
// used: missing or unreadable, too large ("too large", never "not well-formed"), or not
// well-formed XML.
#pragma once

#include <filesystem>
#include <string>

#include "app/features/files/TransferResult.h"

namespace vekora {

struct ImportFileBytes {
    TransferStatus status = TransferStatus::Ok;
    std::string reason;  // empty when status is Ok
    std::string bytes;
};

// Reads `path` (a regular file only, never blocking on a FIFO) up to the size limit of the
// XML reader. It does not parse: NotWellFormed comes from NotWellFormedReason.
ImportFileBytes ReadImportFile(const std::filesystem::path& path);

// The reason for a file the parser refused.
std::string NotWellFormedReason(const std::filesystem::path& path);

}  // namespace vekora
