// Combo box and list box operations on real controls of an open toolkit
// window: value-list mapping, positions, reading back, and closed windows.
#include <gtest/gtest.h>

#include <cstring>

#include "testsupport.h"
#include "toolkit/gui.h"

namespace {

// Builds a value list from the given texts. When upper is larger than the element count, the table
// keeps that larger size, so every element past the texts is empty; makelist({"only"}, 100) gives
// "only" followed by empty elements.
table<textstring> makelist(std::initializer_list<const char*> elements, uint32_t upper = 0) {
  table<textstring> list;
  uint32_t size = static_cast<uint32_t>(elements.size());
  resizetable(list, upper > size ? upper : size);  // capacity beyond the elements, all empty
  uint32_t k = 0;
  for (const char* element : elements) list[k++] = element;
  // With upper left at 0, the table is resized to the element count, so its size is exactly the
  // number of texts given.
  if (upper == 0) list.resize(elements.size());
  return list;
}

// Reads every entry of the combo's drop-down list back from the platform with CB_GETCOUNT and
// CB_GETLBTEXT, so a test sees what the control holds rather than what the toolkit thinks it
// holds.
std::vector<std::string> comboentries(HWND combo) {
  std::vector<std::string> entries;
  int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // A zeroed 256-byte buffer is enough for the short entries this helper is used on. The
    // long-entry test reads through guilistgettext instead.
    char text[256] = {};
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

// The list box counterpart of comboentries, using LB_GETCOUNT and LB_GETTEXT.
std::vector<std::string> listentries(HWND list) {
  std::vector<std::string> entries;
  int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

// Registers the combo box win.c and the list box win.l before opening win, so opening the window
// makes both controls. The handles are fetched only after opening, because guigethwnd gives
// nullptr for the controls of a closed window.
class lists : public ::testing::Test {
protected:
  void SetUp() override {
    sizetables();
    hmodule = GetModuleHandleA(nullptr);
    guicombobox("win.c", nullptr, 10, 10, 120, 200);
    guilistbox("win.l", nullptr, 150, 10, 120, 200, 0);
    guiopenwindow("win", "lists test window", 50, 50, 320, 260, WS_OVERLAPPEDWINDOW, 0);
    combo = guigethwnd("win.c");
    list = guigethwnd("win.l");
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(list, nullptr);
  }
  // Each test opens its window in SetUp, and TearDown closes it again through guiclose.
  void TearDown() override { guiclose("nomsg"); }
  // Platform handles of the two controls, used to read the controls directly with Windows
  // messages.
  HWND combo = nullptr;
  HWND list = nullptr;
};

// ---- Filling from a value list --------------------------------------------------

struct fillcase {
  // label names the case in the trace, values is the list handed to both guicomboset and
  // guilistset, and shown is the entries both controls must then hold.
  const char* label;
  table<textstring> values;
  std::vector<std::string> shown;
};

// The cases pin the mapping. Element 0 is shown only when it is not empty, and from element 1 on
// the first empty element ends the list. So {"", "a", "b", "", "c"} shows a and b, while {"", "",
// "a"} shows nothing because element 1 is already empty.
std::vector<fillcase> fillcases() {
  return {
      {"empty element 0 skipped, next empty ends", makelist({"", "a", "b", "", "c"}), {"a", "b"}},
      {"element 0 shown, first empty ends", makelist({"x", "a", "", "b"}), {"x", "a"}},
      {"all empty", makelist({"", "", ""}), {}},
      {"one element 0 only", makelist({"only"}), {"only"}},
      {"one element 0 in a larger table", makelist({"only"}, 100), {"only"}},
      {"table without elements", table<textstring>(), {}},
      {"two empties at the start end the list", makelist({"", "", "a"}), {}},
      {"texts as they stand", makelist({" 1", "-2 ", "a b"}), {" 1", "-2 ", "a b"}},
  };
}

// "left over" is added before each fill and never appears in shown, so each case also checks that
// filling drops what the control held before.
TEST_F(lists, filling_shows_the_value_list_up_to_its_end) {
  for (const fillcase& c : fillcases()) {
    SCOPED_TRACE(c.label);
    guicomboadd("win.c", "left over");
    guilistadd("win.l", "left over");
    guicomboset("win.c", c.values);
    guilistset("win.l", c.values);
    EXPECT_EQ(comboentries(combo), c.shown);
    EXPECT_EQ(listentries(list), c.shown);
  }
}

// guicomboset leaves the found control's index in currentcontrol, which is 1 for win.c, the first
// control registered. An unknown name leaves 0 there and does not touch the combo, so a, b, c
// remain. guilistset leaves currentcontrol as it was.
TEST_F(lists, comboset_leaves_the_index_found_in_currentcontrol) {
  table<textstring> values = makelist({"a", "b"});
  guicomboset("win.c", values);
  EXPECT_EQ(currentcontrol, 1u);
  EXPECT_EQ(controltable[currentcontrol].name, "win.c");
  guicomboadd("win.c", "c");
  // 5 is a marker, so any write to currentcontrol shows.
  currentcontrol = 5;
  guicomboset("win.nothing", values);
  EXPECT_EQ(currentcontrol, 0u);
  EXPECT_EQ(comboentries(combo), (std::vector<std::string>{"a", "b", "c"}));
  currentcontrol = 5;
  guilistset("win.l", values);
  EXPECT_EQ(currentcontrol, 5u);
}

// ---- Selecting by value and reading back -----------------------------------------

struct selectcase {
  // label names the case, and values is the list that is both filled in and searched.
  const char* label;
  table<textstring> values;
  std::vector<const char*> extra;  // appended after filling, to show unlisted indexes
  const char* value;
  int32_t selected;       // control index after the selection (-1: none)
  int32_t position;       // guicombogetindex / guilistgetindex
  const char* listvalue;  // guicomboget
};

// Traced mapping: with element 0 empty, element k becomes control index k-1 and position k. So "c"
// at element 4 of first selects index 3, which is the added "e2", yet guicomboget still answers
// "c" from the list. With element 0 shown, element k becomes index k and position k+1. The first
// equal element wins. An empty value matching an empty element 0 gives index -1 and position 0.
std::vector<selectcase> selectcases() {
  table<textstring> first = makelist({"", "a", "b", "", "c"});
  return {
      {"element 0 empty", first, {}, "b", 1, 2, "b"},
      {"element 0 shown", makelist({"x", "a", "", "b"}), {}, "a", 1, 2, "a"},
      {"behind the shown end, with entries added", first, {"e1", "e2"}, "c", 3, 4, "c"},
      {"first of two equal elements", makelist({"a", "b", "a"}), {}, "a", 0, 1, "a"},
      {"empty value matches empty element 0", first, {}, "", -1, 0, ""},
      {"element 0 itself", makelist({"x", "a"}), {}, "x", 0, 1, "x"},
  };
}

TEST_F(lists, selecting_by_value_maps_list_elements_to_entries) {
  for (const selectcase& c : selectcases()) {
    SCOPED_TRACE(c.label);
    guicomboset("win.c", c.values);
    guilistset("win.l", c.values);
    for (const char* extra : c.extra) {
      guicomboadd("win.c", extra);
      guilistadd("win.l", extra);
    }
    // The first entry is preselected, so the -1 of the empty-value case is a real change and not a
    // leftover.
    guicombosetindex("win.c", 1);
    guilistsetindex("win.l", 1);
    guicomboselect("win.c", c.value, c.values);
    guilistselect("win.l", c.value, c.values);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), c.selected);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), c.selected);
    // 99 is a marker for a position that was never written.
    int32_t position = 99;
    guicombogetindex("win.c", position);
    EXPECT_EQ(position, c.position);
    position = 99;
    guilistgetindex("win.l", position);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(guicomboget("win.c", c.values), c.listvalue);
  }
}

