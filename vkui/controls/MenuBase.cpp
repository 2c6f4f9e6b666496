/*
 * Runs popup menus: each is a layered tool window whose rows are MenuItem controls held in
 * manager_, and a list of live menus shared by the whole file links sub-menus to the menu they
 * opened from. Settings for a row id are held in pending_ until a row with that id exists, then
 * applied once. SetMenuPoint lays out the visible rows and sizes and places the window, so most
 * setters end by calling it. OnMessage receives row notifications, highlights rows, forwards the
 * notifications to the owner and closes on code 2.
 */
#include "vkui/controls/MenuBase.h"

#include <algorithm>

#include "vkui/core/MRender.h"
#include "vkui/core/Manager.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {

// Every menu whose window exists, in the order they were last shown (the last one is the
// most recent). Cascades are found through it: a menu opened while another one is open
// cascades from that one.
std::vector<MenuBase*>& LiveMenus() {
    // Shared by every menu. An entry is added when a window is created or shown, and removed when
    // the window is destroyed or the menu is deleted.
    static std::vector<MenuBase*> menus;
    return menus;
}

bool IsLive(const MenuBase* menu) {
    const auto& all = LiveMenus();
    // A null pointer, or a menu no longer in the list, counts as gone.
    return menu && std::find(all.begin(), all.end(), menu) != all.end();
}

// Set when the keyboard asked for a sub-menu; the next menu shown then highlights its first
// row. Any pointer movement over a menu clears it.
bool g_keyboardOpened = false;

// Squared distance from a point to a rectangle (0 inside).
long long DistanceSquared(const CRect& r, CPoint p) {
    // Right and bottom edges are exclusive, so a point in the column at r.right is 1 pixel away:
    // r.right 100 with p.x 100 gives dx 1.
    long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
    long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

// The work area to open at `point`: the screen whose work area contains it, else the one
// under the pointer, else the one nearest to the point (a point on a panel, or off-screen).
CRect WorkAreaAt(CPoint point) {
    Platform& p = Platform::Get();
    std::vector<CRect> screens = p.GetScreenWorkAreas();
    // With no per-screen list, the single work area is used.
    if (screens.empty())
        return p.GetWorkArea();
    for (const CRect& s : screens)
        if (s.PtInRect(point))
            return s;
    CPoint cursor = p.GetCursorPos();
    for (const CRect& s : screens)
        if (s.PtInRect(cursor))
            return s;
    return *std::min_element(screens.begin(), screens.end(), [&](const CRect& a, const CRect& b) {
        return DistanceSquared(a, point) < DistanceSquared(b, point);
    });
}

}  // namespace

MenuBase::MenuBase(MObject* parent) : face_(Manager::GetFontName()) {
    parentObject_ = parent;
}

MenuBase::~MenuBase() {
    // Besides leaving the list, clears every opener_ that points here, so no sub-menu keeps a
    // pointer to a deleted menu.
    std::erase(LiveMenus(), this);
    for (MenuBase* m : LiveMenus())
        if (m->opener_ == this)
            m->opener_ = nullptr;
}

// ---- Creating --------------------------------------------------------------------------------

int MenuBase::Create(HWND owner, CPoint point, unsigned message, int bkResId, int border, int width,
                     int mode) {
    // The resource variant loads a PNG background by id. Both variants set the back mode and
    // border, make the window layered and set the starting width before the shared Create.
    manager_.LoadBKImage(static_cast<unsigned>(bkResId), L"PNG");
    manager_.SetBackMode(mode, border);
    manager_.SetLayeredWindow(1);
    width_ = width;
    return Create(owner, point, message);
}

int MenuBase::Create(HWND owner, CPoint point, unsigned message, const wchar_t* bkImagePath,
                     int border, int width, int mode) {
    // A null or empty path keeps whatever background was loaded before.
    if (bkImagePath && *bkImagePath)
        manager_.LoadBKImage(bkImagePath);
    manager_.SetBackMode(mode, border);
    manager_.SetLayeredWindow(1);
    width_ = width;
    return Create(owner, point, message);
}

