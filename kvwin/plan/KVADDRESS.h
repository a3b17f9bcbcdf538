#pragma once
// The rules of the client letter address dialog (Address_Frm): the client address and salutation
// name that client letters print through their letter fields.

#include <string>

struct Address_State {
  std::string address;     // Address_Txt, lines separated by CR LF
  std::string salutation;  // Salutation_Txt, at most 80 characters
  bool alt_e = false;      // Alt+E was pressed in the address box
  bool unloaded = false;
};

void Address_Load(Address_State& s);
// OK stores a changed address (an empty line becomes one blank) and salutation (trimmed), marks the
// plan changed, refreshes an open client letter and renames the assumptions dialog's Cancel button.
void Address_OK(Address_State& s, std::string& assumptions_cancel_caption);
// Cancel (also Esc and the close box) keeps the stored texts; message 666 when something was typed.
void Address_Cancel(Address_State& s);
// A key of the address box: Alt+E followed by C copies and by P pastes (the keys to send come
// back, the character is swallowed); any other character passes. Returns true when swallowed.
bool Address_Key(Address_State& s, char key, std::string& keys_to_send);
void Address_Alt_E(Address_State& s);
// The address as it is stored: no line is empty.
std::string Blank_Empty_Lines(std::string address);
