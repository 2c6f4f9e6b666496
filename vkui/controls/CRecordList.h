// The macro editor's list of recorded steps: an MListBox in the record style. Each row's
// image-list picture (the second argument of AddString) tells the step's kind, rows
// alternate with a faint stripe so long recordings stay readable, and the selected row is
// filled with the process selection colour.
// Threads: as MListBox.
#pragma once

#include "vkui/controls/MListBox.h"

namespace VKUI {

class CRecordList : public MListBox {
public:
    CRecordList(MObject* parent, unsigned id, CRect rect, int visible = 1);
    const wchar_t* GetClassNameW() const override { return L"CRecordList"; }

protected:
    void DrawItem(HDC dc, const Item& item, const CRect& row, const RowState& state) override;
};

}  // namespace VKUI
