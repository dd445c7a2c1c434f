// The OpenGL surface on a real toolkit window and control: the context and
// pixel format the platform made, the glyph lists, text drawing, tear-down.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "testsupport.h"
#include "toolkit/gui.h"

namespace {

using testsupport::noticewatcher;

// SetUp clears the tables and the toolkit's state; TearDown stops OpenGL only when a context is
// current, then closes what the test opened.
class opengl : public ::testing::Test {
protected:
  void SetUp() override {
    sizetables();
    hmodule = GetModuleHandleA(nullptr);
    guireset();
  }
  void TearDown() override {
    // Tests that never started OpenGL, or already stopped it, have no current context, so stop is
    // skipped for them.
    if (wglGetCurrentContext() != nullptr) guistopopenGL();
    guiclose("nomsg");
  }

  // EXPECT rather than ASSERT, so a test still goes on with a null handle and fails on its own
  // checks.
  static HWND openwindow() {
    guiopenwindow("win", "opengl test", 40, 40, 320, 240, WS_OVERLAPPEDWINDOW, 0);
    HWND window = guigethwnd("win");
    EXPECT_NE(window, nullptr);
    return window;
  }

  // The x translation the modelview matrix holds.
  static float modelviewx() {
    // OpenGL matrices are column-major: elements 12, 13 and 14 hold the translation.
    GLfloat matrix[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    return matrix[12];
  }
};

// An unknown name gives one notice, and all three globals end up null, even glhwnd, which was set
// to a non-null value beforehand.
TEST_F(opengl, unknown_name_gives_a_notice_and_no_surface) {
  noticewatcher watcher;
  glhwnd = reinterpret_cast<HWND>(0x1234);  // overwritten whatever it held
  guistartopenGL("ghost.view");
  std::vector<testsupport::notice> seen = watcher.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "guistartopenGL");
  EXPECT_EQ(seen[0].text, "ghost.view : not found !");
  EXPECT_EQ(glhwnd, nullptr);
  EXPECT_EQ(gldc, nullptr);
  EXPECT_EQ(glcontext, nullptr);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  // Reset in case the expectation above failed, so TearDown and later tests do not see the made-up
  // handle.
  glhwnd = nullptr;
}

// A registered window that is closed gives the same notice as a name that does not exist.
TEST_F(opengl, closed_window_is_not_found_either) {
  openwindow();
  guiclosewindow("win");
  noticewatcher watcher;
  guistartopenGL("win");
  std::vector<testsupport::notice> seen = watcher.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "win : not found !");
  EXPECT_EQ(glhwnd, nullptr);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

// Starting on an open window makes its DC and context current, sets the RGBA double-buffered
// window pixel format, and builds 256 glyph lists starting at 99000.
TEST_F(opengl, start_on_an_open_window_makes_a_context_and_the_glyph_lists) {
  HWND window = openwindow();
  noticewatcher watcher;
  guistartopenGL("win");
  EXPECT_TRUE(watcher.seen().empty());
  EXPECT_EQ(glhwnd, window);
  ASSERT_NE(gldc, nullptr);
  ASSERT_NE(glcontext, nullptr);
  EXPECT_EQ(wglGetCurrentContext(), glcontext);
  EXPECT_EQ(wglGetCurrentDC(), gldc);
  EXPECT_EQ(glfontbase, 99000);

  PIXELFORMATDESCRIPTOR format{};
  int chosen = GetPixelFormat(gldc);
  ASSERT_GT(chosen, 0);
  ASSERT_GT(DescribePixelFormat(gldc, chosen, sizeof format, &format), 0);
  EXPECT_EQ(format.iPixelType, PFD_TYPE_RGBA);
  EXPECT_TRUE(format.dwFlags & PFD_DOUBLEBUFFER);
  EXPECT_TRUE(format.dwFlags & PFD_DRAW_TO_WINDOW);
  EXPECT_TRUE(format.dwFlags & PFD_SUPPORT_OPENGL);

  // Lists 99000 to 99255 exist, while 99256 and 98999, just outside that range, do not, so exactly
  // one block of 256 was built.
  for (int c : {0, 32, 65, 255}) EXPECT_TRUE(glIsList(99000 + c)) << c;
  EXPECT_FALSE(glIsList(99000 + 256));
  EXPECT_FALSE(glIsList(98999));

  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Another font is put into the DC and the lists are deleted, so guiglfont has to rebuild the lists
// and then restore whatever font it found in the DC.
TEST_F(opengl, glyph_font_goes_back_out_of_the_device_context) {
  openwindow();
  guistartopenGL("win");
  ASSERT_NE(wglGetCurrentContext(), nullptr);
  HFONT own = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(gldc, own);
  glDeleteLists(99000, 256);
  guiglfont();
  // The lists are built again, and the font the context held before is back.
  EXPECT_TRUE(glIsList(99000 + 'A'));
  EXPECT_EQ(GetCurrentObject(gldc, OBJ_FONT), own);
  // The stock font goes back in first, so the font is no longer selected into the DC when it is
  // deleted.
  SelectObject(gldc, GetStockObject(SYSTEM_FONT));
  DeleteObject(own);
}

// Once the list for 'a' is replaced, the modelview x equals the number of 'a' lists that ran: 300
// bytes run 255, "" runs 0, "aa\0aaa" stops at the zero byte after 2, and "aaa" runs 3.
TEST_F(opengl, text_runs_one_list_per_byte_up_to_255) {
  openwindow();
  guistartopenGL("win");
  ASSERT_NE(wglGetCurrentContext(), nullptr);
  // Replace the glyph of 'a' by a plain step along x, so the modelview
  // matrix counts the lists that ran.
  glNewList(99000 + 'a', GL_COMPILE);
  glTranslatef(1.0f, 0.0f, 0.0f);
  glEndList();
  const struct {
    std::string text;
    float steps;
  } cases[] = {
      {std::string(300, 'a'), 255.0f},
      {"", 0.0f},
      {std::string("aa\0aaa", 6), 2.0f},
      {"aaa", 3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    glMatrixMode(GL_MODELVIEW);
    // Reset for each case so the counts do not carry over from one case to the next.
    glLoadIdentity();
    guigltext(c.text);
    EXPECT_EQ(modelviewx(), c.steps);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // Real glyphs advance too.
  glLoadIdentity();
  guigltext("Hello");
  EXPECT_GT(modelviewx(), 0.0f);
  guiglswap();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Texture 0 is ignored; only a real texture name is deleted.
TEST_F(opengl, delete_texture_deletes_only_a_named_texture) {
  openwindow();
  guistartopenGL("win");
  GLuint texture = 0;
  glGenTextures(1, &texture);
  // In OpenGL a generated name becomes a texture only when it is first bound, so glIsTexture would
  // be false without this bind.
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindTexture(GL_TEXTURE_2D, 0);
  ASSERT_TRUE(glIsTexture(texture));
  guigldeletetexture(0);
  EXPECT_TRUE(glIsTexture(texture));
  guigldeletetexture(texture);
  EXPECT_FALSE(glIsTexture(texture));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Stop deletes the context and leaves none current, but glhwnd, gldc and glcontext keep their old
// values.
TEST_F(opengl, stop_leaves_no_context_and_keeps_the_handles) {
  HWND window = openwindow();
  guistartopenGL("win");
  HDC dc = gldc;
  HGLRC context = glcontext;
  ASSERT_NE(context, nullptr);
  guistopopenGL();
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(glhwnd, window);
  EXPECT_EQ(gldc, dc);
  EXPECT_EQ(glcontext, context);
  // The context is gone: it cannot be made current again.
  EXPECT_FALSE(wglMakeCurrent(GetDC(window), context));
  // Leaves no context current whatever the call above did, so TearDown skips the stop.
  wglMakeCurrent(nullptr, nullptr);
}

// The control is registered before its window opens and gets its table index as its dialog
// identifier; two rounds show the same control can be started again after a stop.
TEST_F(opengl, surface_on_a_control_and_started_again) {
  newkind = "static";
  newstyle = 0;
  guiaddcontrol("win.view", "", nullptr, 10, 10, 120, 90, 0);
  uint32_t entry = currentcontrol;
  HWND window = openwindow();
  HWND view = GetDlgItem(window, static_cast<int>(entry));
  ASSERT_NE(view, nullptr);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    guistartopenGL("win.view");
    EXPECT_EQ(glhwnd, view);
    ASSERT_NE(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(glIsList(99000 + 'A'));
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    guigltext("text");
    guiglswap();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    guistopopenGL();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
  }
}

// Menu and menu item names are found in the tables, yet they give neither a surface nor a notice.
TEST_F(opengl, menu_name_makes_no_surface_and_says_nothing) {
  openwindow();
  addmenu("win.file", "File", MF_POPUP);
  addmenuitem("win.file.open", "Open", nullptr, MF_STRING);
  for (const char* name : {"win.file", "win.file.open"}) {
    SCOPED_TRACE(name);
    noticewatcher watcher;
    guistartopenGL(name);
    EXPECT_TRUE(watcher.seen().empty());
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
  }
}

}  // namespace