int MenuBase::Create(HWND owner, CPoint point, unsigned message) {
    owner_ = owner;
    message_ = message;
    anchor_ = point;
    // A menu shown again after closing is no longer treated as closing.
    closing_ = false;
    Platform& p = Platform::Get();
    // Only a menu without a live window picks an opener and creates a window; calling Create again
    // just moves the existing window to the new point.
    if (!hwnd_ || !p.IsWindow(hwnd_)) {
        // The menu cascades from the most recent open menu, if any.
        opener_ = nullptr;
        for (auto it = LiveMenus().rbegin(); it != LiveMenus().rend(); ++it) {
            // Closing or hidden menus are passed over, so a menu whose only candidate opener is
            // closing becomes a first-level menu.
            if ((*it)->closing_ || !(*it)->IsWindowVisible())
                continue;
            opener_ = *it;
            break;
        }
        // A tool window: a popup the window manager leaves alone.
        MWindow::Create(owner, L"Menu Window", 0x80B, WS_EX_TOOLWINDOW,
                        CRect(point.x, point.y, point.x + width_, point.y + width_));
        // The window starts as a square width_ on each side; if creation fails, the menu stays out
        // of the list.
        if (!hwnd_)
            return 0;
        LiveMenus().push_back(this);
    }
    SetMenuPoint();
    return p.IsWindow(hwnd_) ? 1 : 0;
}

void MenuBase::InitUI(CRect) {
    // Rows created earlier get the settings recorded for their ids, and then the menu is laid out
    // once.
    for (MenuItem* item : GetItems())
        ApplyPending(item);
    SetMenuPoint();
}

// ---- Rows ------------------------------------------------------------------------------------

MenuItem* MenuBase::AddRow(const wchar_t* text, unsigned id) {
    auto* item = dynamic_cast<MenuItem*>(
        manager_.CreateControl(1, this, L"MenuItem", id, CRect(), text ? text : L"", 1, 1));
    if (item)
        item->SetFont(face_, fontSize_, fontStyle_);
    return item;
}

void MenuBase::WidenFor(MenuItem* item) {
    // The menu grows to the title width + the space left of the title + 4 (with the default
    // margin and no icon: text width + 16), and by what its rows lose to their insets.
    FontSpec font{face_, fontSize_, fontStyle_};
    int textWidth = MRender::GetTextBounds(font, DT_SINGLELINE, item->GetTitle()).cx;
    int left = MenuItem::TextLeft(textMargin_, item->TitleIconWidth());
    // The menu only ever grows. Example: with width_ 120, left 12, an allowance of 0 and a title
    // 130 wide, 120 - 12 - 4 = 104 is less than 130, so width_ becomes 130 + 12 + 4 = 146.
    if (width_ - left - 4 - RowWidthAllowance() < textWidth)
        width_ = textWidth + left + 4 + RowWidthAllowance();
}

int MenuBase::AddMenu(const wchar_t* text, unsigned id, int iconResId, int, int) {
    // Both AddMenu variants return -1 and ignore their last two arguments. The row gets its icon
    // as a 4-frame picture, takes any pending settings and may widen the menu.
    if (MenuItem* item = AddRow(text, id)) {
        if (iconResId != -1)
            item->SetImage(static_cast<unsigned>(iconResId), L"PNG", 4);
        ApplyPending(item);
        WidenFor(item);
    }
    SetMenuPoint();
    return -1;
}

int MenuBase::AddMenu(const wchar_t* text, unsigned id, const wchar_t* iconPath, int, int) {
    if (MenuItem* item = AddRow(text, id)) {
        item->SetTextColor(0xFEFFFFFF);
        if (iconPath && *iconPath)
            item->SetImage(iconPath, 4);
        ApplyPending(item);
        WidenFor(item);
    }
    SetMenuPoint();
    return -1;
}

int MenuBase::AddSeparator(unsigned id, const wchar_t* imagePath) {
    // Separators take no pending settings and never widen the menu; a separator's image is loaded
    // as a single frame.
    auto* item = dynamic_cast<MenuItem*>(
        manager_.CreateControl(1, this, L"MenuItem", id, CRect(), L"", 1, 1));
    if (item) {
        item->SetSeparator(1);
        if (imagePath && *imagePath)
            item->SetImage(imagePath, 1);
    }
    SetMenuPoint();
    return -1;
}

MenuItem* MenuBase::GetItem(unsigned id) {
    for (MenuItem* item : GetItems())
        if (item->GetControlID() == id)
            return item;
    return nullptr;
}

std::vector<MenuItem*> MenuBase::GetItems() const {
    std::vector<MenuItem*> out;
    for (MControl* c : manager_.GetControls())
        if (auto* item = dynamic_cast<MenuItem*>(c))
            out.push_back(item);
    return out;
}

void MenuBase::ApplyPending(MenuItem* item) {
    // Only the fields that were set are applied, and then the entry is erased, so each recorded
    // setting is applied once.
    auto it = pending_.find(item->GetControlID());
    if (it == pending_.end())
        return;
    const Pending& p = it->second;
    if (p.hasTitle)
        item->SetTitle(p.title.c_str());
    if (p.hasVisible)
        item->SetControlVisible(p.visible);
    if (p.hasEnable)
        item->SetEnabled(p.enable);
    if (p.hasCheck)
        item->SetControlCheck(p.check);
    pending_.erase(it);
}

