// Window lifecycle on real windows: opening, closing, guiclose and guireset,
// what they free, and the small window operations by name.
#include <gtest/gtest.h>

#include <cstring>

#include "testsupport.h"
#include "window_testkit.h"

using namespace windowtest;

namespace {

using lifecycle = toolkit;

int closecalls = 0;
// Serves as a handler address that is stored in traps and usersub slots and compared afterwards.
void countclose() { ++closecalls; }

// The first opening is expected to register the window class once and to place "win" in entry 1.
// Entry 0 stays free, since guifind returns 0 for "not found".
TEST_F(lifecycle, opens_registered_window_with_class_geometry_and_title) {
  HWND win = openwindow("win", 60, 70, 300, 150, "first title");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(nwin, 1u);
  EXPECT_EQ(windowtable[1].hwnd, win);
  EXPECT_EQ(windowtable[1].opened, 1);
  EXPECT_EQ(foundhwnd, win);
  EXPECT_EQ(classregistered, 1);
  EXPECT_EQ(classof(win), "GUIZENTU");
  EXPECT_EQ(textof(win), "first title");
  EXPECT_TRUE(IsWindowVisible(win));
  RECT r;
  GetWindowRect(win, &r);
  EXPECT_EQ(r.left, 60);
  EXPECT_EQ(r.top, 70);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 150);

  // The class is read back from the platform, so its registered values are checked and not only
  // the toolkit's globals.
  WNDCLASSEXA info = {};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetClassInfoExA(hmodule, "GUIZENTU", &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(info.cbClsExtra, 0);
  EXPECT_EQ(info.cbWndExtra, 30);
  EXPECT_EQ(info.lpfnWndProc, guiwndproc);
  // windowcolor 0: the system's button-face brush.
  EXPECT_EQ(info.hbrBackground, GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(classbrush, GetSysColorBrush(COLOR_BTNFACE));
}

TEST_F(lifecycle, opening_a_window_that_is_open_shows_one_notice_and_changes_nothing) {
  testsupport::noticewatcher watcher;
  HWND win = openwindow("win", 60, 70, 300, 150, "kept");
  // Every argument differs from the first opening, so any change the refused call made would show.
  guiopenwindow("win", "other", 200, 210, 400, 250, plainwindow, 0);
  ASSERT_TRUE(watcher.waitfor(1));
  auto seen = watcher.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "guinotice");
  EXPECT_EQ(seen[0].text, "win window yet opened !");
  EXPECT_EQ(guigethwnd("win"), win);
  EXPECT_EQ(textof(win), "kept");
  EXPECT_EQ(windowtable[1].title, "kept");
  RECT r;
  GetWindowRect(win, &r);
  EXPECT_EQ(r.left, 60);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(nwin, 1u);
}

// Closing destroys the window and its child control but keeps both registrations. Reopening reuses
// entry 1, recreates the control under the new handle, and keeps the close trap.
TEST_F(lifecycle, reopening_reuses_the_entry_with_new_title_and_geometry_and_keeps_handlers) {
  addcontrol("win.b", "button", "b", 0, 5, 5, 50, 20);
  HWND first = openwindow("win", 60, 70, 300, 150, "one");
  trapclose("win", countclose);
  // Entry 1 of controltable is "win.b", the only control registered.
  HWND button = controltable[1].handle;
  ASSERT_TRUE(IsWindow(button));

  guiclosewindow("win");
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(button));
  EXPECT_EQ(windowtable[1].hwnd, nullptr);
  EXPECT_EQ(windowtable[1].opened, 0);
  EXPECT_EQ(controltable[1].handle, nullptr);
  EXPECT_EQ(controltable[1].name, "win.b");

