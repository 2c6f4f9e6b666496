// Page: one of the main window's four pages (key, lighting, function, music). A page owns the
// controls of its right-hand panel and what they do; the hub (VekoraDlg) only switches pages
// and routes to them.
//
// Life: Create() once, while the window builds its controls (the panel starts hidden);
// Enter() and Leave() when the user switches pages (the hub checks the tabs and sets the
// keyboard view's mode). The hub offers every control notification and every private message
// to the current page first, then to the others (a popup may answer after a page switch);
// a page returns true for what it handled. View notifications reach every page through
// ViewListener, whether it is shown or not, so a page is up to date when it is entered.
//
// Threads: UI thread only. Coordinates: client pixels of the main window.
#pragma once

#include <span>
#include <vector>

#include "app/ui/ControlRow.h"
#include "app/ui/ViewListener.h"
#include "app/ui/pages/PageHost.h"
#include "vkui/platform/Types.h"

namespace vekora {

class Page : public ViewListener {
public:
    explicit Page(PageHost& host) : host_(host) {}
    ~Page() override = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // The page number the core knows (1 key, 2 lighting, 3 function, 5 music).
    virtual int Number() const = 0;
    // The tab that shows the page.
    virtual unsigned TabId() const = 0;
    // The keyboard view's mode while the page is shown.
    virtual unsigned KeyboardMode() const = 0;

    // Creates the panel's controls, hidden.
    virtual void Create();
    // Shows and hides the panel.
    virtual void Enter();
    virtual void Leave();
    // A control notification (code 2 is a click); true when handled.
    virtual bool OnControl(unsigned id, unsigned code, unsigned wParam, long lParam);
    // A private message posted to the main window (menus, pickers); true when handled.
    virtual bool OnPrivateMessage(unsigned msg, VKUI::WPARAM wParam, VKUI::LPARAM lParam);
    // Every text of the panel again, in the current language.
    virtual void RefreshTexts();
    // Closes the popups the page opened over the window (a click anywhere on the window).
    virtual void CloseMenus() {}

protected:
    // The panel as data: created by Create(), shown and hidden by Enter() and Leave(), their
    // texts set again by RefreshTexts(). Controls listed with an empty rectangle are created
    // but never shown.
    virtual std::span<const ControlRow> Panel() const = 0;
    // Called after the panel's controls exist (pictures beyond the table, list contents).
    virtual void AfterCreate() {}
    void ShowPanel(bool show);

    PageHost& host_;
};

}  // namespace vekora
