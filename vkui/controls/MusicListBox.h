// The list of music presets: the same control as UserLightListBox under its own class name.
// Threads: as MListBox.
#pragma once

#include "vkui/controls/UserLightListBox.h"

namespace VKUI {

class MusicListBox : public UserLightListBox {
public:
    MusicListBox(MObject* parent, unsigned id, CRect rect, int visible = 1);
    const wchar_t* GetClassNameW() const override { return L"MusicListBox"; }
};

}  // namespace VKUI
