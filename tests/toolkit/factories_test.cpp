// Control factories: what each registers, icons and bitmaps loaded from real
// files and handed to real child windows, and graphic-box images.
#include <gtest/gtest.h>

#include <functional>

#include "bitmaps_files.h"
#include "testsupport.h"
#include "toolkit/gui.h"

namespace {

// An empty handler whose address is compared with the oncommand stored for each control.
void handlerone() {}

// Dispatches every queued message of this thread, then sleeps 10 ms, until ms have passed; the do
// loop makes one pass even for 0.
void pump(DWORD ms) {
  double end = host::seconds() + ms / 1000.0;
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(10);
  } while (host::seconds() < end);
}

// GetIconInfo succeeds only for a live icon. It hands back copies of the colour and mask bitmaps,
// and deleting them keeps repeated probes from leaking GDI objects.
bool iconalive(HICON icon) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return true;
}

// Searches the entries 1 to ngui by exact name; 0 therefore means no control of that name.
uint32_t indexof(const textstring& name) {
  for (uint32_t i = 1; i <= ngui; ++i)
    if (controltable[i].name == name) return i;
  return 0;
}

class factories : public ::testing::Test {
protected:
  // Each test gets a frame buffer the size and depth of the desktop and fresh files: a red and a
  // blue 16 x 16 icon, a red and a green 8 x 8 bitmap, a text file that is no picture, and a path
  // that stays absent.
  void SetUp() override {
    sizetables();
    hmodule = GetModuleHandleA(nullptr);
    int32_t w = 0, h = 0, depth = 0;
    desktopinfo(w, h, depth);
    openframebuffer(w, h, depth);
    redico = folder.writefile("red.ico", picturefiles::icofile(0xFFFF0000));
    blueico = folder.writefile("blue.ico", picturefiles::icofile(0xFF0000FF));
    firstbmp = folder.writefile("first.bmp", picturefiles::bmpfile(8, 8, 0x00FF0000));
    secondbmp = folder.writefile("second.bmp", picturefiles::bmpfile(8, 8, 0x0000FF00));
    plaintext = folder.writefile("plain.txt", "no picture in here\r\n");
    missing = folder.path() + "\\missing.ico";
  }
  void TearDown() override { guiclose("nomsg"); }

  // Opens the window that every "win." control belongs to, then pumps for 100 ms so its first
  // messages are handled before the children are looked at.
  void openwin() {
    guiopenwindow("win", "factories test window", 50, 50, 400, 300, WS_OVERLAPPEDWINDOW, 0);
    ASSERT_NE(guigethwnd("win"), nullptr);
    pump(100);
  }

  testsupport::tempfolder folder;
  std::string redico, blueico, firstbmp, secondbmp, plaintext, missing;
};

// ---- What each factory registers ------------------------------------------------

struct factorycase {
  // The factory's name, used in the trace and in each control's name.
  const char* factory;
  // Called with the name, the text or file, and a style (ignored by the
  // factories that take none).
  std::function<void(const textstring&, const textstring&, DWORD)> make;
  // The window class the entry should record.
  const char* kind;
  // The style stored when the factory takes none or is given 0.
  DWORD defaultstyle;
  const char* fixedtext;  // nullptr: the caller's text is registered
  // Whether a nonzero style passed in replaces the default.
  bool takesstyle;
  // Whether the entry should hold handlerone as its command handler; otherwise it must be null.
  bool takeshandler;
};