void MenuBase::SetItemTitle(unsigned id, const wchar_t* title) {
    // Recorded even when no row has the id yet; AddMenu or InitUI applies it later. A new title
    // may widen the menu, so the menu is laid out again.
    Pending& p = pending_[id];
    p.hasTitle = true;
    p.title = title ? title : L"";
    if (MenuItem* item = GetItem(id)) {
        ApplyPending(item);
        WidenFor(item);
        SetMenuPoint();
    }
}

void MenuBase::SetItemVisible(unsigned id, int visible) {
    Pending& p = pending_[id];
    p.hasVisible = true;
    p.visible = visible;
    if (MenuItem* item = GetItem(id)) {
        ApplyPending(item);
        SetMenuPoint();
    }
}

void MenuBase::SetItemEnable(unsigned id, int enable) {
    Pending& p = pending_[id];
    p.hasEnable = true;
    p.enable = enable;
    // Enabling and checking a row don't change the menu's size, so neither setter lays the menu
    // out again.
    if (MenuItem* item = GetItem(id))
        ApplyPending(item);
}

void MenuBase::SetItemCheck(unsigned id, int check) {
    Pending& p = pending_[id];
    p.hasCheck = true;
    p.check = check;
    if (MenuItem* item = GetItem(id))
        ApplyPending(item);
}

// ---- Look ------------------------------------------------------------------------------------

int MenuBase::SetRowHoverImage(const wchar_t* path, int count) {
    ImgResInfo* info = manager_.AddImgResInfo(path, count);
    // On failure the previous hover picture is kept and 0 is returned.
    if (!info)
        return 0;
    hoverImage_ = info->image;
    hoverFrames_ = info->frameCount;
    SetMenuPoint();
    return 1;
}

void MenuBase::SetMenuFont(const CString& face, int size, int style) {
    face_ = face;
    fontSize_ = size;
    fontStyle_ = style;
    // A smaller font never makes the menu narrower, because WidenFor only grows it.
    for (MenuItem* item : GetItems()) {
        item->SetFont(face_, fontSize_, fontStyle_);
        WidenFor(item);
    }
    SetMenuPoint();
}

void MenuBase::SetItemHeight(int height) {
    itemHeight_ = std::max(1, height);
    SetMenuPoint();
}

void MenuBase::SetTextMargin(int margin) {
    textMargin_ = std::max(0, margin);
    SetMenuPoint();
}

// ---- Layout and placement --------------------------------------------------------------------

void MenuBase::SetMenuPoint() {
    // A zero top or bottom margin means 2 pixels. Example: three rows of 24 and one separator give
    // 2 + 72 + 4 = 78, plus 2 at the bottom, for a height of 80.
    int y = topMargin_ ? topMargin_ : 2;
    int left = 0, right = 0;
    RowSpan(left, right);
    MenuItem::Look look;
    look.textMargin = textMargin_;
    look.hoverImage = hoverImage_;
    look.hoverFrames = hoverFrames_;
    look.hoverBack = hoverBack_;
    look.normalText = normalText_;
    look.hoverText = hoverText_;
    for (MControl* c : manager_.GetControls()) {
        auto* item = dynamic_cast<MenuItem*>(c);
        // Hidden controls get an empty rect and take up no space.
        if (!c->IsVisible()) {
            c->SetControlRect(CRect());
            continue;
        }
        if (item && item->IsSeparator()) {
            // A separator is a one-pixel line from just right of the text margin to one pixel
            // before the right edge, inside a 4-pixel slot.
            c->SetControlRect(CRect(textMargin_ + 1, y + 1, width_ - 1, y + 2));
            y += 4;
            continue;
        }
        c->SetControlRect(CRect(left, y, right, y + itemHeight_));
        y += itemHeight_;
        if (item)
            item->SetMenuLook(look);
    }
    int height = y + (bottomMargin_ ? bottomMargin_ : 2);
    // Without a window the rows are laid out but nothing is placed or painted; Create calls this
    // again once the window exists.
    if (!hwnd_)
        return;
    // The background picture stretches with the window: every row renders again.
    for (MControl* c : manager_.GetControls())
        c->SetUpdate(0, 0);
    PlaceWindow(width_, height);
    InvalidateRect(nullptr, 1);
}

