/*
 * Gives the list tests their shared set-up and input helpers. SetUp writes picture strips into the
 * skin folder, one solid colour per frame, so a drawing test can tell from a pixel's colour which
 * frame a control drew. Fill, At and the key and mouse helpers drive a list through the platform,
 * and Notes reads back the notifications the dialog logged for the list's id.
 */
#include "ListFixture.h"

#include <cwctype>

namespace VKUI::test {

void ListTest::SetUp() {
    ControlTest::SetUp();
    WriteStrip("row_icon.png", 20, 20, {kIconNormal, kIconChecked, kIconHover});
    WriteStrip("btn_del.png", 16, 16, {kDelNormal, kDelHover});
    WriteStrip("btn_edit.png", 16, 16, {kEditNormal, kEditHover});
    WriteStrip("btn_import.png", 16, 16, {kImportNormal, kImportHover});
    WriteStrip("mark.png", 20, 20, {kMarkOff, kMarkOn});
}

// The strip is frameWidth times the colour count wide; frame i fills columns i·frameWidth up to
// (i+1)·frameWidth, opaque, so btn_del.png with 2 frames of 16 is 32 by 16.
void ListTest::WriteStrip(const std::string& name, int frameWidth, int height,
                          const std::vector<std::uint32_t>& colours) {
    int n = static_cast<int>(colours.size());
    auto dc = DC::CreateImage(frameWidth * n, height, 0, 0);
    for (int i = 0; i < n; ++i)
        MRender::DrawColor(dc.get(), CRect(i * frameWidth, 0, (i + 1) * frameWidth, height),
                           0xFF000000u | colours[i]);
    ASSERT_TRUE(MRender::SaveDCToFile(dc.get(), skinDir + name));
}

void ListTest::Fill(MListBox* list, int count) {
    for (int i = 0; i < count; ++i)
        list->AddString((L"Row " + std::to_wstring(i)).c_str(), 100 + i, L"row_icon.png");
}

CPoint ListTest::At(MListBox* list, int row, int x) const {
    CRect r = list->GetItemRect(row);
    // x counts from the list's left edge; y is the row's vertical middle.
    return {list->GetRect().left + x, r.top + r.Height() / 2};
}

void ListTest::DoubleClick(CPoint p) {
    Down(p);
    Up(p);
    Down(p);
    Up(p);
    // The two presses come with no time between them; the time moved on afterwards keeps the next
    // click from joining them.
    platform->AdvanceTime(1000);
}

void ListTest::Type(const std::wstring& text) {
    for (wchar_t c : text) {
        // Letters and digits go as their uppercase key code, anything else as VK_SPACE, with the
        // character itself carried as text: 'w' gives 'W', while '!' and any character above 0x7F
        // give VK_SPACE.
        unsigned vk = std::iswalnum(c) ? static_cast<unsigned>(std::towupper(c)) : VK_SPACE;
        if (c > 0x7F)
            vk = VK_SPACE;
        Key(vk, static_cast<char32_t>(c));
    }
}

void ListTest::CtrlKey(unsigned vk) {
    // Each event is handled before the next: the key state is read when a key is handled.
    platform->KeyDown(VK_CONTROL);
    platform->KeyDown(vk);
    platform->Pump();
    platform->KeyUp(vk);
    platform->KeyUp(VK_CONTROL);
    platform->Pump();
}

std::vector<ListTest::Note> ListTest::Notes() const {
    std::vector<Note> out;
    for (const auto& n : dlg.notifications)
        if (n.id == kListId)
            out.push_back({n.code, n.wParam, n.lParam});
    return out;
}

// Narrows the list's notifications further to one code, keeping their order.
std::vector<ListTest::Note> ListTest::Notes(unsigned code) const {
    std::vector<Note> out;
    for (const Note& n : Notes())
        if (n.code == code)
            out.push_back(n);
    return out;
}

}  // namespace VKUI::test