// Icon, bitmap, combo box, list box and graphic box register a fixed text rather than the file or
// caller text. The guibutton default of 0x800000 is the border the next test shows is lost when a
// style is given.
std::vector<factorycase> factorycases() {
  return {
      {"guibutton", [](auto& n, auto& t, DWORD s) { guibutton(n, t, handlerone, 1, 2, 3, 4, s); },
       "button", 0x800000, nullptr, true, true},
      {"guiradiobutton",
       [](auto& n, auto& t, DWORD) { guiradiobutton(n, t, handlerone, 1, 2, 3, 4); }, "button", 0x4,
       nullptr, false, true},
      {"guicheckbox", [](auto& n, auto& t, DWORD) { guicheckbox(n, t, handlerone, 1, 2, 3, 4); },
       "button", 0x2, nullptr, false, true},
      {"guiiconbutton",
       [](auto& n, auto& f, DWORD) { guiiconbutton(n, f, handlerone, 1, 2, 3, 4); }, "button", 0x40,
       "iconbutton", false, true},
      {"guibmpbutton", [](auto& n, auto& f, DWORD) { guibmpbutton(n, f, handlerone, 1, 2, 3, 4); },
       "button", 0x80, "bmpbutton", false, true},
      {"guistaticicon", [](auto& n, auto& f, DWORD) { guistaticicon(n, f, 1, 2, 3, 4); }, "static",
       0x203, "staticicon", false, false},
      {"guistaticbmp", [](auto& n, auto& f, DWORD) { guistaticbmp(n, f, 1, 2, 3, 4); }, "static",
       0x20E, "staticbmp", false, false},
      {"guistatic", [](auto& n, auto& t, DWORD s) { guistatic(n, t, 1, 2, 3, 4, s); }, "static",
       0x0, nullptr, true, false},
      {"guiedit", [](auto& n, auto& t, DWORD s) { guiedit(n, t, handlerone, 1, 2, 3, 4, s); },
       "edit", 0x1004, nullptr, true, true},
      {"guicombobox", [](auto& n, auto&, DWORD) { guicombobox(n, handlerone, 1, 2, 3, 4); },
       "combobox", 0x200002, "combo", false, true},
      {"guilistbox", [](auto& n, auto&, DWORD s) { guilistbox(n, handlerone, 1, 2, 3, 4, s); },
       "listbox", 0x200001, "listebox", true, true},
      {"guigraphicbox", [](auto& n, auto&, DWORD s) { guigraphicbox(n, 1, 2, 3, 4, "", s); },
       "static", 0x7, "graphicbox", true, false},
  };
}

// Each factory registers twice, once with style 0 and once with style 1. File-taking factories get
// the missing path, so no icon or bitmap is loaded, and every entry must hold x, y, w, h as 1, 2,
// 3, 4, window part "win", and no image of any kind.
TEST_F(factories, each_factory_registers_its_kind_style_text_and_handler) {
  testsupport::noticewatcher watcher;
  for (const factorycase& c : factorycases()) {
    for (DWORD style : {DWORD(0), DWORD(0x1)}) {
      SCOPED_TRACE(std::string(c.factory) + " style " + std::to_string(style));
      textstring name = std::string("win.") + c.factory + std::to_string(style);
      textstring text = c.fixedtext ? missing : textstring("caller text");
      c.make(name, text, style);
      uint32_t index = indexof(name);
      ASSERT_NE(index, 0u);
      EXPECT_EQ(currentcontrol, index);
      const guicontrol& entry = controltable[index];
      EXPECT_EQ(entry.kind, c.kind);
      // No default here is 1, so a factory that ignored a given style, or used one it should
      // ignore, fails this check.
      EXPECT_EQ(entry.style, c.takesstyle && style != 0 ? style : c.defaultstyle);
      EXPECT_EQ(entry.text, c.fixedtext ? textstring(c.fixedtext) : text);
      EXPECT_EQ(entry.oncommand, c.takeshandler ? handlerone : nullptr);
      EXPECT_EQ(entry.windowpart, "win");
      EXPECT_EQ(entry.x, 1);
      EXPECT_EQ(entry.y, 2);
      EXPECT_EQ(entry.w, 3);
      EXPECT_EQ(entry.h, 4);
      EXPECT_EQ(entry.icon, nullptr);
      EXPECT_EQ(entry.bitmap, nullptr);
      EXPECT_EQ(entry.image, nullptr);
    }
  }
  // Half a second without a box shows that the missing files raised no notice.
  EXPECT_FALSE(watcher.waitfor(1, 500));  // missing files are no error
}

TEST_F(factories, button_with_its_own_style_loses_the_border) {
  // The stored style is exactly BS_DEFPUSHBUTTON or SS_CENTER, with nothing of the default left.
  guibutton("win.b", "b", nullptr, 0, 0, 10, 10, BS_DEFPUSHBUTTON);
  EXPECT_EQ(controltable[currentcontrol].style, static_cast<DWORD>(BS_DEFPUSHBUTTON));
  guistatic("win.s", "s", 0, 0, 10, 10, SS_CENTER);
  EXPECT_EQ(controltable[currentcontrol].style, static_cast<DWORD>(SS_CENTER));
}

