// A shown dialog with skin pictures for the lists: 3-frame row icons, 2-frame buttons and a
// 2-frame selection mark, each frame one solid colour so drawings can be told apart by pixel.
// Lists are 200 x 108 at (20, 20): three 36-pixel rows fit exactly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "vkui/controls/CRecordList.h"
#include "vkui/controls/CScrollVertical.h"
#include "vkui/controls/LightListBox.h"
#include "vkui/controls/MListBox.h"
#include "vkui/controls/MusicListBox.h"
#include "vkui/controls/UserLightListBox.h"
#include "vkui/controls/VKListBox.h"

namespace VKUI::test {

constexpr unsigned kListId = 40;
const CRect kListRect(20, 20, 220, 128);

// Icon frames: normal, checked, hover.
constexpr std::uint32_t kIconNormal = 0xE02020, kIconChecked = 0x20C020, kIconHover = 0x2020E0;
// Button frames: normal, hover.
constexpr std::uint32_t kDelNormal = 0x800000, kDelHover = 0xFF0000;
constexpr std::uint32_t kEditNormal = 0x008000, kEditHover = 0x00FF00;
constexpr std::uint32_t kImportNormal = 0x000080, kImportHover = 0x0000FF;
// Selection mark frames: not selected, selected.
constexpr std::uint32_t kMarkOff = 0x606060, kMarkOn = 0xF0A000;

using ListMaker = std::function<MListBox*(MObject* parent)>;

class ListTest : public ControlTest {
protected:
    void SetUp() override;
    void WriteStrip(const std::string& name, int frameWidth, int height,
                    const std::vector<std::uint32_t>& colours);

    template <typename L>
    L* Make(CRect rect = kListRect) {
        auto* list = new L(&dlg, kListId, rect);
        Add(list);
        return list;
    }
    MListBox* Make(const ListMaker& maker) { return Add(maker(&dlg)); }
    // Rows "Row 0" ... with data 100 + i and the test icon.
    void Fill(MListBox* list, int count);
    // A point in row `row` at x pixels from the list's left edge, vertically centred.
    CPoint At(MListBox* list, int row, int x) const;
    void DoubleClick(CPoint p);
    // Types text into whatever window has the keyboard focus.
    void Type(const std::wstring& text);
    void CtrlKey(unsigned vk);
    // Notifications the dialog received from the list, as (code, wParam, lParam).
    struct Note {
        unsigned code, wParam;
        long lParam;
        bool operator==(const Note&) const = default;
    };
    std::vector<Note> Notes() const;
    std::vector<Note> Notes(unsigned code) const;
};

}  // namespace VKUI::test