  HWND second = openwindow("win", 90, 100, 350, 180, "two");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(nwin, 1u);
  EXPECT_EQ(windowtable[1].hwnd, second);
  EXPECT_EQ(textof(second), "two");
  RECT r;
  GetWindowRect(second, &r);
  EXPECT_EQ(r.left, 90);
  EXPECT_EQ(r.bottom - r.top, 180);
  EXPECT_EQ(windowtable[1].onclose, countclose);
  EXPECT_TRUE(IsWindow(controltable[1].handle));
  // GetParent shows that the recreated child belongs to the new window, not the destroyed one.
  EXPECT_EQ(GetParent(controltable[1].handle), second);
}

TEST_F(lifecycle, closing_windows_by_name_and_their_notices) {
  struct closecase {
    const char* name;
    bool opened;
    size_t notices;
    const char* text;
  };
  const closecase cases[] = {
      {"never", false, 0, ""},                       // no such window: silent
      {"win", false, 1, "win window yet closed !"},  // registered, not open
      {"win", true, 0, ""},                          // open
  };
  for (const closecase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.opened ? " open" : " closed"));
    // Each row starts from guireset, so no row sees another row's windows or notices.
    guireset();
    addcontrol("win.s", "static", "s", 0, 5, 5, 50, 20);
    HWND win = openwindow("win");
    if (!c.opened) guiclosewindow("win");
    testsupport::noticewatcher watcher;
    guiclosewindow(c.name);
    if (c.notices) {
      ASSERT_TRUE(watcher.waitfor(c.notices));
    }
    // The pause lets any late notice arrive before the count is checked, so a silent row is proven
    // silent.
    Sleep(300);
    auto seen = watcher.seen();
    ASSERT_EQ(seen.size(), c.notices);
    if (c.notices) {
      EXPECT_EQ(seen[0].caption, "guinotice");
      EXPECT_EQ(seen[0].text, c.text);
    }
    // In every row "win" ends closed, either before the call or by it, so both checks expect a
    // closed window.
    bool named = std::string(c.name) == "win";
    EXPECT_EQ(guiwindowopened("win"), c.opened && !named ? 1 : 0);
    EXPECT_EQ(IsWindow(win) != 0, c.opened && !named);
    if (named) {
      // Closing by name must also clear the stored handle of the window's control.
      EXPECT_EQ(controltable[guifind("win.s")].handle, nullptr);
    }
  }
}

// guiclose is expected to close every open window and raise one notice per window, in table order,
// unless the mode is exactly "nomsg". "NOMSG" still announces, so the comparison is
// case-sensitive. "c" is closed first, so only "a" and "b" are announced.
TEST_F(lifecycle, guiclose_announces_each_open_window_in_order_unless_nomsg) {
  struct modecase {
    const char* mode;
    bool announced;
  };
  const modecase cases[] = {{"", true}, {"other", true}, {"NOMSG", true}, {"nomsg", false}};
  for (const modecase& c : cases) {
    SCOPED_TRACE(std::string("mode \"") + c.mode + "\"");
    HWND a = openwindow("a", 40, 40);
    HWND b = openwindow("b", 400, 40);
    openwindow("c", 40, 400);
    guiclosewindow("c");
    testsupport::noticewatcher watcher;
    guiclose(c.mode);
    if (c.announced) {
      ASSERT_TRUE(watcher.waitfor(2));
    }
    Sleep(300);
    auto seen = watcher.seen();
    if (c.announced) {
      ASSERT_EQ(seen.size(), 2u);
      EXPECT_EQ(seen[0].caption, "guinotice");
      EXPECT_EQ(seen[0].text, "a : window closed by guiclose !");
      EXPECT_EQ(seen[1].caption, "guinotice");
      EXPECT_EQ(seen[1].text, "b : window closed by guiclose !");
    } else {
      EXPECT_TRUE(seen.empty());
    }
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
    // Closing keeps all three registrations. The guireset at the end empties them, so the next row
    // opens fresh entries.
    EXPECT_EQ(nwin, 3u);  // registrations stay
    guireset();
  }
}

