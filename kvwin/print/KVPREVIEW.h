#pragma once
// Print preview: the page store, the preview state, the render loop with its re-entry rules, the
// page player, the preview keys, the toolbar state, zoom, the window's geometry and the margin
// lines that the user drags.
//
// A render runs the print job as a printer job whose pages go to the page store instead of the
// device (printer::Printer_Object::Page_Sink): every stored page is the very recording that the
// printer would print, so the preview, a print and a PDF show the same pages. The pages are
// played into the PREVIEW window's persistent image, which the window layer installs as
// Preview_Window_Ui(); tests install a fake.

#include <functional>
#include <string>
#include <vector>

#include "kvwin/print/KVPRTJOB.h"  // gColumnsFit, gPrintFromPreview, Run_Printer_Job
#include "platform/basic/basic.h"
#include "platform/draw/draw.h"

extern bool gPreviewRendering;            // a render pass runs (preview commands only queue)
extern bool gPreviewRequest;              // another pass is wanted
extern basic::Int16 gPreviewStale;        // the pages must be rendered again
extern basic::Int16 gPrintAbort;          // stop the running job or render (KVPAGE)
extern basic::Int16 gPreviewInterrupted;  // a Print, Send or Print-dialog command was queued
extern std::string gPreviewKeys;          // keys to replay when the render has stopped
extern basic::Int16 gPreviewPageWanted;   // the page to show (1-based; 0 none)
extern basic::Int16 gPreviewPageCount;    // pages of the last complete render
extern bool gPreviewPageShown;            // a page is on the screen
extern bool gPreviewZoomed;
extern bool gMarginLinesShown;
extern basic::Int16 gSendingPdf;
// What the preview waits for: a worksheet or item number (84 or 64 for an activity entry, named by
// gPreviewSubTarget, -1 none), or -6: show gPreviewPageWanted as soon as it is stored.
extern basic::Int16 gPreviewTarget;
extern basic::Int16 gPreviewSubTarget;

// ---- the page store -----------------------------------------------------------------------------
// One entry per stored page (element 0 is page 1): the page's recording, the items printed on it
// (each item code with a leading blank when not negative, then ","; empty: none), and the size of
// the recording's page in its own units (the printable area in printer pixels).
extern std::vector<draw::HMETAFILE> gPageStore;
extern std::vector<std::string> gPageItemList;
extern std::vector<basic::Int16> gPageWidths, gPageHeights;
// The item list of the page being printed; the item printers add their entries.
extern std::string gCurrentPageItems;
// The page player's position in the shown page's item list (the worksheet list's choice).
extern basic::Int16 gPageItemPos;

// Adds an item to the open page's list (once in a row).
void Note_Page_Item(basic::Int16 code);
// The entry text of an item code: " 5," or "-4,".
std::string Page_Item_Entry(basic::Int16 code);
// The item the preview waited for is on the open page: the worksheet list is to stay on that
// item when the page shows (gPageItemPos becomes the place of its entry in the page's list).
void Keep_Page_Item_Position(basic::Int16 code);
// Deletes the stored pages' recordings and the form pictures kept beside them, and empties the
// page store.
void Release_Page_Store();
// The number of pages in the store (0 for none).
basic::Int16 Page_Store_Count();
// The worksheet list's current item becomes the item of the page the preview shows (an item
// inside a collapsed branch leaves the list without one).
void Sync_Ws_List_To_Page();

// ---- what the preview reaches of its window and of the main window -------------------------------
// A font made on the preview window's device (height in the device's units, without internal
// leading) and what the device gave for it: the face it chose and whether that face is a TrueType
// (scalable outline) face.
struct Preview_Font_Request {
  std::string name;
  int height = 0;
  bool bold = false, italic = false, underline = false, strikethru = false;
};
struct Preview_Font_Answer {
  std::string face;
  bool truetype = false;
};
struct Preview_Window_Ui {
  // The PREVIEW window: made on first use at zero size, taken away when the preview closes.
  std::function<bool()> loaded;
  std::function<void()> load;
  std::function<void()> unload;
  // Its place in the main window's client area, twips (left and top may be negative).
  std::function<void(double left, double top, double width, double height)> move;
  std::function<void(double& left, double& top, double& width, double& height)> rect;
  // The main window's client area and the monitor that holds it, twips; the heights of the preview
  // toolbar and the page-count panel added.
  std::function<void(double& width, double& height)> client_size;
  std::function<void(double& width, double& height)> monitor_size;
  std::function<double()> bar_heights;
  // Paints on the window's persistent image: the callback gets a device context in the window's
  // pixels and the image's size; the window shows the image afterwards.
  std::function<void(const std::function<void(draw::HDC dc, int width, int height)>& body)> paint;
  // The colour of the main window's workspace behind the sheet.
  std::function<draw::COLORREF()> workspace_colour;
  // Clears the persistent image to white.
  std::function<void()> clear;
  // The sixteen margin controls: a line, its band and its two marks per margin, placed in twips.
  std::function<void(const struct Margin_Controls& controls)> place_margins;
  std::function<void(bool show)> show_margins;
  // The preview toolbar's buttons (0 .. 11), the page-count label, the focus.
  std::function<void(basic::Int16 button, bool enabled)> enable_button;
  std::function<bool(basic::Int16 button)> button_enabled;
  std::function<void(basic::Int16 button, const std::string& caption)> button_caption;
  std::function<void(const std::string& text)> page_label;
  std::function<void(basic::Int16 button)> focus_button;
  std::function<void()> focus_preview;
  // The name of the main window's active control, the last of its own controls that had the focus
  // ("Prev_Tool_Bar_Pnl", "Select_Ws_Tls", the button's own "Prev_Tool_Bar_But_n", ...).
  std::function<std::string()> active_control;
  // Gives the main window's active control the focus again.
  std::function<void()> focus_active_control;
  // Makes the font on the window's device and answers for it; false: it could not be made or read.
  std::function<bool(const Preview_Font_Request& font, Preview_Font_Answer& answer)> make_font;
  // Entering preview: the preview toolbar and the page-count panel shown, the main menus hidden.
  std::function<void()> show_preview_panels;
};
Preview_Window_Ui& Preview_Window_Hooks();

