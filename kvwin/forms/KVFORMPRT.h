#pragma once
// The tax form pages of a print job: the print dispatcher calls Print_4868_Form, Print_Vouchers
// and Print_W4_Form, in that order, at the end of a job. Each plays its form's blank page and the
// plan's values onto the printer page (or keeps both for the preview); the forms never go to a
// PDF or text file.

#include "platform/basic/basic.h"
#include "platform/draw/draw.h"

void Print_Vouchers();
void Print_W4_Form();
void Print_4868_Form();

// Whether the identifying fields of a form (names, numbers, address) are incomplete: the printer
// then warns and prints the form as it is.
basic::Int16 Vouchers_Fields_Missing();
basic::Int16 W4_Fields_Missing();
basic::Int16 Form4868_Fields_Missing();

// What the preview keeps of the form pages of its render: by page slot 1-2, the background and
// values of the voucher and W-4 pages; the 4868 page's two; the preview page of each form's first
// page (0 when the form is not in the render). The preview deletes the metafiles.
extern draw::HMETAFILE gFormMetafiles[4][2];  // voucher backgrounds, voucher values, W-4 backgrounds, W-4 values
extern draw::HMETAFILE g4868Metafiles[2];
extern basic::Int16 gVouchersPreviewPage, gW4PreviewPage, g4868PreviewPage;
// A printable area too small for a form met by a printer job.
extern basic::Int16 gVouchersPageTooSmall, gW4PageTooSmall, g4868PageTooSmall;
// Deletes the kept form pictures and forgets the forms' first preview pages (the start of a job,
// the close of the preview).
void Clear_Form_Preview_Pages();
// The same for the records a form printer of a preview render finds left from an earlier render.
void Clear_Stale_Form_Preview_Pages();
