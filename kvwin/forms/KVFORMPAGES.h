#pragma once
// The tax forms as page pictures for printing, the preview and the clipboard: the blank form read
// from its background file and a recording of the plan's values over it, both in the page space
// of 2400 by 3150 units for a page of 8 by 10.5 inches.

#include <functional>
#include <string>

#include "platform/basic/basic.h"
#include "platform/draw/draw.h"

constexpr int kFormPageWidth = 2400, kFormPageHeight = 3150;

// The values of a page (1040-ES pages 1 and 2, W-4 pages 1 and 2, the 4868 page): a new recording
// the caller deletes; null after message 609 when none could be made.
draw::HMETAFILE Render_Vouchers_Metafile(basic::Int16& page);
draw::HMETAFILE Render_W4_Metafile(basic::Int16& page);
draw::HMETAFILE Render_4868_Metafile();

// The blank form of a background file (a placeable metafile); null when the file is missing or
// unreadable (message 660 names the file and the form is left out). Records the platform refuses
// raise error 7 (out of memory): a copy shows message 609 and goes on with the values alone, a
// print shows it and stops the job.
draw::HMETAFILE Load_Wmf_File(const std::string& path);
std::string Vouchers_Wmf_Name(basic::Int16& page);
std::string W4_Wmf_Name(basic::Int16& page);
std::string Form4868_Wmf_Name();

// A form page as one picture on the clipboard (the page shown in the form's window).
void Copy_Vouchers_To_Clipboard(basic::Int16& page);
void Copy_W4_To_Clipboard(basic::Int16& page);
void Copy_4868_To_Clipboard();
// The viewport of a copied page in screen pixels: 8 by 10.5 inches at three quarters of the
// screen's pixels per inch (576 by 756 at 15 twips to the pixel); and the same for the screen in use.
void Form_Copy_Viewport(double twips_per_pixel_x, double twips_per_pixel_y, int& x, int& y);
void Screen_Form_Copy_Viewport(int& x, int& y);
// Puts a page picture (8 by 10.5 inches in the viewport above) on the desktop's clipboard; the
// window layer installs it. Unset: the copy is made and dropped.
std::function<void(draw::HMETAFILE picture)>& Form_Picture_Clipboard();

// Plays a page's background and values into a context at the current place, scaled to 8 by 10.5
// inches of the context's device units (dpi across and down); false when a play failed.
bool Play_Form_Page(draw::HDC dc, draw::HMETAFILE background, draw::HMETAFILE values, int dpi_x, int dpi_y);
// The same page written into a page recording in the recording's own units (dpi across and down):
// the pictures' coordinates, text and pen sizes are scaled as they are written, and nothing that
// sets a mapping or restores a saved level outside the page is written, so the recording plays
// right under the scaling of whoever shows it. False when a part could not be written.
bool Record_Form_Page(draw::HDC recording, draw::HMETAFILE background, draw::HMETAFILE values, int dpi_x, int dpi_y);
