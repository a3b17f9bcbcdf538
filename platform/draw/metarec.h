// Metafile record encoding, shared by the recording context and the player.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/draw/draw.h"

namespace draw::rec {

constexpr std::size_t kHeaderBytes = 18;  // the standard metafile header, 9 words

// Appends one record; each parameter is stored as a 16-bit word (values outside the signed
// 16-bit range are clamped).
void Emit(DC* dc, std::uint16_t function, std::initializer_list<int> params);
void Emit(DC* dc, std::uint16_t function, const std::vector<int>& params);
void Emit_Create(DC* dc, const GdiObject* obj);
void Emit_TextOut(DC* dc, int x, int y, std::string_view text);
void Emit_Text(DC* dc, int x, int y, unsigned options, const RECT* rect, std::string_view text,
               const int* dx);

// Little-endian access to the bits.
inline std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

// A record's parameters read safely: a word past the record's end reads as 0.
class Params {
 public:
  explicit Params(const METARECORD* r);
  std::size_t count() const { return n_; }
  int S(std::size_t i) const { return i < n_ ? int(std::int16_t(U16(p_ + 2 * i))) : 0; }
  unsigned U(std::size_t i) const { return i < n_ ? U16(p_ + 2 * i) : 0u; }
  COLORREF Color(std::size_t i) const { return COLORREF(U(i)) | (COLORREF(U(i + 1)) << 16); }
  const std::uint8_t* Bytes(std::size_t i) const { return p_ + 2 * i; }
  std::size_t ByteCount(std::size_t i) const { return i < n_ ? 2 * (n_ - i) : 0; }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
};

// Decoders for the object-creating records.
LOGPEN Decode_Pen(const Params& p);
LOGBRUSH Decode_Brush(const Params& p);
LOGFONT Decode_Font(const Params& p);

}  // namespace draw::rec
