// LinkOpener: opening a document (a user guide) or a web address (the maker's pages) with the
// program the desktop has chosen for it. Failures come back to the caller, who tells the user.
#pragma once

#include <functional>
#include <string>

#include "app/platform/loop/EventSource.h"

namespace vekora {

struct OpenResult {
    bool ok = false;
    std::string error;  // when not ok: a sentence for the user
};

class LinkOpener : public EventSource {
public:
    using Done = std::function<void(const OpenResult&)>;

    // Opens `target`: an http(s) address or the absolute path of an existing file. `done` runs
    // once from Dispatch(), also when the target is refused at once.
    virtual void Open(const std::string& target, Done done) = 0;
};

}  // namespace vekora
