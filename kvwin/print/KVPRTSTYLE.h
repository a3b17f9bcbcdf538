#pragma once
// The Page Style dialog's rules (Print_Style_Frm): the working style as its sixteen check boxes and
// ten position options show it, the five preset styles and the saved defaults in its list, OK,
// Cancel and Save as Default; and the sample page it draws in the working style.
//
// The window turns each click of the user into one of the calls below and shows the form's state
// afterwards; setting a control from code raises the same rule a click does, as the form's runtime
// raises Click events, and the update guard keeps those nested changes from re-selecting the list
// and redrawing the sample.

#include <array>
#include <functional>
#include <string>

#include "platform/basic/basic.h"
#include "platform/draw/draw.h"

// The fifteen values of a page style: the thirteen flags in settings-key order (-1 or 0), the
// date/time stamp code and the page-number code.
struct Page_Style {
  std::array<basic::Int16, 13> flag{};
  basic::Int16 date_time = 13;
  basic::Int16 page_no = 3;
  bool operator==(const Page_Style&) const = default;
};
// Flag positions in Page_Style::flag.
enum Page_Style_Flag : int {
  kFrameHeadings, kFrameCaptions, kFrameCases, kFrameRows, kShadeHeadings, kShadeCaptions, kShadeCases,
  kShadeRows, kBoldHeadings, kBoldRows, kBoldTitle, kDoubleSizeTitle, kRulerUnderTitle
};
// The settings keys of section Prints, in the order Save as Default writes them.
extern const char* const kPageStyleKeys[15];

// The plan's page style (gPageStyleFlags, gStampStyle) and back.
Page_Style Plan_Page_Style();
void Set_Plan_Page_Style(const Page_Style& style);
// Preset styles 1 to 5 as entries 0 to 4 of the list.
Page_Style Preset_Page_Style(int entry);
// The style saved in the settings file; with no keys, preset 1.
Page_Style Get_Current_Defaults();

struct Print_Style_Form {
  Page_Style working;   // what the controls show
  Page_Style defaults;  // Get_Current_Defaults at load
  // Style_Chk(1..16) and Style_Opt(1..10); element 0 unused.
  std::array<bool, 17> check{};
  std::array<bool, 11> option{};
  int list_index = -1;  // the selected Style_Lst entry, -1 none
  bool visible = false;
  bool guard = false;
  bool saving = false;
  bool closed = false;
  // Draws the sample in the working style; the window sets it.
  std::function<void(const Page_Style&)> refresh_sample;
};

// The list's entries, in order.
extern const char* const kStyleListEntries[6];

void Print_Style_Load(Print_Style_Form& form);
// A check box set (by the user or by code): the rule runs when its state changes.
void Print_Style_Check(Print_Style_Form& form, int index, bool checked);
// An option selected: the others of its frame are deselected; the rule runs when it becomes selected.
void Print_Style_Option(Print_Style_Form& form, int index);
// The first list entry whose style equals the working style, -1 when none does.
basic::Int16 Preset_Style(const Print_Style_Form& form);
void Print_Style_List_Click(Print_Style_Form& form, int index);
void Print_Style_List_Double_Click(Print_Style_Form& form, int index);
void Print_Style_OK(Print_Style_Form& form);
void Print_Style_Cancel(Print_Style_Form& form);
void Print_Style_Save(Print_Style_Form& form);

// The sample page of the dialog, drawn on dc (pixels, white already) of inner width width_px in
// the style. The captions are rows 1 to 10 of the federal main worksheet; date and time are the
// stamp's texts. The font is Arial at point_size and the dc's resolution.
struct Style_Sample_Texts {
  std::array<std::string, 11> captions;  // 1 to 10
  std::string date;                      // "m-d-yy"
  std::string time;
};
Style_Sample_Texts Style_Sample_Texts_Now();
void Draw_Style_Sample(draw::HDC dc, int width_px, int dpi, const Page_Style& style, const Style_Sample_Texts& texts,
                       double point_size = 7.8);
// The number of sample rows the style leaves (ten, less the title's and the stamps' lines).
int Style_Sample_Rows(const Page_Style& style);

// True while the Page Setup dialog is loaded.
extern basic::Int16 gPageSetupOpen;
// After the Page Style dialog closed: outside Page Setup, contents or an index without page
// numbers put the page number at the top right (message 220).
void After_Print_Style_Dialog();
