#pragma once
// A frame of the link transport as another program writes it on the socket: a 32-bit length of
// what follows, the kind (one byte), a sequence number and a code (32 bits each), the count of the
// texts (one byte) and each text as a 32-bit length and its bytes; numbers little-endian.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace kvtest {

inline std::string Link_Frame(std::uint8_t kind, std::uint32_t seq, std::uint32_t code,
                              std::initializer_list<std::string> texts) {
  auto put32 = [](std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::string body(1, static_cast<char>(kind));
  put32(body, seq);
  put32(body, code);
  body.push_back(static_cast<char>(texts.size()));
  for (const auto& t : texts) {
    put32(body, static_cast<std::uint32_t>(t.size()));
    body += t;
  }
  std::string out;
  put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

}  // namespace kvtest