// Every kind of resource the toolkit owns is created first: the class brush from the window
// colour, fonts and brushes from the font setters, the window icon, per-control icon, bitmap and
// image, and menus. guiclose("nomsg") must then destroy each one and null its field, while names
// and counts stay.
TEST_F(lifecycle, guiclose_frees_everything_the_toolkit_made_and_a_second_call_finds_nothing) {
  guisetwindowcolor(250, 200, 0);
  guiseteditfont(DEFAULT_GUI_FONT, 15, 0);
  guisetstaticfont(ANSI_VAR_FONT, 12, 1);
  guisetlistboxfont(SYSTEM_FONT, 14, 0);
  guisetbuttonfont(DEFAULT_GUI_FONT, 11, 0);
  HICON small = makeicon();
  // windowicon is set by hand to an icon made here, and guiclose is expected to destroy it like
  // one it loaded.
  windowicon = small;
  uint32_t iconbutton = addcontrol("win.i", "button", "iconbutton", BS_ICON, 5, 5, 40, 40);
  uint32_t bmpstatic = addcontrol("win.p", "static", "staticbmp", SS_BITMAP, 50, 5, 40, 40);
  uint32_t box = addcontrol("win.g", "static", "graphicbox", SS_BLACKFRAME, 100, 5, 40, 40);
  uint32_t attached = addcontrol("win.file", "menu", "file", MF_POPUP, 0, 0, 0, 0);
  uint32_t loose = addcontrol("win.loose", "menu", "loose", 0, 0, 0, 0, 0);
  HICON icon = makeicon();
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
  controltable[iconbutton].icon = icon;
  controltable[bmpstatic].bitmap = bitmap;
  controltable[box].image = createimage(40, 40, 0xFF000000);

  HWND win = openwindow("win");
  ASSERT_NE(win, nullptr);
  HWND child = controltable[iconbutton].handle;
  ASSERT_TRUE(IsWindow(child));
  // A menu bar with one submenu, and a popup the bar does not hold (as a menu
  // added without MF_POPUP would leave it).
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  HMENU other = CreatePopupMenu();
  // Appending with MF_POPUP puts popup inside the bar, so destroying the bar destroys popup too.
  // "other" is held by nothing and needs its own destroy.
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "file");
  SetMenu(win, bar);
  windowtable[1].menubar = bar;
  // Menu handles are kept in the control's handle field as HWND casts.
  controltable[attached].handle = reinterpret_cast<HWND>(popup);
  controltable[loose].handle = reinterpret_cast<HWND>(other);

  // The handles are copied now because guiclose nulls the globals, and the liveness checks need
  // the old values.
  HBRUSH brushes[] = {classbrush, editbrush, listboxbrush};
  HFONT fonts[] = {editfont, staticfont, listboxfont, buttonfont};
  for (HBRUSH brush : brushes) ASSERT_TRUE(gdialive(brush));
  for (HFONT font : fonts) ASSERT_TRUE(gdialive(font));
  ASSERT_TRUE(classregisteredonplatform());

  testsupport::noticewatcher watcher;
  guiclose("nomsg");
  EXPECT_FALSE(IsWindow(win));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(popup));
  EXPECT_FALSE(IsMenu(other));
  EXPECT_FALSE(iconalive(icon));
  EXPECT_FALSE(iconalive(small));
  EXPECT_FALSE(gdialive(bitmap));
  for (HBRUSH brush : brushes) EXPECT_FALSE(gdialive(brush));
  for (HFONT font : fonts) EXPECT_FALSE(gdialive(font));
  EXPECT_FALSE(classregisteredonplatform());
  EXPECT_EQ(classregistered, 0);
  EXPECT_EQ(windowicon, nullptr);
  EXPECT_EQ(classbrush, nullptr);
  EXPECT_EQ(editbrush, nullptr);
  EXPECT_EQ(listboxbrush, nullptr);
  EXPECT_EQ(editfont, nullptr);
  EXPECT_EQ(buttonfont, nullptr);
  for (uint32_t i = 1; i <= ngui; ++i) {
    EXPECT_EQ(controltable[i].handle, nullptr);
    EXPECT_EQ(controltable[i].icon, nullptr);
    EXPECT_EQ(controltable[i].bitmap, nullptr);
    EXPECT_EQ(controltable[i].image, nullptr);
  }
  EXPECT_EQ(windowtable[1].menubar, nullptr);
  // Registrations stay.
  EXPECT_EQ(ngui, 5u);
  EXPECT_EQ(controltable[iconbutton].name, "win.i");
  EXPECT_EQ(guifind("win"), 1u);

  // A second guiclose finds nothing open or allocated. Even with the announcing mode "" there is
  // no open window, so no notice appears.
  guiclose("nomsg");
  guiclose("");  // nothing open: nothing to announce
  Sleep(300);
  EXPECT_TRUE(watcher.seen().empty());
}

