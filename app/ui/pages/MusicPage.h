// MusicPage: the music page: the visualizer and its presets.
// Its panel fills the right-hand column while the page is shown.
#pragma once

#include "app/ui/pages/Page.h"

namespace vekora {

class MusicPage : public Page {
public:
    explicit MusicPage(PageHost& host) : Page(host) {}

    int Number() const override { return 5; }
    unsigned TabId() const override { return 54; }
    unsigned KeyboardMode() const override { return 3; }

protected:
    std::span<const ControlRow> Panel() const override;
};

}  // namespace vekora