void MenuBase::PlaceWindow(int width, int height) {
    CRect work = WorkAreaAt(anchor_);
    int x = anchor_.x, y = anchor_.y;
    MenuBase* opener = GetOpener();
    CRect from = opener ? opener->GetWindowRect() : CRect();
    // A menu opened beside another one (a sub-menu) mirrors to the other side of it.
    bool cascades = opener && anchor_.x >= from.left && anchor_.y >= from.top &&
                    anchor_.y < from.bottom && anchor_.x <= from.right + 40;
    // The menu cascades when the anchor lies within the opener's height and between its left edge
    // and 40 pixels past its right edge. When flipped, the sub-menu keeps the same gap on the
    // opener's left: with the opener at 500 to 700, anchor x 705, width 150 and work right 800, x
    // = 500 - 5 - 150 = 345.
    if (x + width > work.right)
        x = cascades ? from.left - (anchor_.x - from.right) - width : anchor_.x - width;
    // A first-level menu opens upwards; a sub-menu slides up just far enough.
    if (y + height > work.bottom)
        y = cascades ? work.bottom - height : anchor_.y - height;
    // Last, the window is pushed inside the work area; a window wider or taller than the area
    // keeps its left or top edge on the area.
    x = std::max(work.left, std::min(x, work.right - width));
    y = std::max(work.top, std::min(y, work.bottom - height));
    MoveWindow(CRect(x, y, x + width, y + height), 1);
}

// ---- Notifications ---------------------------------------------------------------------------

long MenuBase::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    (void)lParam;
    // On code 11 the row alone takes the highlight and is remembered, so it can stay highlighted
    // while its sub-menu is open.
    if (code == 11) {
        // The pointer (or the keyboard) is on this row: it alone is highlighted.
        if (MenuItem* item = GetItem(id)) {
            for (MenuItem* other : GetItems())
                if (other != item && other->IsHighlighted())
                    other->SetHighlight(0);
            lastRow_ = id;
            hasLastRow_ = true;
        }
    }
    // Every notification, 11 included, goes to the owner with the menu's message, the row's wParam
    // and the row id as lParam.
    if (owner_)
        Platform::Get().PostMessageW(owner_, message_, wParam, static_cast<LPARAM>(id));
    if (code == 2)
        CloseWindow();
    return 0;
}

long MenuBase::SendMessageToParent(unsigned id, unsigned code, unsigned wParam, long lParam) {
    return OnMessage(id, code, wParam, lParam);
}

// ---- Window ----------------------------------------------------------------------------------

void MenuBase::CloseWindow() {
    // Setting closing_ first makes GetOpener, HasOpenChild and the opener search in Create ignore
    // this menu while its window goes away.
    closing_ = true;
    MPopupWnd::CloseWindow();
}

int MenuBase::OnClose() {
    closing_ = true;
    return MPopupWnd::OnClose();
}

void MenuBase::OnDestroyMessage(HWND hwnd) {
    std::erase(LiveMenus(), this);
    MPopupWnd::OnDestroyMessage(hwnd);
}

MenuBase* MenuBase::GetOpener() const {
    // An opener that has left the live list or is closing counts as none, so the menu is then
    // placed and handled as a first-level menu.
    return IsLive(opener_) && !opener_->closing_ ? opener_ : nullptr;
}

bool MenuBase::HasOpenChild() const {
    for (MenuBase* m : LiveMenus())
        if (m != this && m->opener_ == this && !m->closing_)
            return true;
    return false;
}

void MenuBase::KeepLastRowHighlighted() {
    if (!hasLastRow_ || !HasOpenChild())
        return;
    if (MenuItem* item = GetItem(lastRow_))
        item->SetHighlight(1);
}

long MenuBase::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (HandleKey(static_cast<unsigned>(wParam)))
                return 0;
            break;
        case WM_SHOWWINDOW:
            // A shown menu moves to the end of the list. If the keyboard opened it as a sub-menu,
            // its first selectable row is highlighted and the flag is cleared.
            if (wParam) {
                // The most recently shown menu is the one new menus cascade from.
                std::erase(LiveMenus(), this);
                LiveMenus().push_back(this);
                if (g_keyboardOpened && GetOpener()) {
                    g_keyboardOpened = false;
                    MoveHighlight(1, true);
                }
            }
            break;
        case WM_MOUSEMOVE:
            g_keyboardOpened = false;
            break;
        case WM_MOUSELEAVE:
        case WM_NCACTIVATE: {
            // The pointer went on into the sub-menu this row opened (or the sub-menu took the
            // keyboard): the row stays highlighted, as the path to the open sub-menu.
            long r = MPopupWnd::OnWindowMessage(msg, wParam, lParam);
            // The base handling runs first. For WM_NCACTIVATE the highlight is restored only when
            // the window is being deactivated (wParam 0).
            if (msg == WM_MOUSELEAVE || !wParam)
                KeepLastRowHighlighted();
            return r;
        }
        default:
            break;
    }
    return MPopupWnd::OnWindowMessage(msg, wParam, lParam);
}