TEST_F(lifecycle, full_window_table_is_reported_and_registers_nothing) {
  // Every entry from 1 to nguimax gets a name and nwin is set to the maximum, so a new name has no
  // free slot.
  for (uint32_t i = 1; i <= nguimax; ++i) windowtable[i].name = "w" + std::to_string(i);
  nwin = nguimax;
  testsupport::noticewatcher watcher;
  guiopenwindow("new", "new", 40, 40, 200, 100, plainwindow, 0);
  ASSERT_TRUE(watcher.waitfor(1));
  auto seen = watcher.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "guinotice");
  EXPECT_EQ(seen[0].text, "900 max number of window reached !");
  // openingwindow stays 0, showing that no entry was picked for the refused window.
  EXPECT_EQ(openingwindow, 0u);
  EXPECT_EQ(nwin, nguimax);
  // Looking up the class and title on the platform shows that no window was created.
  EXPECT_EQ(FindWindowA("GUIZENTU", "new"), nullptr);
}

// The WS_CHILD creation fails after the entry has been taken. The later nwin of 1 shows that the
// failed entry is kept and reused by the successful opening.
TEST_F(lifecycle, a_failed_creation_leaves_the_window_closed_and_a_later_opening_tries_again) {
  addcontrol("win.b", "button", "b", 0, 5, 5, 50, 20);
  // A top-level window cannot be a child: the platform refuses it.
  guiopenwindow("win", "refused", 40, 40, 200, 100, WS_CHILD, 0);
  EXPECT_EQ(windowtable[1].hwnd, nullptr);
  EXPECT_EQ(windowtable[1].opened, 0);
  EXPECT_EQ(controltable[1].handle, nullptr);
  EXPECT_EQ(foundhwnd, nullptr);
  EXPECT_EQ(guiwindowopened("win"), 0);

  HWND win = openwindow("win");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(nwin, 1u);
  EXPECT_TRUE(IsWindow(controltable[1].handle));
}

