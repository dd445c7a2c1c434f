// The field splitter, what the file dialog is given for a file spec, and the real
// common dialog driven from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "testsupport.h"
#include "toolkit/gui.h"

namespace {

using namespace std::string_literals;

class filedialog : public ::testing::Test {
protected:
  void SetUp() override {
    sizetables();
    hmodule = GetModuleHandleA(nullptr);
  }
};

TEST_F(filedialog, field_cuts_at_whole_separators) {
  const struct {
    const char* text;
    uint32_t n;
    const char* separator;
    const char* field;
  } cases[] = {
      {"a,b,c", 2, ",", "b"},        {"a,b,c", 3, ",", "c"},    {"a,b,c", 4, ",", ""},
      {"a,b,c", 0, ",", ""},         {"a,b,c", 1, ",", "a"},    {"a,,c", 2, ",", ""},
      {"a,,c", 3, ",", "c"},         {"a::b::c", 2, "::", "b"}, {"a::b::c", 3, "::", "c"},
      {"a:b::c", 1, "::", "a:b"},    {";a", 1, ";", ""},        {";a", 2, ";", "a"},
      {"abc", 1, "", "abc"},         {"abc", 2, "", ""},        {"", 1, ",", ""},
      {"a,b", 0xFFFFFFFFu, ",", ""}, {"a,b,", 3, ",", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "\"" << c.text << "\" n=" << c.n << " sep=\"" << c.separator << "\"");
    EXPECT_EQ(guifield(c.text, c.n, c.separator), c.field);
  }
}

TEST_F(filedialog, filespec_gives_the_directory_and_the_filter_list) {
  const std::string here = currentdirectory();
  const std::string all = "All  (*.*)\0*.*\0\0"s;
  const struct {
    const char* filespec;
    std::string directory;
    std::string filter;
  } cases[] = {
      {"C:\\sounds\\*.wav,Wave files;*.aif,AIFF files", "C:\\sounds\\",
       "Wave files (*.wav)\0*.wav\0AIFF files (*.aif)\0*.aif\0"s + all},
      {"*.txt,Text files", here, "Text files (*.txt)\0*.txt\0"s + all},
      {"C:\\notes\\*.txt", "C:\\notes\\", " (*.txt)\0*.txt\0"s + all},
      {"", here, all},
      {"C:\\x\\", "C:\\x\\", all},
      // The last backslash may sit inside a description.
      {"C:\\a\\*.x,One\\two", "C:\\a\\*.x,One\\", " (two)\0two\0"s + all},
      // An empty entry ends the list.
      {"C:\\a\\*.a,A;;*.b,B", "C:\\a\\", "A (*.a)\0*.a\0"s + all},
      // The description ends at a further comma.
      {"C:\\a\\*.a,A,more", "C:\\a\\", "A (*.a)\0*.a\0"s + all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filespec);
    filedialogrequest request;
    ASSERT_TRUE(preparefiledialog("open", c.filespec, request));
    EXPECT_EQ(request.directory, c.directory);
    EXPECT_EQ(request.filter, c.filter);
    EXPECT_FALSE(request.save);
  }
}

TEST_F(filedialog, filter_may_carry_at_most_200_text_bytes) {
  // One entry "p,<d bytes>": display d + 4 bytes, NUL, pattern 1, NUL, then
  // "All  (*.*)", NUL, "*.*": d + 21 bytes before the last two NULs, so
  // d = 179 fills the 200 bytes exactly.
  for (int d : {179, 180, 400}) {
    SCOPED_TRACE(d);
    filedialogrequest request;
    bool fits = preparefiledialog("open", "C:\\p,"s + std::string(d, 'd'), request);
    EXPECT_EQ(fits, d == 179);
    if (fits) {
      EXPECT_EQ(request.filter.size(), 200u + 2u);
      EXPECT_EQ(request.filter.substr(request.filter.size() - 5), "*.*\0\0"s);
    }
  }
  // Many short entries overflow the same way.
  std::string list;
  for (int i = 0; i < 30; ++i) list += "*.x,X;";
  filedialogrequest request;
  EXPECT_FALSE(preparefiledialog("open", list, request));
}

TEST_F(filedialog, title_is_cut_to_31_bytes_and_save_is_lower_case) {
  const struct {
    const char* title;
    const char* shown;
    bool save;
  } cases[] = {
      {"save as", "save as", true},
      {"Save as", "Save as", false},
      {"open a sound", "open a sound", false},
      {"choose where to save", "choose where to save", true},
      {"a title that runs past thirty-one bytes, then save", "a title that runs past thirty-o",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    filedialogrequest request;
    ASSERT_TRUE(preparefiledialog(c.title, "*.wav,Wave", request));
    EXPECT_EQ(request.title, c.shown);
    EXPECT_EQ(request.save, c.save);
  }
}

// Runs guifiledialog on a thread of its own, as a program's window thread
// would, and hands the dialog window (nullptr when none appeared) to act.
class dialogrun {
public:
  dialogrun(const std::string& title, const std::string& filespec)
      : worker([this, title, filespec] {
          result = guifiledialog(title, filespec);
          done = true;
        }) {}
  ~dialogrun() {
    // Never leave a dialog behind: cancel whatever is still open.
    while (!done) {
      if (HWND box = finddialog(nullptr)) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
      Sleep(50);
    }
    worker.join();
  }
  static HWND finddialog(const char* title, DWORD waitms = 0) {
    double end = host::seconds() + waitms / 1000.0;
    for (;;) {
      // Only this process's dialogs: other test programs may show boxes on
      // the same desktop at the same time.
      HWND box = nullptr;
      while ((box = FindWindowExA(nullptr, box, "#32770", title)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(box, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(box)) return box;
      }
      if (host::seconds() >= end) return nullptr;
      Sleep(50);
    }
  }
  bool finished(DWORD waitms) {
    double end = host::seconds() + waitms / 1000.0;
    while (!done && host::seconds() < end) Sleep(20);
    return done;
  }
  std::string result = "unset";
  std::atomic<bool> done{false};

private:
  std::thread worker;
};

std::vector<std::string> comboentries(HWND combo) {
  std::vector<std::string> entries;
  LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = "";
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

std::string windowtext(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

constexpr int filetypecombo = 0x470;  // cmb1 of the common dialog

TEST_F(filedialog, cancelled_open_dialog_gives_empty_text) {
  testsupport::tempfolder folder;
  dialogrun run("open a sound", folder.path() + "\\*.wav,Wave files;*.aif,AIFF files");
  HWND box = dialogrun::finddialog("open a sound", 30000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(windowtext(box), "open a sound");
  HWND combo = GetDlgItem(box, filetypecombo);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(comboentries(combo),
            (std::vector<std::string>{"Wave files (*.wav)", "AIFF files (*.aif)", "All  (*.*)"}));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(windowtext(GetDlgItem(box, IDOK)).find("Save"), std::string::npos);
  PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(run.finished(30000));
  EXPECT_EQ(run.result, "");
}

TEST_F(filedialog, chosen_file_gives_its_full_path_from_the_save_dialog) {
  testsupport::tempfolder folder;
  folder.writefile("take.wav", "RIFF");
  const std::string title = "save the take, with a long title";  // 32 bytes: 31 shown
  dialogrun run(title, folder.path() + "\\*.wav,Wave files");
  HWND box = dialogrun::finddialog(title.substr(0, 31).c_str(), 30000);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(windowtext(GetDlgItem(box, IDOK)).find("Save"), std::string::npos);
  HWND name = GetDlgItem(box, 0x480);        // edt1: the file name
  if (!name) name = GetDlgItem(box, 0x47c);  // cmb13 in some versions
  ASSERT_NE(name, nullptr);
  SetWindowTextA(name, "take.wav");
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  // A save over an existing file may ask first; answer yes.
  double end = host::seconds() + 30.0;
  while (!run.finished(200) && host::seconds() < end) {
    HWND ask = dialogrun::finddialog(nullptr);
    if (ask && ask != box) PostMessageA(ask, WM_COMMAND, IDYES, 0);
  }
  ASSERT_TRUE(run.done);
  EXPECT_EQ(run.result, folder.path() + "\\take.wav");
}

TEST_F(filedialog, overlong_filter_shows_no_dialog) {
  dialogrun run("open", "C:\\p,"s + std::string(180, 'd'));
  EXPECT_TRUE(run.finished(10000));
  EXPECT_EQ(run.result, "");
  EXPECT_EQ(dialogrun::finddialog(nullptr), nullptr);
}

}  // namespace
