#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/common/KVPLANSTATE.h"

std::string gEsFirstName, gEsLastName, gEsSsn, gEsSpouseFirstName, gEsSpouseLastName, gEsSpouseSsn;
KV_PLAN_STATE(gEsFirstName, gEsLastName, gEsSpouseFirstName, gEsSpouseLastName, gEsSpouseSsn, gEsSsn);
std::string gEsAddress, gEsCity, gEsForeignCountry, gEsForeignProvince, gEsForeignPostalCode;
KV_PLAN_STATE(gEsAddress, gEsCity, gEsForeignCountry, gEsForeignPostalCode, gEsForeignProvince);
basic::Int16 gEsPaymentOption = 0, gEsApplyPrevious = 0, gEsCase = 0;
KV_PLAN_STATE(gEsApplyPrevious, gEsCase, gEsPaymentOption);

basic::Array1<std::string> gW4FirstNames{{1, 4}}, gW4LastNames{{1, 4}}, gW4Ssns{{1, 4}}, gW4Address{{1, 4}},
    gW4CityStateZip{{1, 4}};
KV_PLAN_STATE(gW4Address, gW4CityStateZip, gW4FirstNames, gW4LastNames, gW4Ssns);
basic::Int16 gW4Case = 0;
KV_PLAN_STATE(gW4Case);
basic::Array1<basic::Int16> gW4LastNameDiffers{{1, 4}}, gW4Exempt{{1, 4}};
KV_PLAN_STATE(gW4Exempt, gW4LastNameDiffers);
basic::Array1<std::string> gW4Employers{{1, 4}}, gW4OfficeCodes{{1, 4}}, gW4Eins{{1, 4}};
KV_PLAN_STATE(gW4Eins, gW4Employers, gW4OfficeCodes);

std::string gX4868Name, gX4868Address, gX4868Address2, gX4868City, gX4868State, gX4868Zip;
KV_PLAN_STATE(gX4868Address2, gX4868Address, gX4868City, gX4868Name, gX4868State, gX4868Zip);
std::string gX4868Ssn, gX4868SpouseSsn;
KV_PLAN_STATE(gX4868SpouseSsn, gX4868Ssn);
double gX4868AmountPaying = 0, gX4868OverrideAmount = 0;
KV_PLAN_STATE(gX4868AmountPaying, gX4868OverrideAmount);
basic::Int16 gX4868OutOfCountry = 0, gX4868Form1040NR = 0, gX4868FirstQuarter = 0, gX4868PaymentOption = 0;
KV_PLAN_STATE(gX4868FirstQuarter, gX4868Form1040NR, gX4868OutOfCountry, gX4868PaymentOption);
basic::Int16 gX4868Override = 0, gX4868Case = 0;
KV_PLAN_STATE(gX4868Case, gX4868Override);

// Each form's texts empty and its numbers 0.
void Clear_Vouchers_Fields() {
  for (std::string* s : {&gEsFirstName, &gEsLastName, &gEsSsn, &gEsSpouseFirstName, &gEsSpouseLastName, &gEsSpouseSsn,
                         &gEsAddress, &gEsCity, &gEsForeignCountry, &gEsForeignProvince, &gEsForeignPostalCode})
    s->clear();
  gEsPaymentOption = gEsApplyPrevious = gEsCase = 0;
}

void Clear_W4_Fields() {
  for (auto* a : {&gW4FirstNames, &gW4LastNames, &gW4Ssns, &gW4Address, &gW4CityStateZip, &gW4Employers,
                  &gW4OfficeCodes, &gW4Eins})
    a->Erase();
  gW4LastNameDiffers.Erase();
  gW4Exempt.Erase();
  gW4Case = 0;
}

void Clear_4868_Fields() {
  for (std::string* s : {&gX4868Name, &gX4868Address, &gX4868Address2, &gX4868City, &gX4868State, &gX4868Zip,
                         &gX4868Ssn, &gX4868SpouseSsn})
    s->clear();
  gX4868AmountPaying = gX4868OverrideAmount = 0;
  gX4868OutOfCountry = gX4868Form1040NR = gX4868FirstQuarter = gX4868PaymentOption = 0;
  gX4868Override = gX4868Case = 0;
}

void Reset_Form_Window_Data() {
  Clear_Vouchers_Fields();
  Clear_W4_Fields();
  Clear_4868_Fields();
}
