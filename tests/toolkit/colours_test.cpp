// Colours, brushes and fonts: the colour arithmetic of every setter, the fonts
// made from stock fonts, and that replacing a brush or font leaves one behind.
#include <gtest/gtest.h>

#include "window_testkit.h"

using namespace windowtest;

namespace {

using colours = toolkit;

// The state the fixture starts from: window and all text colours zero, edit and list-box
// backgrounds white, no edit or button font and no class brush.
TEST_F(colours, initial_values) {
  EXPECT_EQ(windowcolor, 0u);
  EXPECT_EQ(editbkcolor, 0xFFFFFFu);
  EXPECT_EQ(listboxbkcolor, 0xFFFFFFu);
  EXPECT_EQ(statictextcolor, 0u);
  EXPECT_EQ(edittextcolor, 0u);
  EXPECT_EQ(listboxtextcolor, 0u);
  EXPECT_EQ(editfont, nullptr);
  EXPECT_EQ(buttonfont, nullptr);
  EXPECT_EQ(classbrush, nullptr);
  // guireset made the edit and list-box brushes from their colours.
  LOGBRUSH lb = {};
  // GetObjectA returning nonzero also shows each brush is a live GDI object; lbColor gives the
  // colour it was made from.
  ASSERT_TRUE(GetObjectA(editbrush, sizeof lb, &lb));
  EXPECT_EQ(lb.lbColor, 0xFFFFFFu);
  ASSERT_TRUE(GetObjectA(listboxbrush, sizeof lb, &lb));
  EXPECT_EQ(lb.lbColor, 0xFFFFFFu);
}

// Every setter builds its colour from the full 32-bit values without masking, and the cases fit r
// + g*256 + b*65536: 250,200,0 gives 0x00C8FA, 256 red spills into green as 0x000100, 256 blue
// gives 0x01000000, and -1 red gives 0xFFFFFFFF.
TEST_F(colours, every_setter_composes_its_colour_from_the_full_32_bit_components) {
  using setter = void (*)(int32_t, int32_t, int32_t);
  struct settercase {
    const char* name;
    setter set;
    COLORREF* colour;
  };
  const settercase setters[] = {
      {"window", guisetwindowcolor, &windowcolor},
      {"edit background", guiseteditbkcolor, &editbkcolor},
      {"list background", guisetlistboxbkcolor, &listboxbkcolor},
      {"edit text", guisetedittextcolor, &edittextcolor},
      {"list text", guisetlistboxtextcolor, &listboxtextcolor},
      {"static text", guisetstatictextcolor, &statictextcolor},
  };
  struct rgbcase {
    int32_t r, g, b;
    COLORREF want;
  };
  const rgbcase values[] = {
      {250, 200, 0, 0x00C8FA}, {0, 0, 0, 0},        {255, 255, 255, 0xFFFFFF},
      {256, 0, 0, 0x000100},  // not masked: red spills into green
      {0, 0, 256, 0x01000000}, {1, 2, 3, 0x030201}, {-1, 0, 0, 0xFFFFFFFF},
  };
  for (const settercase& s : setters) {
    for (const rgbcase& v : values) {
      s.set(v.r, v.g, v.b);
      EXPECT_EQ(*s.colour, v.want) << s.name << " " << v.r << "," << v.g << "," << v.b;
    }
  }
}

// Unlike the edit and list-box backgrounds, the window colour only stores the colour; classbrush
// stays null.
TEST_F(colours, window_colour_makes_no_brush) {
  guisetwindowcolor(250, 200, 0);
  EXPECT_EQ(classbrush, nullptr);
}

// For the edit and list-box backgrounds, each set makes a new brush and deletes the one it
// replaces.
TEST_F(colours, replacing_a_brush_deletes_the_previous_one) {
  struct brushcase {
    const char* name;
    void (*set)(int32_t, int32_t, int32_t);
    HBRUSH* brush;
  };
  const brushcase cases[] = {{"edit", guiseteditbkcolor, &editbrush},
                             {"list", guisetlistboxbkcolor, &listboxbrush}};
  for (const brushcase& c : cases) {
    SCOPED_TRACE(c.name);
    // The brush guireset made must be gone after the first set, and the first set's brush after
    // the second, with the live brush holding RGB(40, 50, 60).
    HBRUSH fromreset = *c.brush;
    c.set(10, 20, 30);
    HBRUSH firstmade = *c.brush;
    EXPECT_FALSE(gdialive(fromreset));
    c.set(40, 50, 60);
    EXPECT_FALSE(gdialive(firstmade));
    ASSERT_TRUE(gdialive(*c.brush));
    LOGBRUSH lb = {};
    GetObjectA(*c.brush, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(40, 50, 60));
    // With no brush at all (after guiclose) the setter makes one.
    guiclose("nomsg");
    EXPECT_EQ(*c.brush, nullptr);
    c.set(1, 1, 1);
    EXPECT_TRUE(gdialive(*c.brush));
    guireset();
  }
}

// Reads the font's LOGFONTA; when the object is no font the zeroed struct comes back as it was.
LOGFONTA describe(HGDIOBJ font) {
  LOGFONTA lf = {};
  GetObjectA(font, sizeof lf, &lf);
  return lf;
}

TEST_F(colours, fonts_are_made_from_stock_fonts) {
  HGDIOBJ defaultgui = GetStockObject(DEFAULT_GUI_FONT);
  struct fontcase {
    int32_t stock, size, italic;
    bool stockresult;  // the stock default GUI font itself
    LONG height;       // 0: the stock font's
    BYTE italicbyte;
  };
  // Ids 15, 18, 9 and -1 all give back the stock default GUI font object itself. For a real stock
  // font a positive size becomes a negative lfHeight (20 gives -20), a negative one becomes
  // positive, and 0 keeps the stock height; italic keeps only its low 8 bits, so 256 gives 0 and
  // 257 gives 1.
  const fontcase cases[] = {
      {15, 12, 0, true, 0, 0},  // DEFAULT_PALETTE: not a font
      {18, 12, 0, true, 0, 0},
      {9, 12, 0, true, 0, 0},
      {-1, 12, 0, true, 0, 0},
      {DEFAULT_GUI_FONT, 0, 0, false, 0, 0},
      {DEFAULT_GUI_FONT, 20, 1, false, -20, 1},
      {DEFAULT_GUI_FONT, -20, 0, false, 20, 0},
      {DEFAULT_GUI_FONT, 14, 256, false, -14, 0},  // only the low 8 bits count
      {DEFAULT_GUI_FONT, 14, 257, false, -14, 1},
      {OEM_FIXED_FONT, 16, 0, false, -16, 0},
      {ANSI_FIXED_FONT, 16, 0, false, -16, 0},
      {ANSI_VAR_FONT, 16, 0, false, -16, 0},
      {SYSTEM_FONT, 16, 0, false, -16, 0},
      {DEVICE_DEFAULT_FONT, 16, 0, false, -16, 0},
      {SYSTEM_FIXED_FONT, 16, 0, false, -16, 0},
  };
  for (const fontcase& c : cases) {
    SCOPED_TRACE(std::to_string(c.stock) + " size " + std::to_string(c.size) + " italic " +
                 std::to_string(c.italic));
    HFONT font = guimakefont(c.stock, c.size, c.italic);
    ASSERT_NE(font, nullptr);
    if (c.stockresult) {
      EXPECT_EQ(font, defaultgui);
      continue;
    }
    // A real stock id always gives a new font that copies the stock font's weight, character set,
    // pitch and face, so it can be deleted here without touching the stock object.
    EXPECT_NE(font, GetStockObject(c.stock));
    LOGFONTA base = describe(GetStockObject(c.stock));
    LOGFONTA made = describe(font);
    EXPECT_EQ(made.lfHeight, c.height == 0 ? base.lfHeight : c.height);
    EXPECT_EQ(made.lfItalic, c.italicbyte);
    EXPECT_EQ(made.lfWeight, base.lfWeight);
    EXPECT_EQ(made.lfCharSet, base.lfCharSet);
    EXPECT_EQ(made.lfPitchAndFamily, base.lfPitchAndFamily);
    EXPECT_STREQ(made.lfFaceName, base.lfFaceName);
    DeleteObject(font);
  }
}

// Each font setter makes its font through the same rules as guimakefont and deletes the font it
// replaces.
TEST_F(colours, font_setters_store_a_font_and_let_the_previous_one_go) {
  struct settercase {
    const char* name;
    void (*set)(int32_t, int32_t, int32_t);
    HFONT* font;
  };
  const settercase cases[] = {{"edit", guiseteditfont, &editfont},
                              {"static", guisetstaticfont, &staticfont},
                              {"list", guisetlistboxfont, &listboxfont},
                              {"button", guisetbuttonfont, &buttonfont}};
  for (const settercase& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(DEFAULT_GUI_FONT, 13, 0);
    HFONT firstfont = *c.font;
    ASSERT_TRUE(gdialive(firstfont));
    EXPECT_EQ(describe(firstfont).lfHeight, -13);
    c.set(DEFAULT_GUI_FONT, 17, 1);
    EXPECT_FALSE(gdialive(firstfont));
    EXPECT_EQ(describe(*c.font).lfHeight, -17);
    // Id 15 makes the setter store the stock default GUI font; setting it again replaces a stock
    // font with a stock font, and the stock object must still be live afterwards.
    c.set(15, 10, 0);  // never 0: the stock default GUI font
    EXPECT_EQ(*c.font, GetStockObject(DEFAULT_GUI_FONT));
    c.set(15, 10, 0);
    EXPECT_TRUE(gdialive(GetStockObject(DEFAULT_GUI_FONT)));
  }
}

// drain and UpdateWindow leave the window with an empty update region, so a nonzero GetUpdateRect
// afterwards shows that the setter invalidated it.
TEST_F(colours, setters_invalidate_every_open_window) {
  HWND win = openwindow("win");
  drain();
  UpdateWindow(win);
  ASSERT_FALSE(GetUpdateRect(win, nullptr, FALSE));
  guisetstatictextcolor(1, 2, 3);
  EXPECT_TRUE(GetUpdateRect(win, nullptr, FALSE));
  UpdateWindow(win);
  guisetwindowcolor(1, 2, 3);  // the one setter that invalidates nothing
  EXPECT_FALSE(GetUpdateRect(win, nullptr, FALSE));
  guiseteditfont(DEFAULT_GUI_FONT, 12, 0);
  EXPECT_TRUE(GetUpdateRect(win, nullptr, FALSE));
}

}  // namespace