// Pictures stored on control entries must be attached to the controls at every creation. The four
// rows cover an icon and a bitmap on both a button and a static.
TEST_F(lifecycle, icons_and_bitmaps_reach_their_controls_each_time_the_window_opens) {
  struct picturecase {
    const char* name;
    const char* kind;
    DWORD style;
    UINT type;
    UINT getmessage;
  };
  const picturecase cases[] = {
      {"win.ib", "button", BS_ICON, IMAGE_ICON, BM_GETIMAGE},
      {"win.is", "static", SS_ICON, IMAGE_ICON, STM_GETIMAGE},
      {"win.bb", "button", BS_BITMAP, IMAGE_BITMAP, BM_GETIMAGE},
      {"win.bs", "static", SS_BITMAP, IMAGE_BITMAP, STM_GETIMAGE},
  };
  HANDLE pictures[4];
  int x = 5;
  for (int i = 0; i < 4; ++i) {
    uint32_t index = addcontrol(cases[i].name, cases[i].kind, "", cases[i].style, x, 5, 40, 40);
    // A 50-pixel step keeps the 40-pixel controls from overlapping.
    x += 50;
    if (cases[i].type == IMAGE_ICON) {
      controltable[index].icon = makeicon();
      pictures[i] = controltable[index].icon;
    } else {
      controltable[index].bitmap = CreateBitmap(16, 16, 1, 32, nullptr);
      pictures[i] = controltable[index].bitmap;
    }
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first opening" : "reopened");
    openwindow("win");
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(cases[i].name);
      HWND child = guigethwnd(cases[i].name);
      ASSERT_TRUE(IsWindow(child));
      // The get-image message returns the attached handle. Equality with the stored handle shows
      // the control holds that very picture.
      EXPECT_EQ(
          reinterpret_cast<HANDLE>(SendMessageA(child, cases[i].getmessage, cases[i].type, 0)),
          pictures[i]);
    }
    guiclosewindow("win");
    // Closing keeps the pictures for the next opening.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(iconalive(static_cast<HICON>(pictures[i])));
    for (int i = 2; i < 4; ++i) EXPECT_TRUE(gdialive(pictures[i]));
  }
}

// guireset is expected to close an open window silently and unregister the class. It should also
// replace the edit and listbox brushes with new ones and empty every table, trap and usersub slot.
TEST_F(lifecycle, reset_empties_the_tables_and_closes_an_open_window_quietly) {
  addcontrol("win.b", "button", "b", 0, 5, 5, 50, 20, countclose);
  HWND win = openwindow("win");
  trapclose("win", countclose);
  // Both ends of the usersub range are filled, so the clearing loop must cover the whole table up
  // to usersubmax.
  usersub[1000] = countclose;
  usersub[usersubmax] = countclose;
  // The old brush is kept in order to show that it was freed while a new one took its place.
  HBRUSH oldedit = editbrush;
  testsupport::noticewatcher watcher;
  guireset();
  Sleep(300);
  EXPECT_TRUE(watcher.seen().empty());
  EXPECT_FALSE(IsWindow(win));
  EXPECT_EQ(classregistered, 0);
  EXPECT_FALSE(classregisteredonplatform());
  EXPECT_FALSE(gdialive(oldedit));
  EXPECT_TRUE(gdialive(editbrush));
  EXPECT_TRUE(gdialive(listboxbrush));
  EXPECT_EQ(nwin, 0u);
  EXPECT_EQ(ngui, 0u);
  EXPECT_EQ(guifind("win"), 0u);
  EXPECT_EQ(guifind("win.b"), 0u);
  // ASSERT stops at the first bad slot instead of reporting thousands of failures.
  for (uint32_t i = 0; i <= usersubmax; ++i) ASSERT_EQ(usersub[i], nullptr) << i;
  for (uint32_t i = 0; i <= nguimax; ++i) {
    ASSERT_EQ(windowtable[i].onclose, nullptr);
    ASSERT_EQ(controltable[i].oncommand, nullptr);
    ASSERT_TRUE(controltable[i].name.empty());
  }
}

// Even with no class registered, guireset must free the pictures left on the entries it empties.
TEST_F(lifecycle, reset_without_a_window_class_frees_the_pictures_it_empties) {
  ASSERT_EQ(classregistered, 0);
  uint32_t a = addcontrol("win.i", "button", "i", BS_ICON, 5, 5, 40, 40);
  uint32_t b = addcontrol("win.p", "static", "p", SS_BITMAP, 50, 5, 40, 40);
  HICON icon = makeicon();
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
  controltable[a].icon = icon;
  controltable[b].bitmap = bitmap;
  guireset();
  EXPECT_FALSE(iconalive(icon));
  EXPECT_FALSE(gdialive(bitmap));
  EXPECT_EQ(controltable[a].icon, nullptr);
  EXPECT_EQ(controltable[b].bitmap, nullptr);
}