// ---- Icons --------------------------------------------------------------------

TEST_F(factories, icon_file_gives_an_icon_that_the_child_shows_once_open) {
  // Each registration loads its own icon, so two controls made from one file hold different
  // handles.
  guiiconbutton("win.ib", redico, handlerone, 10, 10, 40, 40);
  guistaticicon("win.si", redico, 60, 10, 40, 40);
  HICON button = controltable[indexof("win.ib")].icon;
  HICON still = controltable[indexof("win.si")].icon;
  ASSERT_NE(button, nullptr);
  ASSERT_NE(still, nullptr);
  EXPECT_NE(button, still);
  EXPECT_TRUE(iconalive(button));
  openwin();
  HWND buttonchild = controltable[indexof("win.ib")].handle;
  HWND staticchild = controltable[indexof("win.si")].handle;
  ASSERT_NE(buttonchild, nullptr);
  ASSERT_NE(staticchild, nullptr);
  // Once the window is open, each child shows as its image the same handle its entry holds.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(buttonchild, BM_GETIMAGE, IMAGE_ICON, 0)), button);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(staticchild, STM_GETIMAGE, IMAGE_ICON, 0)), still);
}

// Neither a text file nor a BMP file yields an icon; the entry's icon stays null.
TEST_F(factories, file_without_icon_leaves_no_icon) {
  guiiconbutton("win.ib", plaintext, handlerone, 10, 10, 40, 40);
  EXPECT_EQ(controltable[currentcontrol].icon, nullptr);
  guistaticicon("win.si", firstbmp, 10, 10, 40, 40);
  EXPECT_EQ(controltable[currentcontrol].icon, nullptr);
}

TEST_F(factories, reregistering_with_a_missing_file_keeps_the_icon) {
  guiiconbutton("win.ib", redico, handlerone, 10, 10, 40, 40);
  uint32_t index = currentcontrol;
  HICON first = controltable[index].icon;
  ASSERT_NE(first, nullptr);
  // Position and handler are replaced (x 11, handler null) and the entry index stays the same, but
  // the missing file leaves the previous icon in place and still live.
  guiiconbutton("win.ib", missing, nullptr, 11, 12, 13, 14);
  EXPECT_EQ(currentcontrol, index);
  EXPECT_EQ(controltable[index].icon, first);
  EXPECT_TRUE(iconalive(first));
  EXPECT_EQ(controltable[index].x, 11);
  EXPECT_EQ(controltable[index].oncommand, nullptr);
}

TEST_F(factories, reregistering_with_a_present_file_releases_the_old_icon) {
  guiiconbutton("win.ib", redico, handlerone, 10, 10, 40, 40);
  uint32_t index = currentcontrol;
  HICON first = controltable[index].icon;
  guiiconbutton("win.ib", blueico, handlerone, 10, 10, 40, 40);
  HICON second = controltable[index].icon;
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FALSE(iconalive(first));
  EXPECT_TRUE(iconalive(second));
  // A present file without an icon still releases the previous one.
  guiiconbutton("win.ib", plaintext, handlerone, 10, 10, 40, 40);
  EXPECT_EQ(controltable[index].icon, nullptr);
  EXPECT_FALSE(iconalive(second));
}

