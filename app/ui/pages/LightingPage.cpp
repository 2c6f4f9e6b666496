#include "app/ui/pages/LightingPage.h"

namespace vekora {

std::span<const ControlRow> LightingPage::Panel() const {
    return {};
}

}  // namespace vekora
