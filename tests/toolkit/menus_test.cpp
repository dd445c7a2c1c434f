// Menus on a real open toolkit window: the bar and its drop-downs as the
// platform holds them, the notices in their order, item commands through the
// window procedure, and item state and text read back from the platform.
#include <gtest/gtest.h>

#include "testsupport.h"
#include "toolkit/gui.h"

namespace {

using testsupport::notice;
using testsupport::noticewatcher;

// Count how often each menu handler runs. SetUp sets both back to 0 so each test counts from zero.
int opencalls = 0;
int savecalls = 0;
// Handlers given to addmenuitem, and run when the window receives the item's command.
void onopen() { ++opencalls; }
void onsave() { ++savecalls; }

class menus : public ::testing::Test {
protected:
  void SetUp() override {
    sizetables();
    hmodule = GetModuleHandleA(nullptr);
    guireset();
    opencalls = savecalls = 0;
  }
  void TearDown() override { guiclose("nomsg"); }

  // Uses EXPECT_NE rather than ASSERT_NE because gtest allows ASSERT_* only in functions returning
  // void.
  static HWND openwindow() {
    guiopenwindow("win", "menus test", 40, 40, 320, 220, WS_OVERLAPPEDWINDOW, 0);
    HWND window = guigethwnd("win");
    EXPECT_NE(window, nullptr);
    return window;
  }

  // win.file with Open, Save and a separator (entries 1, 2, 3, 4).
  static HMENU filemenu() {
    // The returned handle is read from the registration, so it is nullptr when the drop-down was
    // not made, as for a closed window.
    addmenu("win.file", "File", MF_POPUP);
    addmenuitem("win.file.open", "Open", onopen, MF_STRING);
    addmenuitem("win.file.save", "Save", onsave, MF_STRING);
    addmenuitem("win.file.line", "", nullptr, MF_SEPARATOR);
    return reinterpret_cast<HMENU>(controltable[guifind("win.file")].handle);
  }

  // Reads the item's state flags by zero-based platform position (TRUE selects by position), one
  // less than the toolkit's one-based positions.
  static UINT itemstate(HMENU menu, UINT position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    EXPECT_TRUE(GetMenuItemInfoA(menu, position, TRUE, &info));
    return info.fState;
  }

  // The 512-byte buffer is larger than the 254 bytes setmenutext keeps, so a cut seen here comes
  // from the toolkit.
  static std::string itemtext(HMENU menu, UINT position) {
    char text[512] = "";
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
  }

  // Compares captions and texts in order. ASSERT_EQ on the count stops the test before indexing
  // past either vector.
  static void expectnotices(noticewatcher& watcher, const std::vector<notice>& expected) {
    std::vector<notice> seen = watcher.seen();
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].caption, expected[i].caption) << i;
      EXPECT_EQ(seen[i].text, expected[i].text) << i;
    }
  }
};

// The first addmenu gives the window its bar, stored as the window's menubar. Later menus are
// appended to the same bar as titled drop-downs. A successful add raises no notice.
TEST_F(menus, add_menu_makes_the_bar_with_one_titled_drop_down) {
  HWND window = openwindow();
  noticewatcher watcher;
  addmenu("win.file", "File", MF_POPUP);
  uint32_t entry = guifind("win.file");
  const guicontrol& menu = controltable[entry];
  EXPECT_EQ(menu.kind, "menu");
  EXPECT_EQ(menu.style, static_cast<DWORD>(MF_POPUP));

  HMENU bar = GetMenu(window);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar, windowtable[guifind("win")].menubar);
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(itemtext(bar, 0), "File");
  EXPECT_EQ(GetSubMenu(bar, 0), reinterpret_cast<HMENU>(menu.handle));
  EXPECT_TRUE(IsMenu(reinterpret_cast<HMENU>(menu.handle)));

  addmenu("win.edit", "Edit", MF_POPUP);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(itemtext(bar, 1), "Edit");
  EXPECT_TRUE(watcher.seen().empty());
}

// A second addmenu under the same name reports "yet exists" and leaves the bar unchanged, though
// the registered text is already "Other".
TEST_F(menus, second_add_menu_is_refused_and_adds_nothing) {
  HWND window = openwindow();
  addmenu("win.file", "File", MF_POPUP);
  noticewatcher watcher;
  addmenu("win.file", "Other", MF_POPUP);
  expectnotices(watcher, {{"addmenu", "win.file : yet exists !"}});
  HMENU bar = GetMenu(window);
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(itemtext(bar, 0), "File");
  // The registration was rewritten before the refusal.
  EXPECT_EQ(controltable[guifind("win.file")].text, "Other");
}

// An unknown window gives "window not found". A registered but closed window gives "window not
// opened". Once reopened, the same call succeeds without a notice.
TEST_F(menus, add_menu_needs_an_open_window) {
  {
    noticewatcher watcher;
    addmenu("nowin.file", "File", MF_POPUP);
    expectnotices(watcher, {{"addmenu", "window not found : nowin"}});
  }
  openwindow();
  guiclosewindow("win");
  {
    noticewatcher watcher;
    addmenu("win.file", "File", MF_POPUP);
    expectnotices(watcher, {{"addmenu", "window not opened : win"}});
  }
  HWND window = openwindow();
  noticewatcher watcher;
  addmenu("win.file", "File", MF_POPUP);
  EXPECT_TRUE(watcher.seen().empty());
  EXPECT_EQ(GetMenuItemCount(GetMenu(window)), 1);
}