// With the window open, registering again reuses the same child and hands it the new icon; only
// after that are the old icons destroyed. The redraw and the pump then make the children paint at
// once with what they hold.
TEST_F(factories, open_child_gets_the_new_icon_before_the_old_one_is_released) {
  guiiconbutton("win.ib", redico, handlerone, 10, 10, 40, 40);
  guistaticicon("win.si", redico, 60, 10, 40, 40);
  openwin();
  uint32_t buttonindex = indexof("win.ib");
  uint32_t staticindex = indexof("win.si");
  HICON oldbutton = controltable[buttonindex].icon;
  HICON oldstatic = controltable[staticindex].icon;
  HWND buttonchild = controltable[buttonindex].handle;
  HWND staticchild = controltable[staticindex].handle;

  guiiconbutton("win.ib", blueico, handlerone, 10, 10, 40, 40);
  guistaticicon("win.si", blueico, 60, 10, 40, 40);
  HICON newbutton = controltable[buttonindex].icon;
  HICON newstatic = controltable[staticindex].icon;
  ASSERT_NE(newbutton, nullptr);
  ASSERT_NE(newstatic, nullptr);
  EXPECT_EQ(controltable[buttonindex].handle, buttonchild);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(buttonchild, BM_GETIMAGE, IMAGE_ICON, 0)),
            newbutton);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(staticchild, STM_GETIMAGE, IMAGE_ICON, 0)),
            newstatic);
  EXPECT_FALSE(iconalive(oldbutton));
  EXPECT_FALSE(iconalive(oldstatic));
  RedrawWindow(guigethwnd("win"), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pump(100);

  // A file without an icon: the child lets go of the old one too.
  guiiconbutton("win.ib", plaintext, handlerone, 10, 10, 40, 40);
  // The child's image becomes 0 and the icon it showed is destroyed.
  EXPECT_EQ(SendMessageA(buttonchild, BM_GETIMAGE, IMAGE_ICON, 0), 0);
  EXPECT_FALSE(iconalive(newbutton));
  pump(100);
}

// ---- Bitmaps ------------------------------------------------------------------

TEST_F(factories, bitmap_file_gives_a_bitmap_that_the_child_shows_once_open) {
  guibmpbutton("win.bb", firstbmp, handlerone, 10, 10, 40, 40);
  guistaticbmp("win.sb", firstbmp, 60, 10, 40, 40);
  HBITMAP button = controltable[indexof("win.bb")].bitmap;
  HBITMAP still = controltable[indexof("win.sb")].bitmap;
  ASSERT_NE(button, nullptr);
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(GetObjectType(button), static_cast<DWORD>(OBJ_BITMAP));
  openwin();
  // Each open child reports as its image the bitmap handle stored in its entry.
  EXPECT_EQ(reinterpret_cast<HBITMAP>(
                SendMessageA(controltable[indexof("win.bb")].handle, BM_GETIMAGE, IMAGE_BITMAP, 0)),
            button);
  EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageA(controltable[indexof("win.sb")].handle,
                                                   STM_GETIMAGE, IMAGE_BITMAP, 0)),
            still);
}

TEST_F(factories, reregistering_a_bitmap_keeps_it_for_a_missing_file_and_releases_it_otherwise) {
  guibmpbutton("win.bb", firstbmp, handlerone, 10, 10, 40, 40);
  uint32_t index = currentcontrol;
  HBITMAP first = controltable[index].bitmap;
  ASSERT_NE(first, nullptr);
  // A missing file keeps the first bitmap as a live object; a present bitmap file replaces it, and
  // GetObjectType 0 shows the old handle no longer names a GDI object.
  guibmpbutton("win.bb", missing, handlerone, 10, 10, 40, 40);
  EXPECT_EQ(controltable[index].bitmap, first);
  EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BITMAP));
  guibmpbutton("win.bb", secondbmp, handlerone, 10, 10, 40, 40);
  HBITMAP second = controltable[index].bitmap;
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(GetObjectType(first), 0u);
}