// ---- Keyboard --------------------------------------------------------------------------------

MenuItem* MenuBase::HighlightedItem() const {
    for (MenuItem* item : GetItems())
        if (item->IsSelectable() && item->IsHighlighted())
            return item;
    return nullptr;
}

void MenuBase::HighlightOnly(MenuItem* target) {
    // Clears every other highlight and remembers the target as the last row; a null target just
    // clears them all.
    for (MenuItem* item : GetItems())
        if (item != target && item->IsHighlighted())
            item->SetHighlight(0);
    if (target) {
        target->SetHighlight(1);
        lastRow_ = target->GetControlID();
        hasLastRow_ = true;
    }
}

void MenuBase::MoveHighlight(int delta, bool toEnd) {
    std::vector<MenuItem*> rows;
    for (MenuItem* item : GetItems())
        if (item->IsSelectable())
            rows.push_back(item);
    if (rows.empty())
        return;
    int n = static_cast<int>(rows.size());
    auto it = std::find(rows.begin(), rows.end(), HighlightedItem());
    int index;
    // Home and End go to the first or last row, and with nothing highlighted, down starts at the
    // first row and up at the last. Otherwise the index wraps: with 4 rows, +1 from index 3 gives
    // (3 + 1 + 4) % 4 = 0, and -1 from 0 gives 3.
    if (toEnd)
        index = delta > 0 ? 0 : n - 1;
    else if (it == rows.end())
        index = delta > 0 ? 0 : n - 1;
    else
        index = (static_cast<int>(it - rows.begin()) + delta + n) % n;
    HighlightOnly(rows[index]);
}

void MenuBase::ReturnToOpener() {
    // The opener is found before this menu closes and then given the focus, so keys go to it
    // again.
    MenuBase* opener = GetOpener();
    CloseWindow();
    if (opener && opener->GetSafeHwnd())
        Platform::Get().SetFocus(opener->GetSafeHwnd());
}

// Walks a copy of the list because closing menus removes entries during the walk, and checks
// IsLive again for each entry.
void MenuBase::CloseCascade() {
    // Close the menus opened from this one first (and theirs), then this one.
    for (MenuBase* m : std::vector<MenuBase*>(LiveMenus()))
        if (IsLive(m) && m != this && m->opener_ == this && !m->closing_)
            m->CloseCascade();
    CloseWindow();
}

bool MenuBase::HandleKey(unsigned vk) {
    switch (vk) {
        // Returning true swallows the key; a false return lets the base window handling have it.
        case VK_DOWN:
        case VK_TAB:
            MoveHighlight(1, false);
            return true;
        case VK_UP:
            MoveHighlight(-1, false);
            return true;
        case VK_HOME:
            MoveHighlight(1, true);
            return true;
        case VK_END:
            MoveHighlight(-1, true);
            return true;
        case VK_RETURN:
        case VK_SPACE: {
            MenuItem* item = HighlightedItem();
            if (!item)
                return true;
            // A popup row opens its sub-menu by sending code 11 for itself, as hovering does, with
            // the keyboard flag set so the new menu highlights its first row.
            if (item->IsPopup()) {
                g_keyboardOpened = true;
                OnMessage(item->GetControlID(), 11, 11, 0);
                return true;
            }
            // Exactly what a click does: a press and a release inside the row.
            CPoint centre = item->GetRect().CenterPoint();
            item->OnControlLButtonDown(0, centre);
            item->OnControlLButtonUp(0, centre);
            return true;
        }
        case VK_RIGHT: {
            MenuItem* item = HighlightedItem();
            // Right does the same for any highlighted row that is not checkable; the key is
            // swallowed even when no row is highlighted.
            if (item && !item->IsCheckable()) {
                g_keyboardOpened = true;
                OnMessage(item->GetControlID(), 11, 11, 0);
            }
            return true;
        }
        case VK_LEFT:
            if (GetOpener())
                ReturnToOpener();
            return true;
        case VK_ESCAPE:
            // In a sub-menu, Escape steps back one level; in a first-level menu it closes that
            // menu and every menu opened from it.
            if (GetOpener()) {
                ReturnToOpener();
            } else {
                CloseCascade();
            }
            return true;
        default:
            return false;
    }
}

}  // namespace VKUI
