// FakePortal: org.freedesktop.portal.Desktop's file chooser on the test's private bus. It
// records each OpenFile call (title, options) and answers it through a Request object as a
// real portal does: the handle first, the Response signal a moment later.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/dbus/BusConnection.h"
#include "app/platform/loop/Poller.h"

struct sd_bus_slot;

namespace vekora::testing {

struct PortalCall {
    std::string parentWindow;
    std::string title;
    std::string token;
    bool directory = false;
    bool modal = false;
    std::vector<std::pair<std::string, std::string>> filters;  // (name, pattern)
    std::string currentFilter;
};

class FakePortal : public EventSource {
public:
    // `version`: the FileChooser interface version it claims.
    explicit FakePortal(uint32_t version = 3);
    ~FakePortal() override;

    int Fd() const override { return poller_.Fd(); }
    void Dispatch() override;

    // The next answer: a response code (0 chosen, 1 cancelled, 2 other) and the URI chosen.
    void AnswerWith(uint32_t response, std::string uri = {}) {
        response_ = response;
        uri_ = std::move(uri);
    }
    // Never answer (the user keeps the dialog open).
    void HoldAnswers() { hold_ = true; }
    // Hand out handles on a path of our own instead of the token's (as old portals did).
    void IgnoreTokens() { ignoreTokens_ = true; }

    const std::vector<PortalCall>& Calls() const { return calls_; }
    int Closed() const { return closed_; }

private:
    friend struct FakePortalHandlers;
    std::unique_ptr<BusConnection> bus_;
    Poller poller_;
    int respondTimer_ = 0;
    sd_bus_slot* object_ = nullptr;
    std::vector<sd_bus_slot*> requests_;
    uint32_t version_;
    uint32_t response_ = 0;
    std::string uri_;
    bool hold_ = false;
    bool ignoreTokens_ = false;
    std::vector<PortalCall> calls_;
    std::vector<std::string> pendingPaths_;
    int closed_ = 0;
};

}  // namespace vekora::testing
