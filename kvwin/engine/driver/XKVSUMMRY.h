#pragma once
// The summary worksheet (worksheet -1) and the values handed to the graph and form windows.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

// Refills the summary worksheet from the calculated columns.
void FILL_SUMMARY_WS();

// The twelve graph values of a column, in the order of the graph series.
void EXPORT_GRAPH_CALCS(Int16& column, double& agi, double& adjusted_agi, double& taxable_income,
                        double& state_taxes, double& federal_taxes, double& all_taxes, double& itemized,
                        double& amt_income, double& disposable_agi, double& state_item_base,
                        double& employee_fica, double& employer_fica);
// The four 1040-ES voucher amounts of a column.
void EXPORT_1040ES_VOUCHER_CALCS(Int16& payment_option, Int16& column, Int16& apply_option, std::string& t1,
                                 std::string& t2, std::string& t3, std::string& t4);
// The W-4 texts of a column of the W-4 year or the year after.
void EXPORT_W4_CALCS(Int16& column, std::string& t1, std::string& t2, std::string& t3, std::string& t4);
// The 4868 texts of a column of the 4868 year.
void EXPORT_X4868_CALCS(Int16& first_quarter, Int16& payment_option, Int16& override_option,
                        double& override_amount, Int16& column, std::string& t1, std::string& t2,
                        std::string& t3);