// A name without a window part is refused by guiaddcontrol, and addmenu then reports an empty
// window name.
TEST_F(menus, a_refused_registration_is_followed_by_window_not_found) {
  noticewatcher watcher;
  addmenu("file", "File", MF_POPUP);
  expectnotices(watcher, {{"guiaddcontrol", "invalid window control name : file !"},
                          {"addmenu", "window not found : "}});
}

// Checks run in this order. A window without a bar is reported even before the menu is looked up.
// The window name is checked next, then the menu name, which is the item name minus its last part:
// "win.open" gives an empty menu name. The bar is made once, on the first case that needs it.
TEST_F(menus, add_menu_item_checks_in_order) {
  const struct {
    const char* name;
    bool withbar;
    notice expected;
  } cases[] = {
      {"win.file.open", false, {"addmenuitem", "window has no menu opened : win"}},
      {"nowin.file.open", true, {"addmenuitem", "window not found : nowin"}},
      {"win.open", true, {"addmenuitem", "menu not found : "}},
      {"win.edit.copy", true, {"addmenuitem", "menu not found : win.edit"}},
  };
  openwindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.withbar && windowtable[guifind("win")].menubar == nullptr)
      addmenu("win.file", "File", MF_POPUP);
    noticewatcher watcher;
    addmenuitem(c.name, "Item", onopen, MF_STRING);
    expectnotices(watcher, {c.expected});
    // A refused item keeps a null handle in its registration.
    EXPECT_EQ(controltable[guifind(c.name)].handle, nullptr);
  }
}

TEST_F(menus, add_menu_item_of_a_closed_window) {
  openwindow();
  addmenu("win.file", "File", MF_POPUP);
  guiclosewindow("win");
  noticewatcher watcher;
  addmenuitem("win.file.open", "Open", onopen, MF_STRING);
  expectnotices(watcher, {{"addmenuitem", "window not opened : win"}});
}

// An item's command id is its registration index. A WM_COMMAND carrying id 3 runs onsave, sets
// currentcontrol to 3 and leaves the item's stored handle, the value 1 and not a window, in
// foundhwnd.
TEST_F(menus, item_command_id_is_its_table_index_and_runs_its_handler) {
  HWND window = openwindow();
  HMENU file = filemenu();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(GetMenuItemCount(file), 3);
  // After guireset: win.file is entry 1, open 2, save 3, the separator 4.
  EXPECT_EQ(guifind("win.file.save"), 3u);
  EXPECT_EQ(GetMenuItemID(file, 0), 2u);
  EXPECT_EQ(GetMenuItemID(file, 1), 3u);
  EXPECT_EQ(itemtext(file, 0), "Open");
  EXPECT_EQ(itemtext(file, 1), "Save");
  EXPECT_EQ(controltable[3].handle, reinterpret_cast<HWND>(1));
  EXPECT_EQ(controltable[3].kind, "menuitem");
  EXPECT_EQ(controltable[3].oncommand, onsave);

  SendMessageA(window, WM_COMMAND, MAKEWPARAM(3, 0), 0);
  EXPECT_EQ(savecalls, 1);
  EXPECT_EQ(opencalls, 0);
  EXPECT_EQ(currentcontrol, 3u);
  EXPECT_EQ(foundhwnd, reinterpret_cast<HWND>(1));
}

// A second addmenuitem for win.file.open is refused, and its platform text stays "Open". Yet id 2
// now runs onsave, so the handler was replaced before the refusal.
TEST_F(menus, second_add_menu_item_keeps_the_item_but_runs_the_new_handler) {
  HWND window = openwindow();
  HMENU file = filemenu();
  noticewatcher watcher;
  addmenuitem("win.file.open", "Again", onsave, MF_STRING);
  expectnotices(watcher, {{"addmenuitem", "win.file.open : yet exists !"}});
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(itemtext(file, 0), "Open");
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(2, 0), 0);
  EXPECT_EQ(opencalls, 0);
  EXPECT_EQ(savecalls, 1);
}

