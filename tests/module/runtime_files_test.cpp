// Numbered text files of the runtime on real files in a temporary folder:
// exact bytes written, every line-end form read, content of any kind.
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include "runtime.h"
#include "testsupport.h"

namespace {

// Opens the path on a fresh number for reading, collects lines until atendoffile reports the end,
// then closes. A failed open is only recorded as a non-fatal failure. The loop then ends at once,
// because a number that is not open counts as at its end, so the result is empty.
std::vector<textstring> readalllines(const textstring& path) {
  std::vector<textstring> lines;
  int32_t f = newfilenumber();
  EXPECT_TRUE(opentextfile(f, path, filemode::reading)) << path;
  while (!atendoffile(f)) lines.push_back(readtextline(f));
  EXPECT_TRUE(closetextfile(f));
  return lines;
}

// Each writenumberline call writes one number and CR LF. Zero and positive numbers get a leading
// blank and negatives their minus. Floats take singletotext's form with a three-digit exponent, so
// 1e-5f becomes " 1e-005".
TEST(files, written_lines_are_exact_bytes_with_cr_lf) {
  testsupport::tempfolder folder;
  textstring path = folder.path() + "\\numbers.ini";
  int32_t f = newfilenumber();
  ASSERT_TRUE(opentextfile(f, path, filemode::writing));
  writenumberline(f, int32_t(100));
  writenumberline(f, int32_t(-20));
  writenumberline(f, int32_t(0));
  writenumberline(f, std::numeric_limits<int32_t>::min());
  writenumberline(f, 2.5f);
  writenumberline(f, -3.0f);
  writenumberline(f, 0.0f);
  writenumberline(f, 1e-5f);
  writenumberline(f, 1e7f);
  writenumberline(f, -1e-5f);
  writenumberline(f, 1234567.0f);
  ASSERT_TRUE(closetextfile(f));
  EXPECT_EQ(testsupport::readfile(path),
            " 100\r\n-20\r\n 0\r\n-2147483648\r\n 2.5\r\n-3\r\n 0\r\n 1e-005\r\n 1e+007\r\n"
            "-1e-005\r\n 1234567\r\n");

  // Read back as the settings reader does.
  std::vector<textstring> lines = readalllines(path);
  // Eleven calls give eleven lines, one per number.
  ASSERT_EQ(lines.size(), 11u);
  // The leading blank is skipped when read, so " 100" reads as 100.
  EXPECT_EQ(numbertoint(texttonumber(lines[0])), 100);
  EXPECT_EQ(numbertoint(texttonumber(lines[1])), -20);
  EXPECT_EQ(static_cast<float>(texttonumber(lines[4])), 2.5f);
  // The exponent form reads back to the same float: "1e-005" parsed as a double and narrowed gives
  // 1e-5f again.
  EXPECT_EQ(static_cast<float>(texttonumber(lines[7])), 1e-5f);
}

TEST(files, number_lines_carry_a_blank_where_a_minus_would_stand) {
  struct item {
    int32_t integer;
    float single;
    textstring expected;
  };
  // Negative zero keeps its minus ("-0"), and the largest float needs the exponent form. A NaN
  // takes the blank like any non-negative value.
  const item cases[] = {
      {std::numeric_limits<int32_t>::max(), 0.25f, " 2147483647\r\n 0.25\r\n"},
      {1, -0.0f, " 1\r\n-0\r\n"},
      {-1, 3.4028235e38f, "-1\r\n 3.402823e+038\r\n"},
      {-2147483647, -std::numeric_limits<float>::infinity(), "-2147483647\r\n-inf\r\n"},
      {9, std::numeric_limits<float>::quiet_NaN(), " 9\r\n nan\r\n"},
  };
  testsupport::tempfolder folder;
  int n = 0;
  for (const item& c : cases) {
    // Each case gets its own file, line1.txt and up, so a failing case leaves no bytes behind for
    // the next.
    textstring path = folder.path() + "\\line" + std::to_string(++n) + ".txt";
    int32_t f = newfilenumber();
    ASSERT_TRUE(opentextfile(f, path, filemode::writing));
    writenumberline(f, c.integer);
    writenumberline(f, c.single);
    ASSERT_TRUE(closetextfile(f));
    EXPECT_EQ(testsupport::readfile(path), c.expected) << "case " << n;
  }
}

TEST(files, every_line_end_form_is_read_and_not_kept) {
  struct item {
    textstring content;
    std::vector<textstring> lines;
  };
  // Each of CR, LF and CR LF ends a line. LF followed by CR counts as two ends, and CR CR LF as a
  // CR and then a CR LF, so both give an empty middle line. Empty content gives no lines and a
  // lone CR gives one empty line. NUL, 0xFF and 0x1A bytes stay in the text as ordinary content.
  const item cases[] = {
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\r\n\r\nb\n", {"a", "", "b"}},
      {"", {}},
      {"x", {"x"}},
      {"\r", {""}},
      {"\n\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"last line without end\r\n12", {"last line without end", "12"}},
      {textstring("\0\x01\xff\x1a z\n\0", 8),
       {textstring("\0\x01\xff\x1a z", 6), textstring("\0", 1)}},
  };
  testsupport::tempfolder folder;
  int n = 0;
  for (const item& c : cases) {
    textstring path = folder.writefile("case" + std::to_string(++n) + ".txt", c.content);
    EXPECT_EQ(readalllines(path), c.lines) << "case " << n;
  }
}

// A 5 MiB file with no line end and a NUL inside must come back as one line of the same length. So
// reading has no line-length cap, and a NUL does not cut a line.
TEST(files, a_line_of_megabytes_without_end_is_read_whole) {
  testsupport::tempfolder folder;
  textstring big(5 * 1024 * 1024, 'x');
  big[12345] = '\0';
  textstring path = folder.writefile("big.txt", big);
  std::vector<textstring> lines = readalllines(path);
  ASSERT_EQ(lines.size(), 1u);
  // Compared through EXPECT_TRUE so that a failure does not print both multi-megabyte texts.
  EXPECT_TRUE(lines[0] == big);
}

// With a first line of length L, its CR sits at offset L and its LF at L+1. For L = 65535 the CR
// is the last byte of the first 64 KiB and the LF the first byte after it. That pair must still
// read as one line end, not as a CR end followed by an empty line.
TEST(files, cr_lf_split_across_reads_is_one_line_end) {
  testsupport::tempfolder folder;
  // Lines whose CR falls at every position around a 64 KiB boundary.
  for (size_t length : {65534u, 65535u, 65536u, 131071u}) {
    textstring first(length, 'a');
    textstring path = folder.writefile("split.txt", first + "\r\nb\r\n");
    std::vector<textstring> lines = readalllines(path);
    ASSERT_EQ(lines.size(), 2u) << length;
    EXPECT_TRUE(lines[0] == first) << length;
    EXPECT_EQ(lines[1], "b");
  }
}

// Numbers run from 1 to 255, and newfilenumber proposes the lowest one not open without reserving
// it.
TEST(files, numbers_are_handed_out_lowest_free_first) {
  testsupport::tempfolder folder;
  textstring path = folder.writefile("shared.txt", "1\r\n");
  int32_t first = newfilenumber();
  EXPECT_EQ(first, 1);
  ASSERT_TRUE(opentextfile(first, path, filemode::reading));
  int32_t second = newfilenumber();
  EXPECT_EQ(second, 2);
  ASSERT_TRUE(opentextfile(second, path, filemode::reading));
  // Opening a number that is already open fails and leaves the open file as it was, which the
  // later read of "1" through second confirms.
  EXPECT_FALSE(opentextfile(second, path, filemode::reading));  // already open
  EXPECT_TRUE(closetextfile(first));
  // Closing number 1 frees it again while 2 is still open, so the lowest free number is proposed.
  EXPECT_EQ(newfilenumber(), 1);
  EXPECT_EQ(readtextline(second), "1");  // the other file is untouched
  EXPECT_TRUE(closetextfile(second));

  // Opening the same path for reading 255 times shows that readers share a file.
  for (int32_t number = 1; number <= 255; ++number) {
    ASSERT_TRUE(opentextfile(number, path, filemode::reading)) << number;
  }
  // With every number taken, newfilenumber answers 0. The numbers 0 and 256 lie outside the range
  // and cannot be opened.
  EXPECT_EQ(newfilenumber(), 0);
  EXPECT_FALSE(opentextfile(0, path, filemode::reading));
  EXPECT_FALSE(opentextfile(256, path, filemode::reading));
  EXPECT_TRUE(closetextfile(200));
  EXPECT_EQ(newfilenumber(), 200);
  // Every number is closed again, because the table of open numbers lives in the process and later
  // tests expect to start from number 1.
  for (int32_t number = 1; number <= 255; ++number) {
    if (number != 200) {
      EXPECT_TRUE(closetextfile(number));
    }
  }
}

// newfilenumber only proposes a number, so both threads can be handed the same one. The thread
// whose opentextfile fails asks again, and 0 means no number is free at that moment.
TEST(files, two_threads_taking_the_same_free_number_never_share_a_file) {
  // The settings reader and writer run on different threads; each must end
  // up with a file of its own and read back exactly what it wrote.
  testsupport::tempfolder folder;
  std::atomic<int> mixups{0};
  auto worker = [&](const textstring& name, int32_t value) {
    textstring path = folder.path() + "\\" + name;
    for (int round = 0; round < 300; ++round) {
      int32_t f = 0;
      while (f == 0) {
        int32_t candidate = newfilenumber();
        if (candidate != 0 && opentextfile(candidate, path, filemode::writing)) f = candidate;
      }
      writenumberline(f, value);
      if (!closetextfile(f)) ++mixups;
      // Each thread's file must hold only its own value, " 1\r\n" or " 2\r\n". Any other content
      // means a line went through a number the other thread had opened.
      if (testsupport::readfile(path) != " " + inttotext(value) + "\r\n") ++mixups;
    }
  };
  std::thread a(worker, "a.txt", 1), b(worker, "b.txt", 2);
  a.join();
  b.join();
  EXPECT_EQ(mixups.load(), 0);
  // Both threads closed every number they opened, so the lowest free number is 1 again.
  EXPECT_EQ(newfilenumber(), 1);
}

TEST(files, a_number_not_open_is_at_its_end_and_reads_nothing) {
  // 0, -1 and 256 lie outside the range of numbers and behave like in-range numbers that are not
  // open.
  for (int32_t number : {1, 7, 255, 0, -1, 256}) {
    EXPECT_TRUE(atendoffile(number)) << number;
    EXPECT_EQ(readtextline(number), "") << number;
    EXPECT_FALSE(closetextfile(number)) << number;
    writenumberline(number, int32_t(5));  // nothing to write to, nothing happens
  }
  testsupport::tempfolder folder;
  int32_t f = newfilenumber();
  ASSERT_TRUE(opentextfile(f, folder.writefile("once.txt", "a\r\n"), filemode::reading));
  EXPECT_EQ(readtextline(f), "a");
  // After the only line is read the file is at its end, and a further read gives an empty text.
  EXPECT_TRUE(atendoffile(f));
  EXPECT_EQ(readtextline(f), "");
  EXPECT_TRUE(closetextfile(f));
  // A closed number is no longer open, so it reports its end again.
  EXPECT_TRUE(atendoffile(f));
}

// An open fails for a missing file when reading, for a missing folder when writing, and for an
// empty path.
TEST(files, opening_fails_cleanly_and_writing_truncates) {
  testsupport::tempfolder folder;
  int32_t f = newfilenumber();
  EXPECT_FALSE(opentextfile(f, folder.path() + "\\missing.txt", filemode::reading));
  EXPECT_FALSE(opentextfile(f, folder.path() + "\\no folder\\x.txt", filemode::writing));
  EXPECT_FALSE(opentextfile(f, "", filemode::reading));
  // A failed open does not take the number, so the same proposal comes back.
  EXPECT_EQ(newfilenumber(), f);  // a failed open keeps the number free

  textstring path = folder.writefile("old.txt", "a much longer old content\r\n");
  ASSERT_TRUE(opentextfile(f, path, filemode::writing));
  writenumberline(f, int32_t(1));
  // A file opened for writing has nothing to read, so it reports its end and reads as empty.
  EXPECT_TRUE(atendoffile(f));  // nothing to read in a file being written
  EXPECT_EQ(readtextline(f), "");
  ASSERT_TRUE(closetextfile(f));
  // Opening for writing empties the old file first: none of the 27 old bytes remain behind the 4
  // new ones.
  EXPECT_EQ(testsupport::readfile(path), " 1\r\n");

  // An empty write still makes (or empties) the file.
  ASSERT_TRUE(opentextfile(f, path, filemode::writing));
  ASSERT_TRUE(closetextfile(f));
  EXPECT_TRUE(testsupport::fileexists(path));
  EXPECT_EQ(testsupport::readfile(path), "");
}

TEST(files, forward_slashes_are_taken_as_backslashes) {
  testsupport::tempfolder folder;
  folder.makedir("sub");
  // A path with forward slashes reaches the same file as its backslash form.
  textstring slashed = folder.path() + "/sub/slash.txt";
  int32_t f = newfilenumber();
  ASSERT_TRUE(opentextfile(f, slashed, filemode::writing));
  writenumberline(f, int32_t(42));
  ASSERT_TRUE(closetextfile(f));
  EXPECT_EQ(testsupport::readfile(folder.path() + "\\sub\\slash.txt"), " 42\r\n");
  EXPECT_TRUE(fileispresent(slashed));
}

TEST(files, presence_means_it_opens_for_reading) {
  testsupport::tempfolder folder;
  textstring path = folder.writefile("here.txt", "");
  // An empty file counts as present.
  EXPECT_TRUE(fileispresent(path));
  EXPECT_FALSE(fileispresent(folder.path() + "\\gone.txt"));
  EXPECT_FALSE(fileispresent(""));
  EXPECT_FALSE(fileispresent(folder.path()));  // a folder is not a file
}

TEST(files, named_files_are_found_replaced_and_deleted_with_either_slash) {
  testsupport::tempfolder folder;
  // windowspath turns each '/' into '\' and leaves every other character as it is.
  EXPECT_EQ(windowspath("C:/host\\plugin/crestmaker.ini"), "C:\\host\\plugin\\crestmaker.ini");
  textstring source = folder.writefile("new.txt", "new");
  textstring target = folder.writefile("old.txt", "old content");
  textstring slashed = folder.path() + "/old.txt";

  struct presence {
    textstring path;
    bool expected;
  };
  const presence cases[] = {
      {target, true},
      {slashed, true},
      {folder.path(), false},
      {folder.path() + "\\gone.txt", false},
  };
  // fileexists accepts either slash and answers false for a folder.
  for (const presence& c : cases) EXPECT_EQ(fileexists(c.path), c.expected) << c.path;

  // replacefile moves the source over an existing target: the target takes the source's content
  // and the source is gone, even with forward slashes in both paths.
  EXPECT_TRUE(replacefile(folder.path() + "/new.txt", slashed));
  EXPECT_EQ(testsupport::readfile(target), "new");
  EXPECT_FALSE(fileexists(source));
  // With the source gone the call fails and leaves the target as it was.
  EXPECT_FALSE(replacefile(source, target)) << "a source that is gone";
  EXPECT_EQ(testsupport::readfile(target), "new");

  EXPECT_TRUE(deletefile(slashed));
  EXPECT_FALSE(fileexists(target));
  // Deleting a file that is no longer there fails.
  EXPECT_FALSE(deletefile(target));
}

// While one number holds a file open for writing, a second open for writing on the same path
// fails. Even so, flushtextfile makes the bytes written so far visible, and the file can be
// renamed under the open number.
TEST(files, a_file_being_written_refuses_a_second_writer_but_can_be_renamed) {
  testsupport::tempfolder folder;
  textstring path = folder.path() + "\\writing.tmp", renamed = folder.path() + "\\done.txt";
  int32_t first = newfilenumber();
  ASSERT_TRUE(opentextfile(first, path, filemode::writing));
  writenumberline(first, int32_t(5));
  int32_t second = newfilenumber();
  EXPECT_FALSE(opentextfile(second, path, filemode::writing));
  ASSERT_TRUE(flushtextfile(first));
  EXPECT_EQ(testsupport::readfile(path), " 5\r\n") << "flushed while still open";
  EXPECT_TRUE(replacefile(path, renamed));
  // This line goes through the still-open number and lands in the renamed file, after the flushed
  // line.
  writenumberline(first, int32_t(6));
  ASSERT_TRUE(closetextfile(first));
  EXPECT_EQ(testsupport::readfile(renamed), " 5\r\n 6\r\n");
  EXPECT_FALSE(fileexists(path));
  EXPECT_FALSE(flushtextfile(first)) << "not open";
}

// modulefilename(nullptr, limit) gives the process's own file name as GetModuleFileNameA reports
// it, cut to at most limit characters. A limit of 0 gives an empty text.
TEST(files, module_file_name_is_cut_to_its_limit) {
  char expected[MAX_PATH + 1] = "";
  GetModuleFileNameA(nullptr, expected, MAX_PATH);
  EXPECT_EQ(modulefilename(nullptr, MAX_PATH), textstring(expected));
  EXPECT_EQ(modulefilename(nullptr, 5), textstring(expected, 5));
  EXPECT_EQ(modulefilename(nullptr, 0), "");
}

TEST(files, current_directory_is_the_process_one) {
  char expected[MAX_PATH + 1] = "";
  // GetCurrentDirectoryA returns the count of characters copied without the terminating NUL, so
  // the expected text is built from that count.
  DWORD length = GetCurrentDirectoryA(sizeof expected, expected);
  textstring folder = currentdirectory();
  EXPECT_EQ(folder, textstring(expected, length));
  EXPECT_LE(folder.size(), 260u);
  EXPECT_FALSE(folder.empty());
}

}  // namespace