// One 16 x 16 icon at 32 bits a pixel.
std::string iconfilebytes() {
  std::string bytes;
  // Writes little-endian values, as the file format stores them.
  auto put16 = [&](uint32_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  // Image data size: a 40-byte bitmap header, 16 * 16 * 4 = 1024 colour bytes, and 16 mask rows of
  // 4 bytes each (16 bits padded to 32). That makes 1128 in all.
  const uint32_t image = 40 + 16 * 16 * 4 + 16 * 4;
  // Icon file header: reserved 0, type 1 for an icon, and one image.
  put16(0);
  put16(1);
  put16(1);
  // Directory entry: width 16, height 16, no palette, then a reserved byte.
  bytes += static_cast<char>(16);
  bytes += static_cast<char>(16);
  bytes += '\0';
  bytes += '\0';
  // The image data starts at offset 22: the 6-byte header plus one 16-byte directory entry.
  put16(1);
  put16(32);
  put32(image);
  put32(22);
  // Bitmap header of 40 bytes. The height of 32 is twice 16, because it covers both the colour
  // rows and the mask rows.
  put32(40);
  put32(16);
  put32(32);
  put16(1);
  put16(32);
  // The remaining six header fields are left at zero.
  for (int i = 0; i < 6; ++i) put32(0);
  for (int i = 0; i < 16 * 16; ++i) put32(0xFF0000FF);
  // The mask rows follow the colour data.
  bytes.append(16 * 4, '\0');
  return bytes;
}

// guireset loads windowicon from iconfile. A readable file gives an icon that becomes the window's
// small icon and that guiclose destroys. With a missing file, iconfile is expected to become the
// host program's path.
TEST_F(lifecycle, window_icon_comes_from_the_icon_file_else_from_the_host_program) {
  testsupport::tempfolder folder;
  iconfile = folder.writefile("gui_zentu.ico", iconfilebytes());
  guireset();
  ASSERT_NE(windowicon, nullptr);
  EXPECT_TRUE(iconalive(windowicon));
  HICON fromfile = windowicon;
  HWND win = openwindow("win");
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(win, WM_GETICON, ICON_SMALL, 0)), fromfile);
  guiclose("nomsg");
  EXPECT_FALSE(iconalive(fromfile));

  // No icon file: the host program's path, whose first icon (this test program
  // has none) is the window icon.
  char host[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, host, sizeof host);
  iconfile = folder.path() + "\\missing.ico";
  guireset();
  EXPECT_EQ(iconfile, host);
  // ExtractIconA returns null when the file has no icon, so the branch follows whatever this
  // program actually holds.
  HICON hosticon = ExtractIconA(hmodule, host, 0);
  if (hosticon == nullptr) {
    EXPECT_EQ(windowicon, nullptr);
    win = openwindow("win");
    EXPECT_EQ(SendMessageA(win, WM_GETICON, ICON_SMALL, 0), 0);
  } else {
    // Only windowicon matters here, so the copy extracted for the check is destroyed.
    DestroyIcon(hosticon);
    EXPECT_NE(windowicon, nullptr);
  }
}

