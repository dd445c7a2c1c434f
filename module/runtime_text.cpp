// Runtime texts: byte-string operations with 1-based positions, and the
// conversions between numbers and texts. Every operation takes any input
// length and any byte, NUL included, and never reads or writes past a buffer.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "runtime.h"

namespace {

// Clamps a byte count or position of the std::string world into int32_t.
int32_t textsize(const textstring& text) {
  constexpr size_t most = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(text.size() < most ? text.size() : most);
}

// An unsigned integer wide enough for a float's exact value times a power of
// five or two: at most 24 + 346 bits. Least significant word first.
struct wideinteger {
  uint32_t words[12] = {};
  int count = 0;  // words in use; the highest one is never 0

  void multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < count; ++i) {
      uint64_t product = static_cast<uint64_t>(words[i]) * factor + carry;
      words[i] = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words[count++] = static_cast<uint32_t>(carry);
  }

  uint32_t divide(uint32_t divisor) {  // gives the remainder
    uint64_t rest = 0;
    for (int i = count - 1; i >= 0; --i) {
      uint64_t part = rest << 32 | words[i];
      words[i] = static_cast<uint32_t>(part / divisor);
      rest = part % divisor;
    }
    while (count > 0 && words[count - 1] == 0) --count;
    return static_cast<uint32_t>(rest);
  }
};

