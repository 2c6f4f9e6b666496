// KeyPage: the key page ("Key Set"): the macro list and the key function menus.
// Its panel fills the right-hand column while the page is shown.
#pragma once

#include "app/ui/pages/Page.h"

namespace vekora {

class KeyPage : public Page {
public:
    explicit KeyPage(PageHost& host) : Page(host) {}

    int Number() const override { return 1; }
    unsigned TabId() const override { return 50; }
    unsigned KeyboardMode() const override { return 1; }

protected:
    std::span<const ControlRow> Panel() const override;
};

}  // namespace vekora