// The same order as for icons: the open children get the new bitmaps, then the old ones are
// deleted.
TEST_F(factories, open_child_gets_the_new_bitmap_before_the_old_one_is_released) {
  guibmpbutton("win.bb", firstbmp, handlerone, 10, 10, 40, 40);
  guistaticbmp("win.sb", firstbmp, 60, 10, 40, 40);
  openwin();
  uint32_t buttonindex = indexof("win.bb");
  uint32_t staticindex = indexof("win.sb");
  HBITMAP oldbutton = controltable[buttonindex].bitmap;
  HBITMAP oldstatic = controltable[staticindex].bitmap;

  guibmpbutton("win.bb", secondbmp, handlerone, 10, 10, 40, 40);
  guistaticbmp("win.sb", secondbmp, 60, 10, 40, 40);
  HBITMAP newbutton = controltable[buttonindex].bitmap;
  HBITMAP newstatic = controltable[staticindex].bitmap;
  ASSERT_NE(newbutton, nullptr);
  ASSERT_NE(newstatic, nullptr);
  EXPECT_EQ(reinterpret_cast<HBITMAP>(
                SendMessageA(controltable[buttonindex].handle, BM_GETIMAGE, IMAGE_BITMAP, 0)),
            newbutton);
  EXPECT_EQ(reinterpret_cast<HBITMAP>(
                SendMessageA(controltable[staticindex].handle, STM_GETIMAGE, IMAGE_BITMAP, 0)),
            newstatic);
  EXPECT_EQ(GetObjectType(oldbutton), 0u);
  EXPECT_EQ(GetObjectType(oldstatic), 0u);
  RedrawWindow(guigethwnd("win"), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pump(100);
}

TEST_F(factories, present_file_that_is_no_bitmap_leaves_no_bitmap_with_the_loader_notice) {
  guibmpbutton("win.bb", firstbmp, handlerone, 10, 10, 40, 40);
  uint32_t index = currentcontrol;
  HBITMAP first = controltable[index].bitmap;
  // The watcher starts after the first, valid registration, so the only notice it can see is the
  // one from the failing load.
  testsupport::noticewatcher watcher;
  guibmpbutton("win.bb", plaintext, handlerone, 10, 10, 40, 40);
  ASSERT_TRUE(watcher.waitfor(1));
  EXPECT_EQ(watcher.seen()[0].caption, "guiloadbmpdib");
  EXPECT_EQ(watcher.seen()[0].text, "erreur loadbmp :" + plaintext);
  // The failed load leaves the entry with no bitmap, and the bitmap it held before is deleted all
  // the same.
  EXPECT_EQ(controltable[index].bitmap, nullptr);
  EXPECT_EQ(GetObjectType(first), 0u);
}

// ---- Graphic boxes ------------------------------------------------------------

TEST_F(factories, graphic_box_in_gfx_mode_holds_an_opaque_black_image_of_its_size) {
  // In "gfx" mode the box gets an image of its own size at the desktop depth. At 4 bytes a pixel,
  // 120 x 80 gives 9600 words, 38400 bytes, every one 0xFF000000.
  guigraphicbox("win.gb", 5, 5, 120, 80, "gfx", 0);
  drawingimage* image = controltable[currentcontrol].image;
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 120);
  EXPECT_EQ(image->height, 80);
  int32_t w = 0, h = 0, depth = 0;
  desktopinfo(w, h, depth);
  EXPECT_EQ(image->depth, depth);
  // The word check below holds only at 4 bytes a pixel, so a desktop of another depth stops the
  // test here.
  ASSERT_EQ(bytesperpixel(depth), 4);
  ASSERT_EQ(image->pixels.size(), 120u * 80u * 4u);
  const auto* words = reinterpret_cast<const uint32_t*>(image->pixels.data());
  size_t wrong = 0;
  for (size_t i = 0; i < 120u * 80u; ++i)
    if (words[i] != 0xFF000000u) ++wrong;
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(guigetgraphicimage("win.gb"), image);
}

// Only the exact lower-case "gfx" makes an image: upper case, mixed case, spaces, empty and
// suffixed modes all leave none.
TEST_F(factories, graphic_box_makes_an_image_only_for_exactly_gfx) {
  for (const char* mode : {"GFX", "gfx ", "", " gfx", "Gfx", "gfx2"}) {
    SCOPED_TRACE(std::string("mode '") + mode + "'");
    textstring name = std::string("win.gb") + mode;
    guigraphicbox(name, 5, 5, 120, 80, mode, 0);
    EXPECT_EQ(controltable[currentcontrol].image, nullptr);
    EXPECT_EQ(guigetgraphicimage(name), nullptr);
  }
}

