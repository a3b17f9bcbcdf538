#pragma once
// The client file's line scrambler and header-number codec, in one place for every side that
// writes or reads them: the program's client-file writer and reader, and the utility library's
// client-file preview. Header-only; no state.
//
// Header numbers (the "CY", "DY", "SV", "NC" and "YR" fields of a file with an "EK" record) are
// six-character codes: N = (value + offset) x key, written as six base-31 digits, least significant
// first, each chained to the previous character's place in the alphabet. A code decodes only with
// the key it was written with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace header_code {

// The code alphabet: digits and upper-case letters, 31 of them, in the program's own order.
inline constexpr std::string_view kAlphabet = "Q7XK2MRZ4TBW9HE3NPCGJ5VDY6LUFSA";
inline constexpr int kBase = 31;
inline constexpr int kValueOffset = 1;  // so that the value 0 also gives a non-zero product
inline constexpr int kStep = 11;
inline constexpr int kStart = 17;
inline constexpr int kCodeLength = 6;
// Range of the key number the writer draws (never a multiple of kBase): (value + offset) x key stays
// below 31^6 for every value up to kMaxValue. The largest value is a first year of 2200 less 1900,
// the last first year a plan file may name; files written with a larger key (up to 6,000,000, with
// first years up to 2040) still decode, as decoding takes any key.
inline constexpr std::int32_t kKeyMin = 1000;
inline constexpr std::int32_t kKeyMax = 2900000;
inline constexpr int kMaxValue = 300;

static_assert(kAlphabet.size() == kBase);
static_assert((kMaxValue + kValueOffset) * static_cast<long long>(kKeyMax) < 887503681LL);  // 31^6

constexpr int Alphabet_Position(char c) {
  for (int i = 0; i < kBase; ++i)
    if (kAlphabet[static_cast<size_t>(i)] == c) return i;
  return -1;
}

constexpr bool Alphabet_Is_Distinct() {
  for (int i = 0; i < kBase; ++i)
    if (Alphabet_Position(kAlphabet[static_cast<size_t>(i)]) != i) return false;
  return true;
}
static_assert(Alphabet_Is_Distinct());

// A key number the writer may use.
constexpr bool Is_Valid_Key(std::int64_t key) { return key >= kKeyMin && key <= kKeyMax && key % kBase != 0; }

// The code of a value (0 .. kMaxValue) with a valid key; "" when the pair is outside the codec's range.
inline std::string Encode_Header_Number(int value, std::int32_t key) {
  if (value < 0 || value > kMaxValue || !Is_Valid_Key(key)) return "";
  std::int64_t n = static_cast<std::int64_t>(value + kValueOffset) * key;
  std::string code;
  int e = kStart;
  for (int i = 0; i < kCodeLength; ++i) {
    int d = static_cast<int>(n % kBase);
    n /= kBase;
    e = (e + d + kStep) % kBase;
    code += kAlphabet[static_cast<size_t>(e)];
  }
  return code;
}

// The value of a code (letter case does not count), or nothing when the code is not valid: not six
// characters, a character outside the alphabet, or a number that the key does not divide.
inline std::optional<int> Decode_Header_Code(std::string_view code, std::int32_t key) {
  if (code.size() != static_cast<size_t>(kCodeLength) || key <= 0) return std::nullopt;
  std::int64_t n = 0, scale = 1;
  int prev = kStart;
  for (char ch : code) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    int e = Alphabet_Position(ch);
    if (e < 0) return std::nullopt;
    int d = ((e - prev - kStep) % kBase + 2 * kBase) % kBase;
    n += d * scale;
    scale *= kBase;
    prev = e;
  }
  if (n % key != 0) return std::nullopt;
  std::int64_t v = n / key - kValueOffset;
  if (v < -32768 || v > 32767) return std::nullopt;
  return static_cast<int>(v);
}

// The system's form of the decoder: the value, or 1 for a code that is not valid.
inline int Decode_Header_Number(std::string_view code, std::int32_t key) {
  return Decode_Header_Code(code, key).value_or(1);
}

// Scrambles and unscrambles a line with a key: character i combined by exclusive or with key
// character ((i - 1) mod key length) + 1, where both the character and the result are 32 or above
// (control characters are never changed nor produced). An empty key leaves the text as it is.
inline std::string Scramble_Line(std::string_view text, std::string_view key) {
  std::string out(text);
  if (key.empty()) return out;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    unsigned char k = static_cast<unsigned char>(key[i % key.size()]);
    unsigned char x = static_cast<unsigned char>(c ^ k);
    if (c >= 32 && x >= 32) out[i] = static_cast<char>(x);
  }
  return out;
}

}  // namespace header_code
