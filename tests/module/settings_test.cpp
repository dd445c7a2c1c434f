// The settings file driven directly with real files in a temporary folder:
// what each content reads as, the exact bytes written, the round trip, and a
// write that replaces the old file only once the new one is complete.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "effect.h"
#include "settings.h"
#include "testsupport.h"
#include "toolkit/tables.h"

namespace {

// The six settings, in the order of the file's lines.
struct values {
  int32_t winx, winy;
  float gaindb;
  int32_t peek, enabled, rate;
};

// What a read gives for any line the file lacks; written out, these take 34 bytes.
const values defaults = {200, 100, 0.0f, 32000, 0, 100};

// Stores into the module's globals, which the checks read back through load().
void setvalues(const values& v) {
  winx = v.winx;
  winy = v.winy;
  gaindb = v.gaindb;
  peek = v.peek;
  enabled = v.enabled;
  rate = v.rate;
}

// gainlinear must equal 10^(gaindb/20), computed in double and narrowed to float, so gaindb 0
// gives 1.0. This checks that a read also updates it.
void expectvalues(const values& v) {
  EXPECT_EQ(v.winx, winx.load());
  EXPECT_EQ(v.winy, winy.load());
  EXPECT_EQ(v.gaindb, gaindb.load());
  EXPECT_EQ(v.peek, peek.load());
  EXPECT_EQ(v.enabled, enabled.load());
  EXPECT_EQ(v.rate, rate.load());
  EXPECT_EQ(static_cast<float>(std::pow(10.0, static_cast<double>(v.gaindb) / 20.0)),
            gainlinear.load());
}

// Lists the names in the folder without "." and "..", to check that no temporary file is left
// beside the settings.
std::vector<std::string> filesin(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// Turns the forward slashes of a path into backslashes before the path is passed to the Win32
// calls here.
std::string windowspath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Each test gets its own temporary folder. inifile names the settings file with a forward slash,
// and file names the same file with backslashes for the direct checks.
class settings : public ::testing::Test {
protected:
  testsupport::tempfolder folder;
  std::string file;  // the settings file in the folder, with backslashes

  void SetUp() override {
    inifile = folder.path() + "/crestmaker.ini";
    file = folder.path() + "\\crestmaker.ini";
    // Values no file below holds, so a value that is not read shows.
    setvalues({-77, -77, -77.0f, -77, -77, -77});
    // -1 is a value 10^(dB/20) never gives, so a read that leaves gainlinear unchanged shows.
    gainlinear = -1.0f;
  }

  void writeini(const std::string& bytes) { folder.writefile("crestmaker.ini", bytes); }
};

struct readcase {
  const char* name;
  std::string content;
  values expected;
};

std::string repeated(const std::string& text, size_t times) {
  std::string all;
  all.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) all += text;
  return all;
}

// Missing lines keep their defaults, and numbers are read as far as they go and rounded half to
// even. Peek is raised to at least 100 and rate kept between 10 and 200, while enabled and the
// window place are taken as read. In "LF CR is two line ends" the fifth line is empty, so enabled
// is 0; the sixth is " 1", so rate 1 is raised to 10.
TEST_F(settings, contents_read_as_the_reader_rules_give) {
  const std::string sixlines = " 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n";
  const values sixvalues = {412, -8, -3.0f, 4000, 1, 55};
  const readcase cases[] = {
      {"the typical file", " 200\r\n 100\r\n 0\r\n 32000\r\n 0\r\n 100\r\n", defaults},
      {"six lines", sixlines, sixvalues},
      {"only two lines", "300\r\n40\r\n", {300, 40, 0.0f, 32000, 0, 100}},
      {"empty", "", defaults},
      {"peek 50, rate 5", "1\r\n2\r\n0\r\n50\r\n0\r\n5\r\n", {1, 2, 0.0f, 100, 0, 10}},
      {"rate 250", "1\r\n2\r\n0\r\n500\r\n0\r\n250\r\n", {1, 2, 0.0f, 500, 0, 200}},
      {"gain 2.5", "1\r\n2\r\n2.5\r\n", {1, 2, 2.5f, 32000, 0, 100}},
      {"halves to even",
       "12.5\r\n13.5\r\n0\r\n1000.5\r\n-0.5\r\n57.5\r\n",
       {12, 14, 0.0f, 1000, 0, 58}},
      {"window -0.5", "-0.5\r\n-1.5\r\n", {0, -2, 0.0f, 32000, 0, 100}},
      {"switch 2", "1\r\n2\r\n0\r\n100\r\n2\r\n100\r\n", {1, 2, 0.0f, 100, 2, 100}},
      {"LF only", " 412\n-8\n-3\n 4000\n 1\n 55\n", sixvalues},
      {"CR only", " 412\r-8\r-3\r 4000\r 1\r 55\r", sixvalues},
      {"no line end at the last line", " 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55", sixvalues},
      {"LF CR is two line ends", " 412\r-8\n-3\r\n 4000\n\r 1\r\n", {412, -8, -3.0f, 4000, 0, 10}},
      {"text after a number", "200abc\r\n1e2x\r\n-6dB\r\n", {200, 100, -6.0f, 32000, 0, 100}},
      {"no number", "abc\r\n\r\nx\r\n", {0, 0, 0.0f, 32000, 0, 100}},
      {"integers out of range",
       "3000000000\r\n-3000000000\r\n1e300\r\n99999999999\r\n2147483648\r\n2147483647.5\r\n",
       {INT_MIN, INT_MIN, static_cast<float>(1e300), 100, INT_MIN, 10}},
      {"integers at the edges",
       "2147483647\r\n-2147483648\r\n0\r\n2147483647.4\r\n-2147483648.5\r\n",
       {INT_MAX, INT_MIN, 0.0f, INT_MAX, INT_MIN, 100}},
      {"tiny gain", "0\r\n0\r\n1e-005\r\n", {0, 0, 1e-5f, 32000, 0, 100}},
      {"binary",
       std::string("\x7f\x00\xff\xfe\r\n\x80\x81\n\x01", 10),
       {0, 0, 0.0f, 32000, 0, 100}},
      {"NUL bytes after a number", std::string("42\0\0\r\n7\0x", 9), {42, 7, 0.0f, 32000, 0, 100}},
      {"a line of a megabyte",
       "5" + std::string(1 << 20, 'x') + "\r\n40",
       {5, 40, 0.0f, 32000, 0, 100}},
      {"a megabyte of digits without a line end",
       std::string(1 << 20, '9'),
       {INT_MIN, 100, 0.0f, 32000, 0, 100}},
      {"hundreds of lines", sixlines + repeated("77\r\n", 500), sixvalues},
  };
  for (const readcase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again for each case so every case starts from the sentinel values; the folder
    // stays and writeini replaces the file's content.
    SetUp();
    writeini(c.content);
    // 0 means a file was found, whatever it held.
    EXPECT_EQ(0, readsettings());
    expectvalues(c.expected);
  }
}

// With no file, a read answers 1, gives the defaults and does not create the file.
TEST_F(settings, missing_file_gives_the_defaults_and_answers_1) {
  EXPECT_EQ(1, readsettings());
  expectvalues(defaults);
  EXPECT_EQ(1.0f, gainlinear.load());
  // The gain path passes a sample through at 0 dB, not silence.
  EXPECT_EQ(0.7f, pluginproc(0.7f));
  EXPECT_FALSE(testsupport::fileexists(file));
}

// The second file holds one line, so the other five fields must fall back to the defaults rather
// than keep the values of the first read.
TEST_F(settings, every_read_starts_from_the_defaults) {
  writeini(" 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n");
  EXPECT_EQ(0, readsettings());
  writeini("300\r\n");
  EXPECT_EQ(0, readsettings());
  expectvalues({300, 100, 0.0f, 32000, 0, 100});
}

struct writecase {
  const char* name;
  values v;
  std::string bytes;
};

// Each value is written in the blank-or-minus number form with CR LF, in the order of the values
// struct. A gain of 1/3 is written with seven digits.
TEST_F(settings, written_files_hold_exactly_these_bytes) {
  const writecase cases[] = {
      {"the typical file", defaults,
       std::string("\x20\x32\x30\x30\x0D\x0A\x20\x31\x30\x30\x0D\x0A\x20\x30\x0D\x0A"
                   "\x20\x33\x32\x30\x30\x30\x0D\x0A\x20\x30\x0D\x0A\x20\x31\x30\x30\x0D\x0A")},
      {"negative values",
       {412, -8, -3.0f, 4000, 1, 55},
       " 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n"},
      {"gain 2.5", {0, 0, 2.5f, 100, 0, 10}, " 0\r\n 0\r\n 2.5\r\n 100\r\n 0\r\n 10\r\n"},
      {"tiny gain", {0, 0, 0.00001f, 100, 0, 10}, " 0\r\n 0\r\n 1e-005\r\n 100\r\n 0\r\n 10\r\n"},
      {"seven digits",
       {0, 0, 1.0f / 3.0f, 100, 0, 10},
       " 0\r\n 0\r\n 0.3333333\r\n 100\r\n 0\r\n 10\r\n"},
      {"switch 2 and the extremes",
       {INT_MIN, INT_MAX, -0.5f, 100000, 2, 200},
       "-2147483648\r\n 2147483647\r\n-0.5\r\n 100000\r\n 2\r\n 200\r\n"},
  };
  for (const writecase& c : cases) {
    SCOPED_TRACE(c.name);
    setvalues(c.v);
    writesettings();
    std::string written = testsupport::readfile(file);
    EXPECT_EQ(c.bytes, written);
  }
  // The first case is 34 bytes long, the size later tests use to recognise a freshly written file
  // of defaults.
  EXPECT_EQ(34u, std::string(cases[0].bytes).size());
}

TEST_F(settings, what_is_written_reads_back_the_same) {
  const values cases[] = {
      {412, -8, -3.0f, 4000, 1, 55},
      {0, 0, 10.0f, 100000, 0, 200},
      {-5, 3000, 2.5f, 100, 2, 10},
      {INT_MIN, INT_MAX, -10.0f, 32000, 1, 100},
  };
  for (const values& v : cases) {
    // Each set is written, overwritten in memory with ones so that only the file can restore it,
    // and then read back.
    setvalues(v);
    writesettings();
    setvalues({1, 1, 1.0f, 1, 1, 1});
    EXPECT_EQ(0, readsettings());
    expectvalues(v);
  }
  // A gain that is no whole number comes back as its seven digits read.
  setvalues({1, 2, 1.0f / 3.0f, 100, 0, 10});
  writesettings();
  EXPECT_EQ(0, readsettings());
  // 1/3 is written as "0.3333333", so the float read back is that text's value, not the original
  // third.
  EXPECT_EQ(static_cast<float>(0.3333333), gaindb.load());
}

// Whatever the file held, reading succeeds and the next write consists of six well-formed lines.
TEST_F(settings, any_content_loads_and_the_next_write_is_well_formed) {
  const std::string contents[] = {
      "",
      std::string("\0\0\0\0", 4),
      "1e300\r\n-1e300\r\n1e300\r\n1e300\r\n1e300\r\n1e300\r\n",
      "0\r\n0\r\n-1e300\r\n",
      std::string(3 << 20, '\r'),
      std::string(1 << 20, '-') + "\n" + std::string(1 << 20, '.'),
      repeated("\xff\xfe\x80 12 &H\r", 4000),
  };
  for (const std::string& content : contents) {
    SetUp();
    writeini(content);
    EXPECT_EQ(0, readsettings());
    writesettings();
    std::string written = testsupport::readfile(file);
    // Six lines, each one number (a sign or blank first) and CR LF.
    size_t lines = 0, start = 0;
    // Splits at each CR LF. start then ends just past the last one, so written.size() == start
    // means nothing trails it.
    for (size_t end; (end = written.find("\r\n", start)) != std::string::npos; start = end + 2) {
      std::string line = written.substr(start, end - start);
      EXPECT_GE(line.size(), 2u) << line;
      EXPECT_TRUE(line[0] == ' ' || line[0] == '-') << line;
      EXPECT_EQ(std::string::npos, line.find_first_of("\r\n")) << line;
      ++lines;
    }
    EXPECT_EQ(6u, lines);
    EXPECT_EQ(written.size(), start);
  }
}

TEST_F(settings, write_creates_the_file_and_leaves_no_temporary_file) {
  setvalues(defaults);
  writesettings();
  EXPECT_EQ(34u, testsupport::readfile(file).size());
  // The temporary file used for the write is gone afterwards.
  EXPECT_EQ(std::vector<std::string>{"crestmaker.ini"}, filesin(folder.path()));
  setvalues({412, -8, -3.0f, 4000, 1, 55});
  writesettings();
  EXPECT_EQ(" 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n", testsupport::readfile(file));
  EXPECT_EQ(std::vector<std::string>{"crestmaker.ini"}, filesin(folder.path()));
}

// When the temporary file cannot be made, the write stops before touching the settings file.
TEST_F(settings, old_file_stays_when_the_temporary_file_cannot_be_created) {
  writeini("old settings\r\n");
  // A folder in the temporary file's place makes its creation fail.
  std::string blocker = windowspath(settingstempfile());
  ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
  setvalues(defaults);
  writesettings();
  EXPECT_EQ("old settings\r\n", testsupport::readfile(file));
  // The blocking folder is removed, so only the settings file remains to be listed.
  RemoveDirectoryA(blocker.c_str());
  EXPECT_EQ(std::vector<std::string>{"crestmaker.ini"}, filesin(folder.path()));
}

TEST_F(settings, nothing_is_written_into_a_folder_that_does_not_exist) {
  // inifile points into a folder that is absent; the write must create neither that folder nor any
  // file in the test folder.
  inifile = folder.path() + "\\missing/crestmaker.ini";
  setvalues(defaults);
  writesettings();
  EXPECT_TRUE(filesin(folder.path()).empty());
}

TEST_F(settings, old_file_stays_when_it_cannot_be_replaced) {
  writeini("old settings\r\n");
  // Held open without delete sharing: no rename can replace it, here or on
  // Windows.
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  setvalues(defaults);
  // The time taken shows that the write stops retrying after a bounded wait.
  double started = host::seconds();
  writesettings();
  double took = host::seconds() - started;
  CloseHandle(held);
  EXPECT_EQ("old settings\r\n", testsupport::readfile(file));
  EXPECT_EQ(std::vector<std::string>{"crestmaker.ini"}, filesin(folder.path()));
  // It gives up instead of holding the window thread.
  EXPECT_LT(took, 10.0);
}

TEST_F(settings, replace_succeeds_once_the_file_is_released) {
  writeini("old settings\r\n");
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  // The handle is closed after 60 ms while writesettings is retrying, so the replace must succeed
  // and no temporary file may stay.
  std::thread releaser([held] {
    Sleep(60);
    CloseHandle(held);
  });
  setvalues(defaults);
  writesettings();
  releaser.join();
  EXPECT_EQ(34u, testsupport::readfile(file).size());
  EXPECT_EQ(std::vector<std::string>{"crestmaker.ini"}, filesin(folder.path()));
}

// A second thread keeps opening and reading the settings file while 20 writes alternate between
// the defaults (34 bytes) and six other values (30 bytes). Every read must be one of those two
// sizes.
TEST_F(settings, a_concurrent_reader_only_ever_sees_a_whole_file) {
  const std::string first = " 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n";
  writeini(first);
  std::atomic<bool> stop{false};
  std::atomic<int> reads{0}, partial{0}, missing{0};
  std::thread reader([&] {
    while (!stop) {
      FILE* f = fopen(file.c_str(), "rb");
      if (f) {
        char buffer[256];
        size_t n = fread(buffer, 1, sizeof buffer, f);
        fclose(f);
        ++reads;
        if (n != first.size() && n != 34) ++partial;
      } else if (GetLastError() != ERROR_SHARING_VIOLATION) {
        ++missing;  // refused for a moment while it is replaced, never absent
      }
      Sleep(1);
    }
  });
  for (int i = 0; i < 20; ++i) {
    setvalues(i % 2 ? values{412, -8, -3.0f, 4000, 1, 55} : defaults);
    writesettings();
  }
  stop = true;
  reader.join();
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(0, partial.load());
  EXPECT_EQ(0, missing.load());
  // The last write of the loop (i = 19) wrote the six values, so one more write of the same values
  // gives first exactly.
  writesettings();
  EXPECT_EQ(first, testsupport::readfile(file));
  EXPECT_EQ(std::vector<std::string>{"crestmaker.ini"}, filesin(folder.path()));
}

TEST_F(settings, reader_waits_for_a_file_that_refuses_to_open_for_a_moment) {
  writeini(" 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n");
  // No sharing at all, as while a rename replaces the file.
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  std::thread releaser([held] {
    Sleep(50);
    CloseHandle(held);
  });
  EXPECT_EQ(0, readsettings());
  releaser.join();
  expectvalues({412, -8, -3.0f, 4000, 1, 55});
}

TEST_F(settings, file_that_never_opens_reads_as_empty) {
  writeini(" 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n");
  // The file is held with no sharing for the whole read, so reading gives up. It answers 0 because
  // the file exists, and takes the defaults.
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_EQ(0, readsettings());
  CloseHandle(held);
  expectvalues(defaults);
}

struct stalecase {
  const char* name;
  std::string content;  // what a write killed half-way left in the temporary file
};

// A temporary file left by an interrupted write must neither block the next write nor leave any of
// its bytes in the result. The 4000-byte case shows that a longer leftover does not keep a tail
// behind the shorter new content.
TEST_F(settings, stale_temporary_file_is_gone_after_the_next_write) {
  const stalecase cases[] = {
      {"empty, killed right after its creation", ""},
      {"a partial write", " 412\r\n-8\r"},
      {"longer than the new content", repeated("9", 4000)},
  };
  for (const stalecase& c : cases) {
    SCOPED_TRACE(c.name);
    writeini(" 1\r\n 2\r\n 0\r\n 100\r\n 0\r\n 10\r\n");
    folder.writefile("crestmaker.ini.tmp", c.content);
    setvalues({412, -8, -3.0f, 4000, 1, 55});
    writesettings();
    EXPECT_EQ(std::vector<std::string>{"crestmaker.ini"}, filesin(folder.path()));
    EXPECT_EQ(" 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n", testsupport::readfile(file));
    // Ones are set before reading, so the check proves the values came from the file.
    setvalues({1, 1, 1.0f, 1, 1, 1});
    EXPECT_EQ(0, readsettings());
    expectvalues({412, -8, -3.0f, 4000, 1, 55});
  }
}

TEST_F(settings, every_write_goes_through_one_temporary_file_beside_the_settings) {
  // The temporary file is the settings path with ".tmp" added, and it is the same from any thread.
  EXPECT_EQ(windowspath(settingstempfile()), file + ".tmp");
  std::string first = settingstempfile(), fromanotherthread;
  std::thread([&] { fromanotherthread = settingstempfile(); }).join();
  EXPECT_EQ(first, fromanotherthread);
}

TEST_F(settings, temporary_file_another_writer_holds_is_left_alone) {
  writeini("old settings\r\n");
  // Held as a writer in another host holds it while it writes.
  std::string temporary = windowspath(settingstempfile());
  // The other writer holds the temporary file open for writing, sharing read and delete.
  // writesettings must neither change its content nor replace the settings file with it.
  HANDLE held = CreateFileA(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  DWORD wrote = 0;
  ASSERT_TRUE(WriteFile(held, " 7\r\n", 4, &wrote, nullptr));
  setvalues(defaults);
  writesettings();
  EXPECT_EQ(" 7\r\n", testsupport::readfile(temporary)) << "the other writer's file was touched";
  EXPECT_EQ("old settings\r\n", testsupport::readfile(file));
  CloseHandle(held);

  // Its turn comes once the other writer lets go.
  writesettings();
  // Once the other writer has let go, the next write replaces the file with the 34 bytes of the
  // defaults.
  EXPECT_EQ(34u, testsupport::readfile(file).size());
  EXPECT_EQ(std::vector<std::string>{"crestmaker.ini"}, filesin(folder.path()));
}

TEST_F(settings, writers_at_the_same_moment_take_turns_and_leave_a_whole_file) {
  const std::string expected = " 412\r\n-8\r\n-3\r\n 4000\r\n 1\r\n 55\r\n";
  writeini("old settings\r\n");
  setvalues({412, -8, -3.0f, 4000, 1, 55});
  std::atomic<int> partial{0};
  // Each of two threads writes 15 times. Any read in between must find the old file, the complete
  // new one, or nothing while a rename holds the file.
  auto writer = [&] {
    for (int i = 0; i < 15; ++i) {
      writesettings();
      std::string now = testsupport::readfile(file);
      // Empty only while a rename holds it for a moment.
      if (!now.empty() && now != expected && now != "old settings\r\n") ++partial;
    }
  };
  std::thread a(writer), b(writer);
  a.join();
  b.join();
  EXPECT_EQ(0, partial.load());
  EXPECT_EQ(expected, testsupport::readfile(file));
  EXPECT_EQ(std::vector<std::string>{"crestmaker.ini"}, filesin(folder.path()));
}

TEST_F(settings, a_folder_in_the_place_of_the_file_is_no_file) {
  // A folder at the settings path counts as no file: the read answers 1 and gives the defaults.
  ASSERT_TRUE(CreateDirectoryA(file.c_str(), nullptr));
  EXPECT_EQ(1, readsettings());
  expectvalues(defaults);
  RemoveDirectoryA(file.c_str());
}

TEST_F(settings, path_is_the_modules_folder_with_the_fixed_name) {
  // No module handle: the process's own file stands in for the module's.
  HMODULE saved = hmodule;
  hmodule = nullptr;
  char own[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, own, sizeof own);
  std::string ownfile = own;
  findsettingsfile();
  // hmodule is restored before the checks, so the other tests see the module handle again.
  hmodule = saved;
  std::string expectedfolder = ownfile.substr(0, ownfile.rfind('\\'));
  EXPECT_EQ(expectedfolder, dllfolder);
  EXPECT_EQ(expectedfolder + "/crestmaker.ini", inifile);
}

}  // namespace