TEST_F(factories, graphic_box_keeps_its_image_unless_registered_again_with_gfx) {
  guigraphicbox("win.gb", 5, 5, 120, 80, "gfx", 0);
  uint32_t index = currentcontrol;
  drawingimage* first = controltable[index].image;
  // A mode other than "gfx" still replaces the style, but the 120 x 80 image stays as it was.
  guigraphicbox("win.gb", 5, 5, 30, 20, "GFX", SS_WHITEFRAME);
  EXPECT_EQ(controltable[index].image, first);
  EXPECT_EQ(first->width, 120);
  EXPECT_EQ(controltable[index].style, static_cast<DWORD>(SS_WHITEFRAME));
  // Registering again with "gfx" makes a new image of the new size, 30 x 20, which the lookup then
  // returns.
  guigraphicbox("win.gb", 5, 5, 30, 20, "gfx", 0);
  drawingimage* second = controltable[index].image;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width, 30);
  EXPECT_EQ(second->height, 20);
  EXPECT_EQ(guigetgraphicimage("win.gb"), second);
}

// The lookup matches the exact-case name of a control that holds an image; the window, a plain
// graphic box, a button, an unknown name and the empty name give null.
TEST_F(factories, graphic_image_lookup_finds_only_a_control_of_that_name_with_an_image) {
  guigraphicbox("win.gb", 5, 5, 40, 30, "gfx", 0);
  drawingimage* image = controltable[currentcontrol].image;
  guigraphicbox("win.plain", 5, 5, 40, 30, "", 0);
  guibutton("win.b", "b", nullptr, 0, 0, 10, 10, 0);
  openwin();
  // These values are set before the lookups so the last checks can show that no lookup changed
  // currentcontrol or foundhwnd.
  currentcontrol = 77;
  foundhwnd = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(guigetgraphicimage("win.gb"), image);
  EXPECT_EQ(guigetgraphicimage("win.GB"), nullptr);
  EXPECT_EQ(guigetgraphicimage("win.nothing"), nullptr);
  EXPECT_EQ(guigetgraphicimage("win"), nullptr);
  EXPECT_EQ(guigetgraphicimage("win.plain"), nullptr);
  EXPECT_EQ(guigetgraphicimage("win.b"), nullptr);
  EXPECT_EQ(guigetgraphicimage(""), nullptr);
  EXPECT_EQ(currentcontrol, 77u);
  EXPECT_EQ(foundhwnd, reinterpret_cast<HWND>(0x1234));
}

// ---- Refused registrations ------------------------------------------------------

TEST_F(factories, refused_registration_loads_nothing) {
  // A name with no window part is refused with a notice and leaves currentcontrol 0, yet it is
  // still put in the table, and no icon is loaded for it.
  testsupport::noticewatcher watcher;
  guiiconbutton("novalidname", redico, handlerone, 0, 0, 10, 10);
  ASSERT_TRUE(watcher.waitfor(1));
  EXPECT_EQ(currentcontrol, 0u);
  uint32_t index = indexof("novalidname");
  ASSERT_NE(index, 0u);  // registered all the same, without a window part
  EXPECT_EQ(controltable[index].icon, nullptr);

  // Starting from the current ngui adds exactly enough statics to fill the table to nguimax.
  for (uint32_t i = ngui; i < nguimax; ++i)
    guistatic("full.s" + std::to_string(i), "", 0, 0, 1, 1, 0);
  ASSERT_EQ(ngui, nguimax);
  guigraphicbox("full.gb", 0, 0, 10, 10, "gfx", 0);
  guibmpbutton("full.bb", firstbmp, handlerone, 0, 0, 10, 10);
  // Each of the two later registrations gives its own "900 max ngui reached !" notice, after the
  // one for the refused name.
  ASSERT_TRUE(watcher.waitfor(3));
  auto seen = watcher.seen();
  EXPECT_EQ(seen[1].caption, "guinotice");
  EXPECT_EQ(seen[1].text, "900 max ngui reached !");
  EXPECT_EQ(seen[2].text, "900 max ngui reached !");
  EXPECT_EQ(currentcontrol, 0u);
  EXPECT_EQ(guigetgraphicimage("full.gb"), nullptr);
  EXPECT_EQ(indexof("full.bb"), 0u);
  // No entry holds an image or a bitmap, so neither the graphic box nor the bitmap button loaded
  // anything once the table was full.
  for (uint32_t i = 1; i <= ngui; ++i) {
    EXPECT_EQ(controltable[i].image, nullptr) << i;
    EXPECT_EQ(controltable[i].bitmap, nullptr) << i;
  }
}

}  // namespace
