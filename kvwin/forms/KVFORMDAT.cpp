#include "kvwin/forms/KVFORMDAT.h"

std::string gEsFirstName, gEsLastName, gEsSsn, gEsSpouseFirstName, gEsSpouseLastName, gEsSpouseSsn;
std::string gEsAddress, gEsCity, gEsForeignCountry, gEsForeignProvince, gEsForeignPostalCode;
basic::Int16 gEsPaymentOption = 0, gEsApplyPrevious = 0, gEsCase = 0;

basic::Array1<std::string> gW4FirstNames{{1, 4}}, gW4LastNames{{1, 4}}, gW4Ssns{{1, 4}}, gW4Address{{1, 4}},
    gW4CityLines{{1, 4}};
basic::Int16 gW4Case = 0;
basic::Array1<basic::Int16> gW4NameDiffers{{1, 4}}, gW4Exempt{{1, 4}};
basic::Array1<std::string> gW4Employer{{1, 4}}, gW4OfficeCode{{1, 4}}, gW4Ein{{1, 4}};

std::string gX4868Name, gX4868Address, gX4868Address2, gX4868City, gX4868State, gX4868Zip;
std::string gX4868Ssn, gX4868SpouseSsn;
double gX4868Amount = 0, gX4868OverrideAmount = 0;
basic::Int16 gX4868OutOfCountry = 0, gX4868Form1040NR = 0, gX4868FirstQuarter = 0, gX4868PaymentOption = 0;
basic::Int16 gX4868Override = 0, gX4868Case = 0;

void Reset_Form_Window_Data() {
  for (auto* s : {&gEsFirstName, &gEsLastName, &gEsSsn, &gEsSpouseFirstName, &gEsSpouseLastName, &gEsSpouseSsn,
                  &gEsAddress, &gEsCity, &gEsForeignCountry, &gEsForeignProvince, &gEsForeignPostalCode,
                  &gX4868Name, &gX4868Address, &gX4868Address2, &gX4868City, &gX4868State, &gX4868Zip,
                  &gX4868Ssn, &gX4868SpouseSsn})
    s->clear();
  for (auto* a : {&gW4FirstNames, &gW4LastNames, &gW4Ssns, &gW4Address, &gW4CityLines, &gW4Employer,
                  &gW4OfficeCode, &gW4Ein})
    a->Erase();
  gW4NameDiffers.Erase();
  gW4Exempt.Erase();
  gEsPaymentOption = gEsApplyPrevious = gEsCase = gW4Case = 0;
  gX4868Amount = gX4868OverrideAmount = 0;
  gX4868OutOfCountry = gX4868Form1040NR = gX4868FirstQuarter = gX4868PaymentOption = 0;
  gX4868Override = gX4868Case = 0;
}
