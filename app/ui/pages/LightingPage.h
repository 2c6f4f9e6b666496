// LightingPage: the lighting pages ("Light Set"): the built-in effects and the user lights.
// Its panel fills the right-hand column while the page is shown.
#pragma once

#include "app/ui/pages/Page.h"

namespace vekora {

class LightingPage : public Page {
public:
    explicit LightingPage(PageHost& host) : Page(host) {}

    int Number() const override { return 2; }
    unsigned TabId() const override { return 51; }
    unsigned KeyboardMode() const override { return 2; }

protected:
    std::span<const ControlRow> Panel() const override;
};

}  // namespace vekora
