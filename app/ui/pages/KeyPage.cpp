#include "app/ui/pages/KeyPage.h"

namespace vekora {

std::span<const ControlRow> KeyPage::Panel() const {
    return {};
}

}  // namespace vekora
