// Password protection of plan files with libsodium: Argon2id key derivation and the
// XChaCha20-Poly1305 secret stream.
#include "kvwin/files/KVCRYPT.h"

#include <sodium.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::string_view kFormMark = "KE$1$";
constexpr size_t kChunkSize = 3072;
// A file may ask for no more than this to derive its key; more is refused as a bad file.
constexpr unsigned long long kMaxOperations = 16;
constexpr size_t kMaxMemoryBytes = size_t{1} << 30;

bool sodium_ready() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

std::string to_hex(const unsigned char* data, size_t size) {
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, size);
  out.pop_back();
  return out;
}

bool from_hex(std::string_view hex, unsigned char* out, size_t size) {
  size_t got = 0;
  if (hex.size() != size * 2) return false;
  return sodium_hex2bin(out, size, hex.data(), hex.size(), nullptr, &got, nullptr) == 0 && got == size;
}

bool parse_number(std::string_view text, unsigned long long& value) {
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

struct Key_Record {
  unsigned long long operations = 0;
  unsigned long long memory = 0;
  unsigned char salt[crypto_pwhash_SALTBYTES];
  unsigned char header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
};

bool parse_key_line(std::string_view line, Key_Record& k) {
  if (line.substr(0, kFormMark.size()) != kFormMark) return false;
  std::string_view rest = line.substr(kFormMark.size());
  std::string_view parts[4];
  for (int i = 0; i < 4; ++i) {
    size_t p = rest.find('$');
    if ((p == std::string_view::npos) != (i == 3)) return false;
    parts[i] = rest.substr(0, p);
    rest = p == std::string_view::npos ? std::string_view{} : rest.substr(p + 1);
  }
  return parse_number(parts[0], k.operations) && parse_number(parts[1], k.memory) &&
         from_hex(parts[2], k.salt, sizeof k.salt) && from_hex(parts[3], k.header, sizeof k.header);
}

bool limits_in_range(unsigned long long operations, unsigned long long memory) {
  return operations >= crypto_pwhash_OPSLIMIT_MIN && operations <= kMaxOperations &&
         memory >= crypto_pwhash_MEMLIMIT_MIN && memory <= kMaxMemoryBytes;
}

bool derive_key(const std::string& password, const Key_Record& k, unsigned char* key) {
  return crypto_pwhash(key, crypto_secretstream_xchacha20poly1305_KEYBYTES, password.data(), password.size(), k.salt,
                       k.operations, static_cast<size_t>(k.memory), crypto_pwhash_ALG_ARGON2ID13) == 0;
}

std::string associated_text(const std::string& first_line, std::string_view key_line) {
  std::string ad = first_line;
  ad += "\r\n";
  ad += key_line;
  return ad;
}

struct Key_Wipe {
  unsigned char* key;
  ~Key_Wipe() { sodium_memzero(key, crypto_secretstream_xchacha20poly1305_KEYBYTES); }
};

}  // namespace

Plan_Key_Limits& Plan_Key_Limits_In_Use() {
  static Plan_Key_Limits limits{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
  return limits;
}

void Reset_Plan_Key_Limits() {
  Plan_Key_Limits_In_Use() = {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

bool Is_Protected_Key_Line(std::string_view line) {
  Key_Record k;
  return parse_key_line(line, k);
}

bool Protect_Plan_Lines(const std::string& first_line, const std::string& password, std::string_view body,
                        std::vector<std::string>& out) {
  out.clear();
  if (!sodium_ready()) return false;
  Key_Record k;
  const Plan_Key_Limits& limits = Plan_Key_Limits_In_Use();
  k.operations = limits.operations;
  k.memory = limits.memory_bytes;
  randombytes_buf(k.salt, sizeof k.salt);
  unsigned char key[crypto_secretstream_xchacha20poly1305_KEYBYTES];
  Key_Wipe wipe{key};
  if (!derive_key(password, k, key)) return false;
  crypto_secretstream_xchacha20poly1305_state state;
  crypto_secretstream_xchacha20poly1305_init_push(&state, k.header, key);

  std::string key_line = std::string(kFormMark) + std::to_string(k.operations) + "$" + std::to_string(k.memory) +
                         "$" + to_hex(k.salt, sizeof k.salt) + "$" + to_hex(k.header, sizeof k.header);
  std::string ad = associated_text(first_line, key_line);
  out.push_back(key_line);

  std::vector<unsigned char> cipher(kChunkSize + crypto_secretstream_xchacha20poly1305_ABYTES);
  size_t pos = 0;
  do {
    size_t n = std::min(kChunkSize, body.size() - pos);
    bool last = pos + n == body.size();
    unsigned long long clen = 0;
    crypto_secretstream_xchacha20poly1305_push(
        &state, cipher.data(), &clen, reinterpret_cast<const unsigned char*>(body.data() + pos), n,
        reinterpret_cast<const unsigned char*>(ad.data()), ad.size(),
        last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    std::string line(sodium_base64_encoded_len(clen, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(line.data(), line.size(), cipher.data(), clen, sodium_base64_VARIANT_ORIGINAL);
    line.resize(std::strlen(line.c_str()));
    out.push_back(std::move(line));
    pos += n;
  } while (pos < body.size());
  sodium_memzero(&state, sizeof state);
  return true;
}

Unprotect_Result Unprotect_Plan_Lines(const std::string& first_line, const std::string& key_line,
                                      const std::vector<std::string>& chunk_lines, const std::string& password,
                                      std::string& body) {
  body.clear();
  Key_Record k;
  if (!sodium_ready() || !parse_key_line(key_line, k) || !limits_in_range(k.operations, k.memory))
    return Unprotect_Result::Bad_Form;
  unsigned char key[crypto_secretstream_xchacha20poly1305_KEYBYTES];
  Key_Wipe wipe{key};
  if (!derive_key(password, k, key)) return Unprotect_Result::Bad_Form;
  crypto_secretstream_xchacha20poly1305_state state;
  if (crypto_secretstream_xchacha20poly1305_init_pull(&state, k.header, key) != 0) return Unprotect_Result::Refused;
  std::string ad = associated_text(first_line, key_line);

  std::string text;
  bool ended = false;
  std::vector<unsigned char> cipher;
  std::vector<unsigned char> plain;
  for (const std::string& line : chunk_lines) {
    if (ended) return Unprotect_Result::Refused;  // lines after the end mark
    if (line.empty()) return Unprotect_Result::Refused;
    cipher.resize(line.size());
    size_t clen = 0;
    if (sodium_base642bin(cipher.data(), cipher.size(), line.data(), line.size(), nullptr, &clen, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        clen < crypto_secretstream_xchacha20poly1305_ABYTES)
      return Unprotect_Result::Refused;
    plain.resize(clen - crypto_secretstream_xchacha20poly1305_ABYTES + 1);  // never empty: the library takes no null
    unsigned long long plen = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(&state, plain.data(), &plen, &tag, cipher.data(), clen,
                                                   reinterpret_cast<const unsigned char*>(ad.data()), ad.size()) != 0)
      return Unprotect_Result::Refused;
    text.append(reinterpret_cast<const char*>(plain.data()), plen);
    ended = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
  }
  sodium_memzero(&state, sizeof state);
  if (!ended) return Unprotect_Result::Refused;
  body = std::move(text);
  return Unprotect_Result::Opened;
}
