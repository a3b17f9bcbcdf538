#pragma once
// Where the default file password is kept between runs: the desktop's secret service, never the
// settings file. Without a secret service the password lives only in memory for the run.

#include <functional>
#include <string>

struct Secret_Store_Ops {
  std::function<bool()> available;                           // a secret service answers
  std::function<bool(const std::string& password)> store;   // "" removes the stored password
  std::function<bool(std::string& password)> load;          // false when none is stored
};
// The secret service through libsecret (tests replace it).
Secret_Store_Ops& Secret_Store_Hooks();
void Reset_Secret_Store();

bool Secret_Store_Available();
// Keeps the default password for later runs; false when no secret service took it.
bool Store_Default_Password(const std::string& password);
// The stored default password, "" when none or no secret service.
std::string Load_Default_Password();
