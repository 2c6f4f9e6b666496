// A shown owner dialog that records the messages its menus post to it, and helpers to open
// menus of either kind over it on a fresh headless backend.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "vkui/controls/MenuWnd.h"
#include "vkui/controls/VekoraMenuWnd.h"

namespace VKUI::test {

// The message number the test menus post.
constexpr unsigned kMenuMessage = 7643;

class OwnerDialog : public TestDialog {
public:
    long OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == kMenuMessage)
            posted.push_back({static_cast<unsigned>(wParam), static_cast<unsigned>(lParam)});
        return TestDialog::OnWindowMessage(msg, wParam, lParam);
    }
    struct Post {
        unsigned wParam, id;
        bool operator==(const Post&) const = default;
    };
    std::vector<Post> posted;
};

enum class MenuKind { Plain, Vekora };

class MenuTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A menu of `kind` created at screen point `at` with the test background, `width` wide.
    std::unique_ptr<MenuBase> Make(MenuKind kind, CPoint at = {300, 200}, int width = 200);
    // Writes a horizontal strip of frames (one solid colour each) into the skin folder.
    void WriteStrip(const std::string& name, int frameWidth, int height,
                    const std::vector<ARGB>& colours);
    // Pointer input in client coordinates of the menu window.
    void MoveOver(MenuBase& menu, CPoint p);
    void ClickAt(MenuBase& menu, CPoint p);
    void Key(unsigned vk);
    CPoint Centre(MenuBase& menu, unsigned id);
    static bool IsOpen(const MenuBase& menu) { return menu.GetSafeHwnd() != nullptr; }
    // The rows' wParams posted for row `id`.
    std::vector<unsigned> PostsFor(unsigned id) const;

    OwnerDialog owner;
};

}  // namespace VKUI::test
