#pragma once
// The rules of the Paragraph Alignment dialog (Alignment_Frm) and its tab-stop group: the
// indents, alignment, spacing, line spacing, tab stops, default tab step and default tab
// alignment of the selected paragraphs of one letter editor, read when the dialog loads, checked
// field by field, and written to the editor only by OK.

#include <array>
#include <string>
#include <vector>

#include "platform/basic/basic.h"

namespace richtext {
class Editor;
}

constexpr basic::Int16 kAlignmentHelpTopic = 15050;

// The ten entry fields (Align_Cmb), by index.
enum Align_Field : int {
  fLeft = 0, fRight = 1, fSpecial = 2, fBy = 3, fBefore = 4, fAfter = 5, fLine = 6, fAt = 7, fPosition = 8,
  fDefault = 9
};
constexpr int kAlignFields = 10;
// The choices of the list-only fields.
enum Special_Choice : int { spNone = 0, spFirstLine = 1, spHanging = 2 };
enum Line_Choice : int { lnSingle = 0, lnOneAndAHalf = 1, lnDouble = 2, lnMultiple = 3, lnAtLeast = 4 };
extern const char* const kSpecialChoices[3];
extern const char* const kLineChoices[5];

struct Tab_Entry {
  int pos = 0;    // twips
  int align = 0;  // 0 left, 1 centre, 2 right
};

struct Alignment_Form {
  richtext::Editor* editor = nullptr;
  std::array<std::string, kAlignFields> text;      // the typed fields' texts
  std::array<std::string, kAlignFields> accepted;  // the last text that passed the check
  std::array<int, kAlignFields> list_index{};      // the list entry selected, -1 none
  int special = -1;  // Special's choice, -1 none
  int line = -1;     // Line's choice, -1 none
  int align = -1;    // the Align_Opt option set, -1 none
  int current = -1;  // the field that last took the focus, -1 an option button
  basic::Int16 invalid = 0;  // -1 out of range, 1 a default tab step not above 0
  int focus_to = -1;         // the field the focus goes back to, -1 none
  bool closed = false;
  // The selection's values when the dialog loaded (kMixed where its paragraphs differ).
  int left = 0, right = 0, first = 0, alignment = 0, top = 0, bottom = 0, line_spacing = 0, tab_step = 0;
  int single_height = 0, half_height = 0;  // twips
  int width = 0, height = 0;               // the page's text width and height, twips
  // The view put back when the dialog closes.
  int scroll_h = 0, scroll_v = 0, sel_start = 0, sel_length = 0;
  // The tab-stop group.
  Tab_Entry default_tab;          // entry -1: the default step and alignment
  std::vector<Tab_Entry> tabs;    // entries 0 and up, as the Position list shows them
  std::vector<std::string> position_list;
  int tab_option = 0;             // the Tab_Opt option set
  bool position_caption = false;  // "&Position Alignment", else "&Default Alignment"
  bool set_enabled = false, clear_enabled = false, all_enabled = false;
  bool replace_tabs = false;
  bool at_guard = false, check_guard = false;

  std::string Tab_Group_Caption() const { return position_caption ? "&Position Alignment" : "&Default Alignment"; }
};

// The list entries of a typed field.
std::vector<std::string> Alignment_List(int field, const Alignment_Form& form);
// The reference font size of the selection: in points (flag not 0), or as a line height in twips
// snapped to whole screen pixels (flag 0).
double Selection_Font_Size(const richtext::Editor& editor, int flag);
// A height moved to the nearest whole number of vertical screen pixels.
double Snap_To_Screen_Pixels(double twips);

void Alignment_Load(Alignment_Form& form, richtext::Editor* editor);
void Alignment_Got_Focus(Alignment_Form& form, int field);  // -1: an option button
void Alignment_Check(Alignment_Form& form, int field);      // the field's LostFocus
// A field's text typed (Change) and a list entry chosen (Click).
void Alignment_Typed(Alignment_Form& form, int field, const std::string& text);
void Alignment_Chosen(Alignment_Form& form, int field, int entry);
void Alignment_Option(Alignment_Form& form, int option);  // an Align_Opt clicked
void Alignment_Tab_Option(Alignment_Form& form, int option);
void Alignment_Set(Alignment_Form& form);
void Alignment_Clear(Alignment_Form& form);
void Alignment_Clear_All(Alignment_Form& form);
void Alignment_OK(Alignment_Form& form);
void Alignment_Cancel(Alignment_Form& form);
// Unload: the editor's selection and scroll as they were before the dialog.
void Alignment_Unload(Alignment_Form& form);
// The pending check of OK, Help and the tab buttons: false when the current field is refused.
bool Alignment_Pending_Check(Alignment_Form& form);
