#pragma once
// Completing the names of the tax form windows after a load: an empty name, number or address of
// one form is taken from another form that has it.
#include "platform/basic/basic.h"

// Flags: 4868 extension, 1040-ES vouchers, W-4; each fills only empty fields of its form.
void Complete_Form_Names(basic::Int16 form_4868, basic::Int16 form_1040es, basic::Int16 form_w4);