// Comparison is exact. "B" differs in case, "b " has a trailing space, and "" matches nothing
// because element 0 here is "a". So the combo keeps index 1 from position 2, and the list keeps
// index 2 from position 3.
TEST_F(lists, value_that_no_element_equals_keeps_the_selection) {
  table<textstring> values = makelist({"a", "b", "c"});
  guicomboset("win.c", values);
  guilistset("win.l", values);
  guicombosetindex("win.c", 2);
  guilistsetindex("win.l", 3);
  for (const char* value : {"d", "B", "b ", ""}) {
    guicomboselect("win.c", value, values);
    guilistselect("win.l", value, values);
  }
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
}

// guicomboget maps the control's position back through whatever list it is given. With a non-empty
// element 0, position 3 means element 2: that is past the end of {a, b}, empty in the longer list,
// and "r" in {p, q, r}. An empty table gives "".
TEST_F(lists, comboget_answers_from_the_list_not_from_the_control) {
  table<textstring> values = makelist({"a", "b"});
  guicomboset("win.c", values);
  guicomboadd("win.c", "added");
  guicombosetindex("win.c", 3);
  EXPECT_EQ(guicomboget("win.c", values), "");  // past the list's upper bound
  table<textstring> longer = makelist({"a", "b", "", "z"});
  EXPECT_EQ(guicomboget("win.c", longer), "");  // element 2 is empty
  table<textstring> other = makelist({"p", "q", "r"});
  EXPECT_EQ(guicomboget("win.c", other), "r");
  EXPECT_EQ(guicomboget("win.c", table<textstring>()), "");
}

