// Completing the names of the tax form windows after a load.
#include "kvwin/files/KVFILFRM.h"

#include <string>

#include "kvwin/forms/KVFORMDAT.h"

namespace {

// Sets an empty field to the first source that has text, without its leading blanks: a client
// file carries each field after its tag and its reader drops the blanks there, so a field that
// began with one would open as another text than the one saved.
void Fill(std::string& field, std::initializer_list<std::string> sources) {
  if (!field.empty()) return;
  for (const auto& s : sources) {
    const std::string text = basic::LTrim(s);
    if (!text.empty()) {
      field = text;
      return;
    }
  }
}

std::string Joined(const std::string& a, const std::string& b) {
  if (a.empty() && b.empty()) return "";
  return basic::Trim(a + " " + b);
}

// The city of a "City, ST 12345" line: up to and including its first blank.
std::string City_Of(const std::string& line) {
  const size_t blank = line.find(' ');
  return blank == std::string::npos ? line : line.substr(0, blank + 1);
}
// The two characters after the first blank that follows the first comma (the first blank of a line
// without a comma); further blanks there are passed over, so that "Springfield,  IL 62701" gives
// the state IL.
std::string State_Of(const std::string& line) {
  const size_t comma = line.find(',');
  const size_t blank = line.find(' ', comma == std::string::npos ? 0 : comma);
  if (line.empty() || blank == std::string::npos) return "";
  const size_t state = line.find_first_not_of(' ', blank);
  return state == std::string::npos ? "" : line.substr(state, 2);
}
// The text after the last blank of a line that has at least two.
std::string Zip_Of(const std::string& line) {
  const size_t first = line.find(' '), last = line.rfind(' ');
  if (first == std::string::npos || first == last) return "";
  return line.substr(last + 1);
}

std::string Address_Of_4868() { return Joined(gX4868Address, gX4868Address2); }
std::string City_Line_Of_4868() {
  if (gX4868City.empty() && gX4868State.empty() && gX4868Zip.empty()) return "";
  const bool comma = !gX4868City.empty() && !gX4868State.empty();
  return basic::Trim(basic::Trim(gX4868City) + (comma ? "," : "") + " " + gX4868State + " " + gX4868Zip);
}

}  // namespace

void Complete_Form_Names(basic::Int16 form_4868, basic::Int16 form_1040es, basic::Int16 form_w4) {
  // W-4 entries 1 and 2: the taxpayer and the spouse of the current year.
  if (form_4868) {
    Fill(gX4868Name, {Joined(gEsFirstName, gEsLastName), Joined(gW4FirstNames(1), gW4LastNames(1))});
    Fill(gX4868Address, {gEsAddress, gW4Address(1)});
    if (gX4868Address2.empty() && gX4868Address.size() >= 48) {
      const size_t blank = gX4868Address.find(' ');
      if (blank != std::string::npos) {
        gX4868Address2 = basic::LTrim(gX4868Address.substr(blank + 1));
        gX4868Address.resize(blank);
      }
    }
    Fill(gX4868City, {gEsCity.empty() ? "" : City_Of(gEsCity), City_Of(gW4CityStateZip(1))});
    Fill(gX4868State, {State_Of(gEsCity), State_Of(gW4CityStateZip(1))});
    Fill(gX4868Zip, {Zip_Of(gEsCity), Zip_Of(gW4CityStateZip(1))});
    Fill(gX4868Ssn, {gEsSsn, gW4Ssns(1)});
    Fill(gX4868SpouseSsn, {gEsSpouseSsn, gW4Ssns(2)});
  }
  const size_t blank = gX4868Name.find(' ');
  const std::string first_word = blank == std::string::npos ? gX4868Name : gX4868Name.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : gX4868Name.substr(blank + 1);
  if (form_1040es) {
    Fill(gEsFirstName, {gW4FirstNames(1), first_word});
    Fill(gEsLastName, {gW4LastNames(1), rest});
    Fill(gEsSsn, {gW4Ssns(1), gX4868Ssn});
    Fill(gEsSpouseFirstName, {gW4FirstNames(2)});
    Fill(gEsSpouseLastName, {gW4LastNames(2)});
    Fill(gEsSpouseSsn, {gW4Ssns(2), gX4868SpouseSsn});
    Fill(gEsAddress, {gW4Address(1), Address_Of_4868()});
    Fill(gEsCity, {gW4CityStateZip(1), City_Line_Of_4868()});
  }
  if (form_w4) {
    Fill(gW4FirstNames(1), {gEsFirstName, first_word});
    Fill(gW4LastNames(1), {gEsLastName, rest});
    Fill(gW4Ssns(1), {gEsSsn, gX4868Ssn});
    Fill(gW4FirstNames(2), {gEsSpouseFirstName});
    Fill(gW4LastNames(2), {gEsSpouseLastName});
    Fill(gW4Ssns(2), {gEsSpouseSsn, gX4868SpouseSsn});
    Fill(gW4Address(1), {gEsAddress, Address_Of_4868()});
    Fill(gW4Address(2), {gEsAddress});
    Fill(gW4CityStateZip(1), {gEsCity, City_Line_Of_4868()});
    Fill(gW4CityStateZip(2), {gEsCity});
  }
}