// ---- the render loop and the commands ------------------------------------------------------------
// Renders the pages (a pass that lets window events run) and ends with the wanted page shown.
void Run_Preview();
// The re-render request: Run_Preview when no render runs, else stop the render and ask for another.
void Preview_Render_Request();
// Shows page gPreviewPageWanted after a page change.
void Preview_Refresh();
// Draws page gPreviewPageWanted again from the stored page and refreshes the preview toolbar.
void Preview_Redraw();
// The preview's keys: pages, ends, scrolling of the zoomed page.
void Preview_Key(basic::Int16& key_code, basic::Int16& shift);
// The page-navigation buttons and the page label.
void Preview_Toolbar_State();
// Clears the shown page (Print Page disabled).
void Preview_Clear_Page();
void Draw_Preview_Page_Frame();
// The PREVIEW window took the focus.
void Preview_Got_Focus();
// Places the margin lines ("All", "Left", "Right", "Top", "Bottom") and shows or hides them.
void Preview_Margins(const std::string& which);
void Show_Margin_Lines(bool show);
// The preview window's font: the printer's, or a TrueType face in its place.
void Preview_Fonts();
// The name of a TrueType face for a printer font the preview window cannot show as TrueType; with
// none to be had the zoomed view is forced and the zoom button disabled.
std::string Preview_TrueType_Face();
// Zooms the shown page in or out.
void Preview_Zoom();
void Preview_Zoom_Toggle();
// Sizes and places the preview window in the main window's client area and, with replay, shows
// the wanted page again (mode 0 lets events run while the window is collapsed).
void Preview_Layout(basic::Int16 replay, basic::Int16 mode);
// The main window's resize while the preview shows: the pages rendered again when they are stale
// (a render running is asked to start again), else the preview laid out for the new client area
// and the wanted page played at its new size.
void Preview_Main_Window_Resize();
// Plays the wanted page into the PREVIEW window (printing: onto the printer).
void Play_Page_Metafiles(bool printing);
// Enters print preview (the main menu's Print Preview; True from the Print dialog).
// (Declared in KVPRINTCMD.h as Print_Preview_Command.)

// A margin handle dropped at a place of the window (twips): the new margin, the handle's place, and
// a new render.
void Preview_Margin_Drop(const std::string& tag, double x, double y);
// True while a dragged handle may go on (false: cancel); end_now: drop it here at once.
bool Preview_Margin_Drag_Over(const std::string& tag, double x, double y, bool leaving, bool& end_now);

// The printer job of Print Page: plays the shown page onto the printer as one page.
void Print_Previewed_Page();

// ---- the pieces, for tests ------------------------------------------------------------------------
struct Preview_Geometry_Input {
  double monitor_width = 0, monitor_height = 0;  // FW, FH
  double paper_width = 0, paper_height = 0;      // PW, PH
  double client_width = 0, client_height = 0;    // SW, SH
  double bars = 0;                               // BAR
  double vscroll = 255, hscroll = 255;           // VS, HS
};
struct Preview_Rect {
  double height = 0, width = 0, top = 0, left = 0;
};
Preview_Rect Preview_Window_Geometry(const Preview_Geometry_Input& in, bool zoomed);

// One margin's controls: the band (left, top, width, height), the line (x1, y1, x2, y2) and the
// two end marks' places (left, top).
struct Margin_Place {
  double band_left = 0, band_top = 0, band_width = 75, band_height = 75;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double start_left = 0, start_top = 0, end_left = 0, end_top = 0;
};
struct Margin_Controls {
  Margin_Place left, right, top, bottom;
};
struct Margin_Frame {
  double outer_width = 0, outer_height = 0;  // the window, twips
  double inner_width = 0, inner_height = 0;  // its scale area, twips
  double paper_width = 0, paper_height = 0;  // the printer's Width and Height
  double printable_width = 0, printable_height = 0;  // the printer's ScaleWidth and ScaleHeight
  double twips_per_pixel_x = 15, twips_per_pixel_y = 15;
};
// Places the named margin's controls ("All" each in turn); other names place nothing.
void Place_Margin_Controls(Margin_Controls& controls, const Margin_Frame& frame, const std::string& which,
                           double left, double right, double top, double bottom);

// The label of the page-count panel: "Page 2 of 7", "Page 2 of 5..." while rendering.
std::string Preview_Page_Label(basic::Int16 wanted, basic::Int16 total, bool rendering);
// The label while the job lays out page gPageNo: "Page 1 of 3..." with the wanted page shown (or
// page 1 wanted), else "Page _ of 3...".
std::string Preview_Recording_Label();

// Clears the preview state (tests).
void Reset_Preview_State();