// ---- Positions -------------------------------------------------------------------

TEST_F(lists, positions_are_one_based_and_zero_removes_the_selection) {
  table<textstring> values = makelist({"a", "b", "c"});
  guicomboset("win.c", values);
  guilistset("win.l", values);
  // 42 marks untouched values. Right after a fill nothing is selected, and the getters write 0
  // rather than leaving 42.
  int32_t combopos = 42, listpos = 42;
  guicombogetindex("win.c", combopos);
  guilistgetindex("win.l", listpos);
  EXPECT_EQ(combopos, 0);
  EXPECT_EQ(listpos, 0);
  EXPECT_EQ(guicomboget("win.c", values), "");
  EXPECT_EQ(guilistgetselected("win.l"), "");

  // Positions are one-based. Combo position 3 selects index 2, "c", which guicomboget finds in the
  // list. List position 2 selects "b", which guilistgetselected reads from the control.
  guicombosetindex("win.c", 3);
  guilistsetindex("win.l", 2);
  guicombogetindex("win.c", combopos);
  guilistgetindex("win.l", listpos);
  EXPECT_EQ(combopos, 3);
  EXPECT_EQ(listpos, 2);
  EXPECT_EQ(guicomboget("win.c", values), "c");
  EXPECT_EQ(guilistgetselected("win.l"), "b");

  // Position 0 clears the selection, and the platform then reports -1 for both controls.
  guicombosetindex("win.c", 0);
  guilistsetindex("win.l", 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), -1);
}

// guicomboadd drops an empty text, while guilistadd keeps it as an entry. guicombodelete takes a
// one-based position, so 2 removes "two", and 0 or a position past the end (9) removes nothing.
TEST_F(lists, adding_deleting_and_clearing) {
  guicomboadd("win.c", "one");
  guicomboadd("win.c", "");
  guicomboadd("win.c", "two");
  guicomboadd("win.c", "three");
  EXPECT_EQ(comboentries(combo), (std::vector<std::string>{"one", "two", "three"}));
  guicombodelete("win.c", 2);
  EXPECT_EQ(comboentries(combo), (std::vector<std::string>{"one", "three"}));
  guicombodelete("win.c", 0);
  guicombodelete("win.c", 9);
  EXPECT_EQ(comboentries(combo), (std::vector<std::string>{"one", "three"}));
  guicomboclear("win.c");
  EXPECT_TRUE(comboentries(combo).empty());

  guilistadd("win.l", "one");
  guilistadd("win.l", "");
  EXPECT_EQ(listentries(list), (std::vector<std::string>{"one", ""}));
}

