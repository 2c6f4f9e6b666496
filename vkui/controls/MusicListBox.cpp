/*
 * Registers MusicListBox with the control factory, building it from parent, id, rect and p1 as the
 * visible flag. All of its behaviour comes from UserLightListBox.
 */
#include "vkui/controls/MusicListBox.h"

#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
MControl* CreateMusicListBox(const ControlArgs& a) {
    return new MusicListBox(a.parent, a.id, a.rect, a.p1);
}
const ControlRegistrar kRegistrar(L"MusicListBox", &CreateMusicListBox);
}  // namespace

MusicListBox::MusicListBox(MObject* parent, unsigned id, CRect rect, int visible)
    : UserLightListBox(parent, id, rect, visible) {}

}  // namespace VKUI
