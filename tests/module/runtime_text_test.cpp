// Text operations and number conversions of the runtime, as tables of cases
// with the edges: empty texts, positions outside, negative counts, huge input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "runtime.h"

namespace {

constexpr int32_t intmax = std::numeric_limits<int32_t>::max();
constexpr int32_t intmin = std::numeric_limits<int32_t>::min();

// Only the sign of textcompare's answer is checked, so any negative or positive magnitude counts.
int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Builds a float from its IEEE-754 bit pattern. memcpy copies the bits without the aliasing a
// pointer cast would need, which lets the tests name NaNs with payloads and any exponent field.
float floatofbits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Bytes are compared as unsigned values from the first on, and when one text is a prefix of the
// other the shorter comes first. Embedded NULs compare like any byte, and case matters: 'W' (87)
// sorts before 'w' (119).
TEST(texts, compare_orders_unsigned_bytes_then_length) {
  struct item {
    textstring a, b;
    int order;
  };
  // "\x80" is byte 128, which sorts above 'a' (97) only when bytes are compared unsigned.
  const item cases[] = {
      {"", "", 0},
      {"abc", "abc", 0},
      {"a", "b", -1},
      {"b", "a", 1},
      {"\x80", "a", 1},  // byte 128 above 'a': unsigned
      {"ab", "abc", -1},
      {"abc", "ab", 1},
      {"", "a", -1},
      {textstring("a\0b", 3), textstring("a\0c", 3), -1},
      {textstring("a\0", 2), "a", 1},
      {"Win", "win", -1},
  };
  for (const item& c : cases) {
    EXPECT_EQ(sign(textcompare(c.a, c.b)), c.order) << c.a << " / " << c.b;
  }
}

// A count of zero or below gives an empty text, and a count beyond the length gives the whole
// text. intmax and intmin show that no arithmetic on the count overflows.
TEST(texts, left_and_right_take_at_most_the_text) {
  struct item {
    textstring text;
    int32_t n;
    textstring left, right;
  };
  const item cases[] = {
      {"abc", 0, "", ""},
      {"abc", -1, "", ""},
      {"abc", intmin, "", ""},
      {"abc", 2, "ab", "bc"},
      {"abc", 3, "abc", "abc"},
      {"abc", 5, "abc", "abc"},
      {"abc", intmax, "abc", "abc"},
      {"", 3, "", ""},
  };
  for (const item& c : cases) {
    EXPECT_EQ(textleft(c.text, c.n), c.left) << c.text << " " << c.n;
    EXPECT_EQ(textright(c.text, c.n), c.right) << c.text << " " << c.n;
  }
}

// Positions start at 1. A start below 1 or beyond the length gives an empty text, a negative count
// takes the rest, and a count past the end is cut. On "abcdef", start 2 with count 3 gives "bcd",
// and start 6 with count 5 gives "f".
TEST(texts, mid_counts_from_a_start_inside_the_text) {
  struct item {
    int32_t start, count;
    textstring expected;
  };
  const item cases[] = {
      {2, 3, "bcd"}, {2, -1, "bcdef"},    {2, intmin, "bcdef"}, {1, 0, ""},
      {0, 2, ""},    {-3, 2, ""},         {7, 1, ""},           {intmax, 1, ""},
      {6, 5, "f"},   {3, intmax, "cdef"}, {1, -1, "abcdef"},
  };
  for (const item& c : cases) {
    EXPECT_EQ(textmid("abcdef", c.start, c.count), c.expected) << c.start << " " << c.count;
  }
  // Without a count the rest of the text is taken, so position 4 gives "def".
  EXPECT_EQ(textmid("abcdef", 4), "def");
  EXPECT_EQ(textmid("", 1, 1), "");
}

// The answer is a 1-based position, or 0 when nothing is found. A start below 1 searches from 1,
// while a start past the end and an empty pattern both give 0. In "abcabc" searching from 3, "bc"
// is found at 5.
TEST(texts, find_gives_the_first_position_at_or_after_start) {
  struct item {
    textstring text;
    int32_t start;
    textstring pattern;
    int32_t expected;
  };
  const item cases[] = {
      {"abcabc", 1, "bc", 2}, {"abcabc", 2, "bc", 2},  {"abcabc", 3, "bc", 5},
      {"abcabc", 6, "bc", 0}, {"abcabc", 1, "", 0},    {"", 1, "a", 0},
      {"", 1, "", 0},         {"abc", 0, "a", 1},      {"abc", -5, "a", 1},
      {"abc", 100, "a", 0},   {"abc", intmax, "c", 0}, {"a.b.c", 3, ".", 4},
      {"abc", 1, "abcd", 0},  {"abc", 1, "abc", 1},    {textstring("a\0b", 3), 1, "b", 3},
  };
  for (const item& c : cases) {
    EXPECT_EQ(textfind(c.text, c.start, c.pattern), c.expected)
        << c.text << " " << c.start << " " << c.pattern;
  }
}

// The start is the highest position a match may begin at. A negative start, or one past the end,
// searches the whole text, while 0 finds nothing. In "C:\a\b" the backslashes stand at 3 and 5, so
// start 4 gives 3, start 5 gives 5 and start 2 gives 0.
TEST(texts, findlast_gives_the_last_position_beginning_at_or_before_start) {
  struct item {
    textstring text, pattern;
    int32_t start, expected;
  };
  const item cases[] = {
      {"C:\\a\\b", "\\", -1, 5},   {"C:\\a\\b", "\\", 4, 3}, {"C:\\a\\b", "\\", 5, 5},
      {"C:\\a\\b", "\\", 2, 0},    {"C:\\a\\b", "x", -1, 0}, {"", "a", -1, 0},
      {"abc", "", -1, 0},          {"abc", "abc", -1, 1},    {"abcabc", "bc", 4, 2},
      {"abcabc", "bc", 5, 5},      {"abcabc", "bc", 100, 5}, {"abcabc", "bc", 0, 0},
      {"abcabc", "bc", intmin, 5}, {"ab", "abc", -1, 0},
  };
  for (const item& c : cases) {
    EXPECT_EQ(textfindlast(c.text, c.pattern, c.start), c.expected)
        << c.text << " " << c.pattern << " " << c.start;
  }
  // Without a start the whole text is searched, so the last backslash, at 4, is found.
  EXPECT_EQ(textfindlast("a\\b\\c", "\\"), 4);
}

// textbyte gives the unsigned byte at a 1-based position, so 0xFF reads as 255, and gives 0 for
// any position outside the text. textlength counts embedded NULs, and textspaces gives nothing for
// a count of zero or below.
TEST(texts, bytes_lengths_spaces) {
  EXPECT_EQ(textbyte("\xff", 1), 255);
  EXPECT_EQ(textbyte("abc", 2), 'b');
  EXPECT_EQ(textbyte("abc", 0), 0);
  EXPECT_EQ(textbyte("abc", 4), 0);
  EXPECT_EQ(textbyte("abc", -1), 0);
  EXPECT_EQ(textbyte("", 1), 0);
  EXPECT_EQ(textlength(textstring("a\0b", 3)), 3);
  EXPECT_EQ(textlength(""), 0);
  EXPECT_EQ(textspaces(3), "   ");
  EXPECT_EQ(textspaces(0), "");
  EXPECT_EQ(textspaces(-2), "");
}

// textfrombytes copies until the first NUL or the limit, whichever comes first: {'a','b',0,...}
// gives "ab" with limit 5 and "a" with limit 1.
TEST(texts, frombytes_stops_at_nul_or_limit) {
  const char bytes[] = {'a', 'b', 0, 'c', 'd'};
  EXPECT_EQ(textfrombytes(bytes, 5), "ab");
  EXPECT_EQ(textfrombytes(bytes, 1), "a");
  const char unterminated[4] = {'w', 'x', 'y', 'z'};
  // The array has no terminating NUL, so the copy must stop at the limit rather than search on for
  // one.
  EXPECT_EQ(textfrombytes(unterminated, 4), "wxyz");  // no byte beyond the limit is read
  // A null pointer, or a limit of zero or below, gives an empty text.
  EXPECT_EQ(textfrombytes(nullptr, 5), "");
  EXPECT_EQ(textfrombytes(bytes, 0), "");
  EXPECT_EQ(textfrombytes(bytes, -1), "");
}

// Unlike writenumberline, these put no blank before a non-negative number.
TEST(conversions, integers_to_text_without_blank) {
  EXPECT_EQ(inttotext(0), "0");
  EXPECT_EQ(inttotext(-5), "-5");
  EXPECT_EQ(inttotext(intmin), "-2147483648");
  EXPECT_EQ(inttotext(intmax), "2147483647");
  EXPECT_EQ(uinttotext(900), "900");
  EXPECT_EQ(uinttotext(4294967295u), "4294967295");
}

// At most seven significant digits are written, with trailing zeros dropped. The exponent form,
// with sign and three digits, is used when the rounded decimal exponent is below -4 or at least 7.
// 12345678 needs eight digits, so it rounds to 1.234568e+007. 9.9999997e-5 rounds to 1.000000e-4
// and so takes the plain form "0.0001".
TEST(conversions, singletotext_writes_seven_digits_and_three_digit_exponents) {
  struct item {
    float value;
    textstring expected;
  };
  // 10000005 is an exact float whose eighth digit is a bare 5, so 1.0000005e7 ties and keeps the
  // even seventh digit 0, giving "1e+007". 1.0000015e7 instead goes up to the even 2. The literal
  // 8388608.5f is already 8388608, because floats at 2^23 lie one apart and the tie goes to the
  // even neighbour.
  const item cases[] = {
      {0.0f, "0"},
      {2.5f, "2.5"},
      {-3.0f, "-3"},
      {-2.5f, "-2.5"},
      {100.0f, "100"},
      {0.1f, "0.1"},
      {1e-5f, "1e-005"},
      {1e7f, "1e+007"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568e+007"},
      {0.0001f, "0.0001"},
      {100000000.0f, "1e+008"},
      {-0.0f, "-0"},
      {3.4028235e38f, "3.402823e+038"},
      {1.4e-45f, "1.401298e-045"},
      {1.1754942e-38f, "1.175494e-038"},   // largest subnormal
      {1.17549435e-38f, "1.175494e-038"},  // smallest normal
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
      {-std::numeric_limits<float>::quiet_NaN(), "nan"},  // no sign on a NaN
      {floatofbits(0xFF800001u), "nan"},
      {10000005.0f, "1e+007"},  // an exact half goes to the even neighbour
      {10000015.0f, "1.000002e+007"},
      {16777215.0f, "1.677722e+007"},
      {9999999.0f, "9999999"},
      {9.9999997e-5f, "0.0001"},  // rounds up into the plain form
      {9.999994e-5f, "9.999994e-005"},
      {0.3f, "0.3"},
      {1.0f / 3.0f, "0.3333333"},
      {123456.7f, "123456.7"},
      {999999.94f, "999999.9"},
      {9999999.5e-11f, "0.0001"},
      {-6.5536e-5f, "-6.5536e-005"},
      {1e-4f, "0.0001"},
      {5e-5f, "5e-005"},
      {0.25f, "0.25"},
      {8388608.5f, "8388608"},
      {2.3e-12f, "2.3e-012"},
      {1e38f, "1e+038"},
  };
  for (const item& c : cases) {
    EXPECT_EQ(singletotext(c.value), c.expected) << c.expected;
  }
}

// The C library's "%.7g" of the value widened to double, with the exponent
// written in three digits: what singletotext must give for every float.
textstring clibraryform(float value) {
  char written[64];
  int length = std::snprintf(written, sizeof written, "%.7g", static_cast<double>(value));
  textstring text(written, static_cast<size_t>(length));
  size_t e = text.find('e');
  if (e != textstring::npos) {
    // digits is the index of the first exponent digit, two past the 'e' so as to skip its sign.
    size_t digits = e + 2;
    if (text.size() - digits < 3) text.insert(digits, 3 - (text.size() - digits), '0');
  }
  return text;
}

TEST(conversions, singletotext_agrees_with_the_c_library_for_every_exponent_and_every_half) {
  uint32_t state = 12345;
  auto next = [&state] {
    // A linear congruential generator with fixed constants and seed 12345, so every run checks the
    // same values.
    state = state * 1664525u + 1013904223u;
    return state;
  };
  std::vector<float> values;
  // Exponent fields 0 to 254 cover zero, the subnormals and every finite binade. Field 255, the
  // infinities and NaNs, is not generated here.
  for (uint32_t exponent = 0; exponent < 255; ++exponent) {
    // For each exponent: the smallest, the next, the middle and the largest mantissa.
    for (uint32_t mantissa : {0u, 1u, 0x400000u, 0x7FFFFFu}) {
      values.push_back(floatofbits(exponent << 23 | mantissa));
    }
    for (int k = 0; k < 1000; ++k) {
      // The mask keeps a random sign bit and random mantissa bits, and the exponent field is set
      // to the current one.
      values.push_back(floatofbits((next() & 0x807FFFFFu) | exponent << 23));
    }
  }
  // Exact halves at the eighth digit, and their neighbours.
  for (uint32_t n = 10000005; n <= 16777215; n += 10 * 7919) {
    values.push_back(static_cast<float>(n));
    values.push_back(static_cast<float>(n - 1));
    values.push_back(static_cast<float>(n + 1));
  }
  // 1024 steps of 1/1024 from 1 towards 2, scaled into 1e-5 to 2e-5, all of them in the exponent
  // form.
  for (float f = 1.0f; f < 2.0f; f += 1.0f / 1024) values.push_back(f * 1e-5f);
  int mismatches = 0;
  for (float value : values) {
    textstring expected = clibraryform(value);
    textstring got = singletotext(value);
    // Only the first ten mismatches are reported, but all of them are counted.
    if (got != expected && ++mismatches <= 10) {
      ADD_FAILURE() << static_cast<double>(value) << ": " << got << " instead of " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << values.size();
}

// Leading blanks are skipped, but tabs are not. &H, &O and &B, in either case, read hexadecimal,
// octal and binary digits, and D or E starts an exponent. Reading stops at the first character
// that cannot continue the number, and whatever was read counts: "&b1012" gives 5 and "1e" gives
// 1. Text with no number gives 0.
TEST(conversions, texttonumber_reads_as_far_as_a_number_goes) {
  struct item {
    textstring text;
    double expected;
  };
  const item cases[] = {
      {"", 0},
      {"   12", 12},
      {"\t12", 0},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFFFFFFFF", 4294967295.0},
      {"&O17", 15},
      {"&o17", 15},
      {"&B101", 5},
      {"&b1012", 5},
      {"&HG", 0},
      {"&", 0},
      {"&X1", 0},
      {"1D3", 1000},
      {"1d3", 1000},
      {"1e3", 1000},
      {"1E3", 1000},
      {"2.5E-1", 0.25},
      {"2.5D-1", 0.25},
      {"200abc", 200},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"-0.5", -0.5},
      {".5", 0.5},
      {"5.", 5},
      {"+7", 7},
      {" -12.5 ", -12.5},
      {"1e", 1},
      {"1e+", 1},
      {"1e3x", 1000},
      {"12 34", 12},
      {"0.1", 0.1},
      {"32000\r", 32000},
      {"-10", -10},
      {"1e-999", 0},
      {"000000000000000000000000000000000012", 12},
  };
  for (const item& c : cases) {
    EXPECT_EQ(texttonumber(c.text), c.expected) << "\"" << c.text << "\"";
  }
}

// A value too large becomes plus or minus infinity and one too small becomes 0, however many
// digits, zeros or blanks it has. An infinity passed to numbertoint gives intmin.
TEST(conversions, texttonumber_copes_with_huge_inputs) {
  EXPECT_EQ(texttonumber("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(texttonumber("-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(texttonumber("1e99999999999999999999999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(texttonumber("0.00000000001e-99999999999999999999"), 0.0);
  EXPECT_EQ(texttonumber(textstring(5000000, '9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(texttonumber("1" + textstring(1000000, '0')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(texttonumber("0." + textstring(1000000, '0') + "1"), 0.0);
  EXPECT_EQ(texttonumber("1." + textstring(1000000, '0') + "e2"), 100.0);
  EXPECT_EQ(texttonumber(textstring(1000000, ' ') + "7"), 7.0);
  EXPECT_EQ(texttonumber("&H" + textstring(1000000, 'F')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(numbertoint(texttonumber("1e999")), intmin);
}

// Halves go to the even integer: 12.5 gives 12 and 13.5 gives 14. Anything that rounds outside the
// int32 range, and NaN and the infinities, give intmin. 2147483647.5 ties to the even 2147483648,
// one past intmax, so it gives intmin, while -2147483648.4 rounds to intmin itself.
TEST(conversions, numbertoint_rounds_halves_to_even) {
  struct item {
    double value;
    int32_t expected;
  };
  const item cases[] = {
      {12.5, 12},
      {13.5, 14},
      {-0.5, 0},
      {0.5, 0},
      {1.5, 2},
      {-1.5, -2},
      {2.4999, 2},
      {2.5001, 3},
      {-7.0, -7},
      {2147483647.0, intmax},
      {2147483647.4, intmax},
      {2147483647.5, intmin},
      {-2147483648.0, intmin},
      {-2147483648.4, intmin},
      {-2147483649.0, intmin},
      {1e10, intmin},
      {-1e10, intmin},
      {std::numeric_limits<double>::quiet_NaN(), intmin},
      {std::numeric_limits<double>::infinity(), intmin},
      {-std::numeric_limits<double>::infinity(), intmin},
  };
  for (const item& c : cases) {
    EXPECT_EQ(numbertoint(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(numbertoint(-2147483647.0), -2147483647);
}

}  // namespace