// guilistgettext takes one-based positions and also leaves the text it returns in textbuffer.
// Position 3 is a real empty entry added by guilistadd. Positions 0, 4 and -3 name no entry and
// give "", and after position 0 textbuffer is emptied too.
TEST_F(lists, list_entry_text_by_position) {
  table<textstring> values = makelist({"first", "second"});
  guilistset("win.l", values);
  guilistadd("win.l", "");
  EXPECT_EQ(guilistgettext("win.l", 1), "first");
  EXPECT_EQ(guilistgettext("win.l", 2), "second");
  EXPECT_EQ(guilistgettext("win.l", 3), "");
  EXPECT_EQ(std::strlen(textbuffer), 0u);
  EXPECT_EQ(guilistgettext("win.l", 2), "second");
  EXPECT_STREQ(textbuffer, "second");
  EXPECT_EQ(guilistgettext("win.l", 0), "");
  EXPECT_STREQ(textbuffer, "");
  EXPECT_EQ(guilistgettext("win.l", 4), "");
  EXPECT_EQ(guilistgettext("win.l", -3), "");
}

TEST_F(lists, long_list_entry_is_read_whole_and_textbuffer_is_not_overrun) {
  textstring longentry;
  // The letters cycle through the alphabet, so a text cut at the wrong place differs from
  // longentry.substr.
  for (int i = 0; i < 5000; ++i) longentry += static_cast<char>('a' + i % 26);
  textstring exact(3999, 'q');
  textstring onemore(4000, 'r');
  guilistadd("win.l", longentry);
  guilistadd("win.l", exact);
  guilistadd("win.l", onemore);
  // The control holds all 5000 bytes, so any cut seen later comes from the toolkit, not the
  // platform.
  ASSERT_EQ(SendMessageA(list, LB_GETTEXTLEN, 0, 0), 5000);

  // The returned text is whole, but textbuffer keeps only its first 3999 bytes.
  EXPECT_EQ(guilistgettext("win.l", 1), longentry);
  EXPECT_EQ(std::strlen(textbuffer), 3999u);
  EXPECT_EQ(textstring(textbuffer), longentry.substr(0, 3999));
  EXPECT_EQ(guilistgettext("win.l", 2), exact);
  EXPECT_EQ(guilistgettext("win.l", 3), onemore);
  // After reading the 4000-byte entry, byte 3999 of textbuffer is still the terminating NUL.
  EXPECT_EQ(textbuffer[3999], '\0');
  guilistsetindex("win.l", 1);
  EXPECT_EQ(guilistgetselected("win.l"), longentry);
  // The tables beside the buffer are intact.
  EXPECT_EQ(ngui, 2u);
  EXPECT_EQ(controltable[2].name, "win.l");
}

// ---- Controls without a window ----------------------------------------------------

TEST_F(lists, operations_on_a_closed_window_do_nothing) {
  // Fills and selects both controls, then closes the window. Afterwards every getter leaves
  // position at 7 and returns "", and every change is ignored. An unknown name behaves the same
  // way.
  table<textstring> values = makelist({"a", "b"});
  guicomboset("win.c", values);
  guilistset("win.l", values);
  guicombosetindex("win.c", 1);
  guilistsetindex("win.l", 1);
  guiclosewindow("win");
  ASSERT_EQ(guigethwnd("win.c"), nullptr);
  ASSERT_EQ(guigethwnd("win.l"), nullptr);

  for (const char* name : {"win.c", "win.l", "win.unknown"}) {
    SCOPED_TRACE(name);
    int32_t position = 7;
    guicombogetindex(name, position);
    EXPECT_EQ(position, 7);
    guilistgetindex(name, position);
    EXPECT_EQ(position, 7);
    EXPECT_EQ(guicomboget(name, values), "");
    EXPECT_EQ(guilistgettext(name, 1), "");
    EXPECT_EQ(guilistgetselected(name), "");
    guicomboset(name, values);
    guicomboadd(name, "x");
    guicomboselect(name, "a", values);
    guicombosetindex(name, 1);
    guicombodelete(name, 1);
    guicomboclear(name);
    guilistset(name, values);
    guilistadd(name, "x");
    guilistselect(name, "a", values);
    guilistsetindex(name, 1);
  }
  EXPECT_EQ(currentcontrol, 0u);  // comboset of the unknown name came last

  // Reopened, the controls come back empty.
  guiopenwindow("win", "lists test window", 50, 50, 320, 260, WS_OVERLAPPEDWINDOW, 0);
  EXPECT_TRUE(comboentries(guigethwnd("win.c")).empty());
  EXPECT_TRUE(listentries(guigethwnd("win.l")).empty());
}

}  // namespace