TEST_F(lifecycle, window_colour_becomes_the_class_background_at_registration_only) {
  // Reads the class brush's colour back through GetObjectA as a COLORREF.
  auto background = [](HWND win) {
    HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(win, GCLP_HBRBACKGROUND));
    LOGBRUSH lb = {};
    GetObjectA(brush, sizeof lb, &lb);
    return lb.lbColor;
  };
  guisetwindowcolor(250, 200, 0);
  HWND win = openwindow("win");
  // COLORREF is 0x00BBGGRR, so red 250 = 0xFA, green 200 = 0xC8 and blue 0 give 0x00C8FA.
  EXPECT_EQ(background(win), 0x00C8FAu);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(win, GCLP_HBRBACKGROUND)), classbrush);
  guisetwindowcolor(0, 0, 255);
  HWND second = openwindow("second", 400, 40);
  // The second window uses the class that is already registered, so the newer colour has no effect
  // until guiclose unregisters the class.
  EXPECT_EQ(background(second), 0x00C8FAu);
  guiclose("nomsg");
  win = openwindow("win");
  // Red 0, green 0, blue 255 give 0xFF0000.
  EXPECT_EQ(background(win), 0xFF0000u);
  guiclose("nomsg");
  guisetwindowcolor(0, 0, 0);
  // An all-zero colour again selects the system brush.
  win = openwindow("win");
  EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(win, GCLP_HBRBACKGROUND)),
            GetSysColorBrush(COLOR_BTNFACE));
}

TEST_F(lifecycle, windowopened_and_windowstate_answer_for_windows_only) {
  addcontrol("win.b", "button", "b", 0, 5, 5, 50, 20);
  openwindow("win");
  openwindow("shut", 400, 40);
  guiclosewindow("shut");
  struct statecase {
    const char* name;
    int32_t opened;
  };
  // Only an open registered window answers 1. A closed window, a control's name, an unknown name
  // and a name in another case all give 0.
  const statecase cases[] = {{"win", 1}, {"shut", 0}, {"win.b", 0}, {"nothing", 0}, {"Win", 0}};
  for (const statecase& c : cases) {
    EXPECT_EQ(guiwindowopened(c.name), c.opened) << c.name;
    EXPECT_EQ(guiwindowstate(c.name), c.opened) << c.name;
  }
}

TEST_F(lifecycle, getrect_move_and_shownoactivate_by_name) {
  addcontrol("win.b", "button", "b", 0, 10, 20, 60, 30);
  HWND win = openwindow("win", 50, 60, 320, 240);
  HWND button = guigethwnd("win.b");

  int32_t x = 7, y = 8, w = 9, h = 10;
  // For an unknown name the outputs must keep their prior values.
  guigetrect("nothing", x, y, w, h);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(w, 9);
  EXPECT_EQ(h, 10);

  // guigetrect is expected to restore a minimised window, so it reports the normal rect of 50, 60,
  // 320 x 240.
  ShowWindow(win, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(win));
  guigetrect("win", x, y, w, h);
  EXPECT_FALSE(IsIconic(win));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);

  RECT br;
  GetWindowRect(button, &br);
  // For a control, x and y match GetWindowRect (screen coordinates), while w and h are its size.
  guigetrect("win.b", x, y, w, h);
  EXPECT_EQ(x, br.left);
  EXPECT_EQ(y, br.top);
  EXPECT_EQ(w, 60);
  EXPECT_EQ(h, 30);

  // guimove moves only the live control; unlike guimovecontrol, it leaves the stored geometry
  // alone.
  guimove("win.b", 100, 110, 70, 35);
  RECT moved = childrect(button);
  EXPECT_EQ(moved.left, 100);
  EXPECT_EQ(moved.top, 110);
  EXPECT_EQ(moved.right - moved.left, 70);
  EXPECT_EQ(controltable[1].x, 10);  // the stored geometry stays
  EXPECT_EQ(controltable[1].w, 60);

  guimove("win", 80, 90, 330, 250);
  RECT wr;
  GetWindowRect(win, &wr);
  EXPECT_EQ(wr.left, 80);
  EXPECT_EQ(wr.bottom - wr.top, 250);

  // The window is hidden first so the showing is observable. The active window must be the same
  // before and after.
  ShowWindow(win, SW_HIDE);
  HWND active = GetActiveWindow();
  guishownoactivate("win");
  EXPECT_TRUE(IsWindowVisible(win));
  EXPECT_EQ(GetActiveWindow(), active);
  guishownoactivate("nothing");
}

}  // namespace
