#include "app/ui/pages/MusicPage.h"

namespace vekora {

std::span<const ControlRow> MusicPage::Panel() const {
    return {};
}

}  // namespace vekora