// Each routine sets the item's whole state rather than adding a flag. After disabling, checking
// leaves only MFS_CHECKED, and enabling clears the check. MFS_DISABLED and MFS_GRAYED are the same
// flags in the Windows headers. Toolkit position 2 is platform position 1, the Save item.
TEST_F(menus, item_state_changes_read_back_from_the_menu) {
  openwindow();
  HMENU file = filemenu();
  noticewatcher watcher;
  const struct {
    void (*change)(const textstring&, int32_t);
    UINT state;
  } steps[] = {
      {disablemenuitem, MFS_DISABLED}, {checkmenuitem, MFS_CHECKED}, {enablemenuitem, 0},
      {checkmenuitem, MFS_CHECKED},    {uncheckmenuitem, 0},         {disablemenuitem, MFS_GRAYED},
  };
  for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
    SCOPED_TRACE(i);
    steps[i].change("win.file", 2);
    EXPECT_EQ(itemstate(file, 1), steps[i].state);
    EXPECT_EQ(itemstate(file, 0), 0u);  // the other item stays as it was
  }
  // Position 1 is the Open item, which takes both flags at once.
  setmenuitemstate("win.file", 1, MFS_CHECKED | MFS_DISABLED);
  EXPECT_EQ(itemstate(file, 0), static_cast<UINT>(MFS_CHECKED | MFS_DISABLED));
  // Position 0 and positions past the end change nothing and say nothing.
  setmenuitemstate("win.file", 0, MFS_CHECKED);
  setmenuitemstate("win.file", 9, MFS_CHECKED);
  setmenuitemstate("win.file", -1, MFS_CHECKED);
  // The separator at platform position 2 stays unchecked, so none of the out-of-range positions
  // reached the last item.
  EXPECT_EQ(itemstate(file, 2) & MFS_CHECKED, 0u);
  EXPECT_TRUE(watcher.seen().empty());
}

// checkmenuitem and disablemenuitem report under the caption "setmenuitemstate". The order is:
// closed window, then no bar, then the menu lookup.
TEST_F(menus, item_routines_report_in_order) {
  openwindow();
  guiclosewindow("win");
  {
    noticewatcher watcher;  // registered, never made: the window is closed
    addmenu("win.edit", "Edit", MF_POPUP);
    expectnotices(watcher, {{"addmenu", "window not opened : win"}});
  }
  openwindow();
  const struct {
    const char* menuname;
    bool withfile;  // win.file made first, so the window has a bar
    const char* text;
  } cases[] = {
      {"win.edit", false, "window has no menu opened : win"},
      {"nomenu", true, "menu not found : nomenu"},
      {"win", true, "menu not found : win"},  // a window's name is no menu
      {"nowin.file", true, "menu not found : nowin.file"},
      {"win.edit", true, "menu not found : win.edit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menuname);
    // The File menu is made once, on the first case that needs the window to have a bar.
    if (c.withfile && guigethwnd("win.file") == nullptr) filemenu();
    for (const char* caption : {"setmenuitemstate", "setmenutext"}) {
      noticewatcher watcher;
      if (std::string(caption) == "setmenutext")
        setmenutext(c.menuname, 1, "New");
      else
        checkmenuitem(c.menuname, 1);
      expectnotices(watcher, {{caption, c.text}});
    }
  }
  // With win closed, the registered win.file gives "window not opened" from both routines.
  guiclosewindow("win");
  for (const char* caption : {"setmenuitemstate", "setmenutext"}) {
    noticewatcher watcher;
    if (std::string(caption) == "setmenutext")
      setmenutext("win.file", 1, "New");
    else
      disablemenuitem("win.file", 1);
    expectnotices(watcher, {{caption, "window not opened : win"}});
  }
}

// setmenutext cuts text at 254 bytes and at an embedded NUL. It turns a separator into a text item
// and leaves the registration's own text unchanged.
TEST_F(menus, set_menu_text_keeps_the_first_254_bytes_and_makes_a_text_item) {
  openwindow();
  HMENU file = filemenu();
  std::string longtext;
  for (int i = 0; i < 300; ++i) longtext += static_cast<char>('a' + i % 26);
  setmenutext("win.file", 1, longtext);
  EXPECT_EQ(itemtext(file, 0), longtext.substr(0, 254));

  // The string holds 5 bytes including a NUL, yet only "Sa" reaches the menu.
  setmenutext("win.file", 2, std::string("Sa\0ve", 5));
  EXPECT_EQ(itemtext(file, 1), "Sa");

  setmenutext("win.file", 3, "Was a line");  // the separator becomes a text item
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  // MIIM_FTYPE reads the item's type, so the check sees the separator flag removed.
  ASSERT_TRUE(GetMenuItemInfoA(file, 2, TRUE, &info));
  EXPECT_EQ(info.fType & MFT_SEPARATOR, 0u);
  EXPECT_EQ(itemtext(file, 2), "Was a line");
  // The registration keeps the text it was given.
  EXPECT_EQ(controltable[guifind("win.file.open")].text, "Open");
}

// Closing the window destroys its drop-down and clears the registered handle. The reopened window
// has no bar until filemenu runs again. Because the registrations remain, that second run raises
// no "yet exists" notice.
TEST_F(menus, reopened_window_takes_its_menus_again) {
  openwindow();
  HMENU first = filemenu();
  guiclosewindow("win");
  EXPECT_FALSE(IsMenu(first));
  EXPECT_EQ(controltable[guifind("win.file")].handle, nullptr);
  HWND window = openwindow();
  EXPECT_EQ(GetMenu(window), nullptr);
  noticewatcher watcher;
  HMENU again = filemenu();
  EXPECT_TRUE(watcher.seen().empty());
  EXPECT_EQ(GetMenuItemCount(again), 3);
  EXPECT_EQ(GetMenuItemID(again, 1), 3u);  // same entries, same ids
}

}  // namespace
