#pragma once
// The yearly retirement plan limits of the plan's calculation limits (0 when none is given).
// Stand-in until the calculation limits are built; .

extern double gCompensationLimit;  // retirement plan compensation limit
extern double gDeductionLimit;     // retirement plan deduction (dollar) limit
extern double g401kLimit;          // 401(k) elective deferral limit
extern double g401kCatchUpLimit;   // 401(k) catch-up limit
extern double gFqRate;             // underpayment penalty rate (first quarter), 0 when none given