// Every decimal digit of a finite float above 0 (the exact value of its bits,
// which needs at most 112 digits), and the power of ten of the first digit.
textstring exactdigits(uint32_t mantissa, int32_t twos, int32_t& firstpower) {
  wideinteger number;
  number.words[0] = mantissa;
  number.count = 1;
  // Below e = 0, m * 2^e is m * 5^-e units of 10^e: the digits are those of m * 5^-e.
  for (int32_t left = twos; left > 0; left -= 16) number.multiply(1u << (left < 16 ? left : 16));
  for (int32_t left = -twos; left > 0; left -= 13) {
    uint32_t five = 1;
    for (int32_t k = 0; k < (left < 13 ? left : 13); ++k) five *= 5;
    number.multiply(five);
  }
  textstring digits;
  while (number.count > 0) {
    uint32_t chunk = number.divide(1000000000u);
    for (int k = 0; k < 9; ++k, chunk /= 10) digits += static_cast<char>('0' + chunk % 10);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();  // leading zeros
  std::reverse(digits.begin(), digits.end());
  int32_t count = static_cast<int32_t>(digits.size());
  firstpower = twos >= 0 ? count - 1 : count - 1 + twos;
  return digits;
}

// "%.7g" of the value widened to double as the Windows C library writes it:
// seven significant digits of the exact value, an exact half going to the
// even digit; the plain form for powers of ten from -4 to 6, else the
// exponent form with at least three exponent digits (1e-005, 1e+007); no
// trailing zeros and no trailing point. Infinities are "inf" and "-inf", and
// every NaN is "nan". Built from the bits with integers alone, so neither the
// thread's rounding mode nor its x87 precision can change a digit.
textstring formatsingle(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  bool negative = (bits >> 31) != 0;
  uint32_t biased = bits >> 23 & 0xFF;
  uint32_t fraction = bits & 0x7FFFFF;
  if (biased == 0xFF) {
    if (fraction != 0) return "nan";
    return negative ? "-inf" : "inf";
  }
  textstring text = negative ? "-" : "";
  if (biased == 0 && fraction == 0) return text + "0";

  uint32_t mantissa = biased == 0 ? fraction : fraction | 0x800000;
  int32_t twos = (biased == 0 ? 1 : static_cast<int32_t>(biased)) - 127 - 23;
  int32_t power = 0;
  textstring digits = exactdigits(mantissa, twos, power);

  constexpr size_t precision = 7;
  if (digits.size() > precision) {
    char next = digits[precision];
    bool beyondhalf = digits.find_first_not_of('0', precision + 1) != textstring::npos;
    bool oddlast = ((digits[precision - 1] - '0') & 1) != 0;
    bool up = next > '5' || (next == '5' && (beyondhalf || oddlast));
    digits.resize(precision);
    if (up) {
      size_t at = precision;
      while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
      if (at == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++power;
      } else {
        ++digits[at - 1];
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (power < -4 || power >= static_cast<int32_t>(precision)) {
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += power < 0 ? "e-" : "e+";
    textstring exponent = std::to_string(power < 0 ? -power : power);
    if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
    return text + exponent;
  }
  if (power < 0) return text + "0." + textstring(static_cast<size_t>(-power - 1), '0') + digits;
  size_t whole = static_cast<size_t>(power) + 1;
  if (digits.size() <= whole) return text + digits + textstring(whole - digits.size(), '0');
  return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

bool isdigitbyte(char c) { return c >= '0' && c <= '9'; }

// Value of one digit in base 16, 8 or 2; -1 when the byte is no digit there.
int digitvalue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9')
    v = c - '0';
  else if (c >= 'a' && c <= 'f')
    v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  return v < base ? v : -1;
}

double readbased(const textstring& text, size_t at, int base) {
  double value = 0.0;
  for (; at < text.size(); ++at) {
    int d = digitvalue(text[at], base);
    if (d < 0) break;
    value = value * base + d;
  }
  return value;
}

// A decimal number as far as it goes: sign, digits, point, digits, and an
// exponent introduced by E or D in either case. The exponent is read with
// saturation and the number rebuilt in a plain form, so megabytes of digits
// or an exponent of any size give a finite answer, inf or 0, never a fault.
double readdecimal(const textstring& text, size_t at) {
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  size_t mantissastart = at;
  size_t intdigits = 0, fracdigits = 0;
  while (at < text.size() && isdigitbyte(text[at])) ++at, ++intdigits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isdigitbyte(text[at])) ++at, ++fracdigits;
  }
  if (intdigits + fracdigits == 0) return 0.0;
  size_t mantissaend = at;

  long exponent = 0;
  if (at < text.size() &&
      (text[at] == 'e' || text[at] == 'E' || text[at] == 'd' || text[at] == 'D')) {
    size_t p = at + 1;
    bool expnegative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
      expnegative = text[p] == '-';
      ++p;
    }
    if (p < text.size() && isdigitbyte(text[p])) {
      for (; p < text.size() && isdigitbyte(text[p]); ++p) {
        if (exponent < 100000000) exponent = exponent * 10 + (text[p] - '0');
      }
      if (expnegative) exponent = -exponent;
    }
  }

  textstring plain;
  plain.reserve(mantissaend - mantissastart + 16);
  plain.append(text, mantissastart, mantissaend - mantissastart);
  if (plain.front() == '.') plain.insert(plain.begin(), '0');
  plain += 'e';
  plain += std::to_string(exponent);

  double value = 0.0;
  auto result =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone when out of range: decide by the
    // number's decimal magnitude whether it overflowed or underflowed.
    size_t first = plain.find_first_not_of("0.");
    long magnitude = exponent;
    size_t point = plain.find('.');
    size_t intend = point == textstring::npos ? plain.find('e') : point;
    if (first < intend)
      magnitude += static_cast<long>(intend - first);
    else if (first != textstring::npos)
      magnitude -= static_cast<long>(first - intend - 1);
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

}  // namespace

// ---- Texts ------------------------------------------------------------------------

int textcompare(const textstring& a, const textstring& b) {
  // std::string compares through memcmp: unsigned bytes first, then length.
  int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

textstring textleft(const textstring& text, int32_t n) {
  if (n <= 0) return textstring();
  return text.substr(0, static_cast<size_t>(n));
}

textstring textright(const textstring& text, int32_t n) {
  if (n <= 0) return textstring();
  size_t count = static_cast<size_t>(n);
  if (count >= text.size()) return text;
  return text.substr(text.size() - count);
}

textstring textmid(const textstring& text, int32_t start, int32_t count) {
  if (start < 1 || static_cast<size_t>(start) > text.size() || count == 0) return textstring();
  size_t from = static_cast<size_t>(start) - 1;
  return count < 0 ? text.substr(from) : text.substr(from, static_cast<size_t>(count));
}

int32_t textfind(const textstring& text, int32_t start, const textstring& pattern) {
  if (text.empty() || pattern.empty()) return 0;
  if (start < 1) start = 1;
  if (static_cast<size_t>(start) > text.size()) return 0;
  size_t at = text.find(pattern, static_cast<size_t>(start) - 1);
  if (at == textstring::npos || at >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    return 0;
  return static_cast<int32_t>(at) + 1;
}

// The last occurrence that begins at or before start; a start below 0, or
// past the text, searches the whole text; start 0 finds nothing.
int32_t textfindlast(const textstring& text, const textstring& pattern, int32_t start) {
  if (text.empty() || pattern.empty() || start == 0) return 0;
  size_t from = textstring::npos;
  if (start > 0 && static_cast<size_t>(start) <= text.size()) from = static_cast<size_t>(start) - 1;
  size_t at = text.rfind(pattern, from);
  if (at == textstring::npos || at >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    return 0;
  return static_cast<int32_t>(at) + 1;
}

int32_t textlength(const textstring& text) { return textsize(text); }

int32_t textbyte(const textstring& text, int32_t position) {
  if (position < 1 || static_cast<size_t>(position) > text.size()) return 0;
  return static_cast<unsigned char>(text[static_cast<size_t>(position) - 1]);
}

textstring textspaces(int32_t n) {
  if (n <= 0) return textstring();
  return textstring(static_cast<size_t>(n), ' ');
}

textstring textfrombytes(const char* bytes, int32_t limit) {
  if (bytes == nullptr || limit <= 0) return textstring();
  const void* nul = std::memchr(bytes, 0, static_cast<size_t>(limit));
  size_t count =
      nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : static_cast<size_t>(limit);
  return textstring(bytes, count);
}

// ---- Conversions --------------------------------------------------------------------

textstring inttotext(int32_t value) { return std::to_string(value); }

textstring uinttotext(uint32_t value) { return std::to_string(value); }

textstring singletotext(float value) { return formatsingle(value); }

double texttonumber(const textstring& text) {
  size_t at = text.find_first_not_of(' ');
  if (at == textstring::npos) return 0.0;
  if (text[at] == '&' && at + 1 < text.size()) {
    switch (text[at + 1]) {
      case 'H':
      case 'h':
        return readbased(text, at + 2, 16);
      case 'O':
      case 'o':
        return readbased(text, at + 2, 8);
      case 'B':
      case 'b':
        return readbased(text, at + 2, 2);
      default:
        return 0.0;
    }
  }
  return readdecimal(text, at);
}

int32_t numbertoint(double value) {
  constexpr int32_t outside = std::numeric_limits<int32_t>::min();
  if (!(value >= -2147483649.0 && value <= 2147483648.0)) return outside;  // NaN as well
  // Rounding by hand: the thread's rounding mode belongs to the host.
  double whole = std::floor(value);
  double rest = value - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole < -2147483648.0 || whole > 2147483647.0) return outside;
  return static_cast<int32_t>(whole);
}
