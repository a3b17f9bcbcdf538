#pragma once
// Password protection of plan files.
//
// A protected plan keeps its first line (the version line) in the clear. Its second line is the
// key record: "KE", the form mark "$1$", the key-derivation limits (operations and memory in
// bytes), a random salt and the stream header, "$"-separated, salt and header in hex. No password
// and no key is stored. Every later line is one chunk of the rest of the file (the records after
// line 1, with their CR LF line ends), encrypted and authenticated with the key that Argon2id
// derives from the password (XChaCha20-Poly1305 secret stream), in base64. The version line and
// the key record are authenticated with every chunk; the last chunk carries the end mark, so a
// cut file is refused like a changed one.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The key-derivation limits the writer uses (Argon2id). The program's are the library's
// interactive limits; tests lower them.
struct Plan_Key_Limits {
  unsigned long long operations;
  size_t memory_bytes;
};
Plan_Key_Limits& Plan_Key_Limits_In_Use();
void Reset_Plan_Key_Limits();

// True for a key record of the protected form (not the old scrambled password).
bool Is_Protected_Key_Line(std::string_view line);

// Encrypts body (the file's text after line 1) with password into the key record and the chunk
// lines (without line ends). False when the library fails (out of memory); out is then empty.
bool Protect_Plan_Lines(const std::string& first_line, const std::string& password, std::string_view body,
                        std::vector<std::string>& out);

enum class Unprotect_Result {
  Opened,    // body holds the text after line 1
  Refused,   // wrong password, a changed, added or missing byte, or a cut file
  Bad_Form,  // the key record is not of the protected form or asks for limits out of range
};
// Decrypts the chunk lines (the file's lines after the key record) with password. body is empty
// unless the result is Opened.
Unprotect_Result Unprotect_Plan_Lines(const std::string& first_line, const std::string& key_line,
                                      const std::vector<std::string>& chunk_lines, const std::string& password,
                                      std::string& body);
