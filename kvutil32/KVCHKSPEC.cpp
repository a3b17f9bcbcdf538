// The check of a state specification's identifier against the releases this program ships with.
#include <cstring>
#include <string>

#include "kvutil32/KVU_INTERNAL.h"

namespace {

// The current identifiers, resident ones first, each followed by a bar.
constexpr const char* kCurrentSpecVersions =
    "|AL16.1|AK87.1|AZ17.4|AR15.2|CA17.3|CO08.3|CT15.2|DC17.3|DE16.1|FL87.1|GA16.1|HI17.3|ID16.2|"
    "IL17.3|IN17.3|IAO17.3|IAR17.4|KS-217.3|KS17.3|KY17.3|LA16.1|ME17.4|MA16.1|MD50-17.3|MD55-17.3|"
    "MD60-17.3|MDALLEG-17.3|MDCARRO-17.3|MDHOWAR-17.3|MDSTMAR-17.3|MDTALBO-17.3|MDWORCE-17.3|MI16.1|"
    "MN17.4|MS16.2|MO17.4|MT17.2|NC17.3|ND-117.2|ND-217.2|NE17.2|NV87.1|NH11.2|NJ16.1|NM16.1|"
    "NYCITY14.3|NYSTATE14.3|OH17.4|OK117.3|OK217.3|OR17.3|PA05.3|RI17.4|SC17.2|SD87.1|TN17.3|TX87.1|"
    "UT15.2|VT17.2|VA16.1|WA87.1|WV15.1|WI17.3|WY87.1|"
    "AL-NR15.1|AZ-NR17.4|AR-NR15.2|CA-NR17.3|CO-NR08.3|CT-NR15.2|DE-NR13.2|GA-NR12.3|HI-NR17.3|"
    "ID-NR16.2|IL-NR17.3|IN-NR17.3|IAONR17.1|IARNR17.4|KS-NR17.3|KY-NR17.2|LA-NR15.1|ME-NR17.4|"
    "MA-NR16.2|MD-NR16.1|MI-NR16.1|MN-NR17.4|MS-NR16.2|MO-NR17.4|MT-NR17.3|NC-NR17.3|ND-1-NR17.2|"
    "ND-2-NR17.2|NE-NR17.2|NJ-NR09.3|NM-NR13.1|NY-NR17.3|OH-NR17.4|OK1-NR17.3|OK2-NR17.3|OR-NR17.2|"
    "PA-NR05.3|RI-NR17.4|SC-NR17.2|UT-NR15.2|VT-NR17.2|VA-NR17.3|WV-NR15.1|WI-NR17.3|"
    // The specifications issued with this release (data/states).
    "AL18.3|AZ18.3|CA18.3|CT18.3|GA18.3|HI18.3|ID18.3|KS18.3|LA18.3|MD18.3|ME18.3|MS18.3|MT18.3|NDR18.3|"
    "NJ18.3|NM18.3|NY17.3|NYC17.3|OR18.3|RI18.3|SC18.3|UT18.3|VA18.3|VT18.3|WV18.3|"
    "CO-NR18.1|DE-NR18.1|IL-NR18.1|IN-NR18.1|KY-NR18.1|MI-NR18.1|NC-NR18.1|NY-NR18.1|OK-NR18.1|PA-NR18.1|"
    "AL18.4|AR18.1|AR18.2|CA18.4|DC18.1|IA18.1|MA18.1|ME18.5|MN18.1|MO18.1|NE18.2|OH18.2|WI18.1|"
    "AL-NR18.1|AR-NR18.1|AR-NR18.2|AZ-NR18.2|CA-NR18.2|CT-NR18.1|GA-NR18.1|HI-NR18.1|IA-NR18.1|ID-NR18.1|"
    "KS-NR18.1|LA-NR18.1|MA-NR18.1|MD-NR18.1|ME-NR18.2|MN-NR18.1|MO-NR18.1|MS-NR18.1|MT-NR18.1|"
    "ND-NR18.1|NE-NR18.2|NJ-NR18.1|NM-NR18.1|OH-NR18.1|OR-NR18.1|RI-NR18.1|SC-NR18.1|UT-NR18.1|"
    "VA-NR18.1|VT-NR18.1|WI-NR18.1|WV-NR18.1|"
    // Resident issues revised for the 2017 and 2018 rules of their states, worked against the
    // states' forms and instructions, and New Hampshire's and Tennessee's taxes on interest and
    // dividends.
    "AL18.5|AZ18.4|CA18.5|CO18.4|CT18.4|DC18.2|DE18.4|GA18.4|HI18.4|IA18.2|ID18.4|IL18.4|IN18.4|"
    "NC18.1|NDR18.4|NH18.1|NY18.1|NYC18.1|OH18.3|OK118.1|OR18.4|PA18.1|SC18.4|TN18.1|UT18.4|VA18.4|"
    "VT18.4|WI18.2|WV18.4|"
    // The 2016 year of the Minnesota to West Virginia issues (resident and nonresident).
    "MN18.2|MN-NR18.2|MO18.2|MO-NR18.2|MS18.4|MS-NR18.2|MT18.5|MT-NR18.3|NC18.2|NC-NR18.2|NDR18.5|"
    "ND-NR18.2|NE18.3|NE-NR18.3|NH18.2|NJ18.4|NJ-NR18.2|NM18.4|NM-NR18.2|NY18.2|NYC18.2|NY-NR18.2|"
    "OH18.4|OH-NR18.2|OK118.2|OK-NR18.2|OR18.5|OR-NR18.2|PA18.2|PA-NR18.2|RI18.5|RI-NR18.2|SC18.5|"
    "SC-NR18.3|TN18.2|UT18.5|UT-NR18.3|VA18.5|VA-NR18.2|VT18.6|VT-NR18.3|WI18.6|WI-NR18.4|WV18.5|"
    "WV-NR18.2|"
    // Wisconsin's itemized deduction credit by Schedule 1's categories; the nonresident Arizona
    // exemptions, South Carolina dependent exemption and Utah taxpayer credit.
    "WI18.3|AZ-NR18.3|SC-NR18.2|UT-NR18.2|"
    // Montana's federal income tax among the itemized deductions (resident and nonresident),
    // Wisconsin's medical expenses above 10 % of income and the nonresident itemized deduction
    // credit, and the Vermont capital gain exclusion for nonresidents.
    "MT18.4|MT-NR18.2|WI18.4|WI-NR18.2|VT-NR18.2|"
    // Wisconsin nonresidents: the subtractions and the exemption for age 65 of the resident, and the
    // capital gain exclusion on the Wisconsin income only.
    "WI-NR18.3|"
    // The credits that are a share of a federal credit, from the federal credit entered for the
    // credit schedule: the earned income credits of Delaware, Hawaii and Oklahoma and the child and
    // dependent care credits of the District, Georgia, Kansas, Kentucky, Rhode Island and Vermont.
    "DE18.5|HI18.5|OK118.3|DC18.3|GA18.5|KS18.4|KY18.1|RI18.6|VT18.7|"
    // Wisconsin's limit of 500 on a net capital loss against other income and its married couple
    // credit.
    "WI18.5|"
    // The subtraction of the taxed social security benefits below the income limits of Connecticut
    // (2017 and 2018) and Vermont (2018), and Rhode Island's additions and subtractions worksheet.
    "CT18.5|RI18.4|VT18.5|"
    // Michigan's 2018 special exemption of 2,700.
    "MI18.1|"
    // New York State and City residents' credit for the tax paid to another state (Form IT-112-R).
    "NY18.3|NYC18.3|";

// The longest identifier the check takes.
constexpr size_t kMaxSpecId = 17;

}  // namespace

// 1 when the identifier names a current specification, else 0. The comparison is exact (case and
// blanks count). An empty identifier, one holding a bar and one longer than any identifier the
// check takes are never current.
KVU_EXPORT std::int32_t CHKSPEC(const char* specId) {
  if (!specId) return 0;
  size_t n = strnlen(specId, kMaxSpecId + 1);
  if (n == 0 || n > kMaxSpecId || std::memchr(specId, '|', n)) return 0;
  std::string framed = "|" + std::string(specId, n) + "|";
  return std::strstr(kCurrentSpecVersions, framed.c_str()) ? 1 : 0;
}
