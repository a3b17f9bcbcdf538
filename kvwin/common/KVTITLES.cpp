#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/files/KVFILENAME.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVLOCK.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;

basic::Array1<std::string> gWsTitles{{1, kListPositions}};
KV_PROGRAM_STATE(gWsTitles);
basic::Array1<Int16> gTitleLevel{{1, kListPositions}};
KV_PROGRAM_STATE(gTitleLevel);
basic::Array1<Int16> gTitleSlotWs{{1, kListPositions}};
KV_PROGRAM_STATE(gTitleSlotWs);
basic::Array1<Int16> gWsPosition{{-8, 190}};
KV_PROGRAM_STATE(gWsPosition);
Int16 gListHeadPos1 = 0, gListHeadPos2 = 0;
KV_PROGRAM_STATE(gListHeadPos1, gListHeadPos2);
Int16 gListPosWs28 = 0, gListPosWs89 = 0;
KV_PROGRAM_STATE(gListPosWs28, gListPosWs89);

namespace {

constexpr Int16 kCaptionTestFile = 2;
constexpr size_t kTitleChars = 58;

bool Is_Fixed_Slot(Int16 s) { return s == 1 || s == 2 || s == 3 || s == 4 || s == 10; }

void Fixed_Slot(Int16 s, Int16& window, std::string& text) {
  switch (s) {
    case 1: window = -4; text = " Client Letter"; break;
    case 2: window = -8; text = " 4868 Extension"; break;
    case 3: window = -2; text = Form_1040_Or_1041(" 1040-ES") + " Payment Vouchers"; break;
    case 4: window = 0; text = " Graph"; break;
    default: window = -7; text = " W-4 Form"; break;
  }
}

std::string Decimal(long n) { return std::to_string(n); }

}  // namespace

File_Handle Open_Caption_File() {
  while (true) {
    File_Open_Input(kCaptionTestFile, gCaptionFile);
    if (gLastDevError == 0) break;
    Int16 answer = Show_Message(137, "^1" + gCaptionFile);
    if (answer == ansCancel) {
      Shut_Down();
      End_Program(1);
      return -1;
    }
    if (answer != ansRetry) break;
  }
  File_Close(kCaptionTestFile);
  return File_Open_Read_Handle(gCaptionFile);
}

void Caption_Directory_Entry(File_Handle handle, Int16 entry, Int16& record_number) {
  basic::RoutineScope scope("KVTITLES.CAPTION_DIRECTORY_ENTRY");
  Trap_Void([&] {
    std::string buffer(32, ' ');
    Read_Record(handle, static_cast<Int16>((entry - 1) / 16 + 1), buffer);
    long at = 2 * ((entry - 1) % 16) + 1;
    record_number = Two_Char_To_Int(basic::Mid(buffer, at, 2));
  });
}

void Caption_Record_Of(File_Handle handle, Int16 entry, Int16& record_number) {
  basic::RoutineScope scope("KVTITLES.CAPTION_RECORD_OF");
  Trap_Void([&] { Caption_Directory_Entry(handle, entry, record_number); });
}

void Load_Window_Titles() {
  basic::RoutineScope scope("KVTITLES.LOAD_WINDOW_TITLES");
  File_Handle handle = Open_Caption_File();
  if (gProgramEnded) return;
  try {
    Int16 record = 0;
    Caption_Directory_Entry(handle, kTitleDirectoryEntry, record);
    std::string first(32, ' '), second(32, ' ');
    for (Int16 s = 1; s <= kListPositions; ++s) {
      Int16 w = 0;
      std::string text;
      if (Is_Fixed_Slot(s)) {
        Fixed_Slot(s, w, text);
        text = basic::RTrim(text);
      } else {
        Read_Record(handle, record, first);
        record = basic::I16(static_cast<long long>(record) + 1);
        w = static_cast<unsigned char>(first[0]);
        std::string t = first.substr(1, 31);
        if (w == 1) {
          long at = gBaseVersion.empty() ? 0 : basic::InStr(t, gBaseVersion);
          if (at > 0) {
            t = basic::Left(t, at - 1);
          } else if (!gDebugMode) {
            long words = basic::InStr(t, "Main Worksheet ");
            std::string version = basic::Trim(words > 0 ? basic::Mid(t, words + 15) : basic::Mid(t, 15));
            if (version != gBaseVersion) {
              // The path keeps its case: on this system a lower-cased path names another file.
              const std::string& path = gCaptionFile;
              Show_Message(783, "^1" + version + "^2" + path + "^3" + gBaseVersion + "^4" + path);
              File_Close_Handle(handle);
              Shut_Down();
              End_Program(1);
              return;
            }
          }
        }
        Read_Record(handle, record, second);
        record = basic::I16(static_cast<long long>(record) + 1);
        std::string rest = basic::RTrim(second);
        text = rest.empty() ? basic::RTrim(t) : t + rest;
      }
      if (w == 28) gListPosWs28 = s;
      if (w == 66) gListHeadPos1 = s;
      if (w == 89) gListPosWs89 = s;
      if (w == 123) gListHeadPos2 = s;
      gTitleSlotWs(s) = w == 84 ? Int16{-1} : w;
      gWsPosition(gTitleSlotWs(s)) = s;
      text += " ";
      gTitleLevel(s) = basic::CInt(basic::Val(basic::Left(text, 1)));
      std::string title = basic::Mid(text, 2);
      title.resize(kTitleChars, ' ');
      gWsTitles(s) = title;
    }
    File_Close_Handle(handle);
  } catch (const basic::RuntimeError& e) {
    File_Close_Handle(handle);
    Report_Runtime_Error(e);
  }
}

Int16 Ws_List_Position(Int16& n) {
  basic::RoutineScope scope("KVTITLES.WS_LIST_POSITION");
  return Trap<Int16>(n, [&]() -> Int16 {
    if (n >= -8 && n <= 190) return gWsPosition(n);
    int a = n < 0 ? -static_cast<int>(n) : n;
    if (a >= 214 && a <= gLastItemWindow) return static_cast<Int16>(a);
    return n;
  });
}

std::string Activity_Caption(Int16 activity, const std::string& description) {
  std::string d = basic::Trim(description);
  if (!d.empty()) return d + ": ";
  if (activity < 10) return "Activity 00" + Decimal(activity) + ": ";
  if (activity < 100) return "Activity 0" + Decimal(activity) + ": ";
  return "Activity" + basic::Str(activity) + ": ";
}

namespace {

bool Is_Custom_Ws(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }

// The title of a custom subworksheet: the caption of the row that opens it, with the activity in
// front and the state of the worksheet it hangs from after it.
std::string Custom_Ws_Title(Int16 n) {
  Int16 sub = n, p = 0, r = 0;
  Find_Parent_Row(sub, p, r);
  Int16 owner = p;  // the first ancestor that is not a custom subworksheet
  std::string title;
  // A subworksheet that no row opens (one just taken out of use) has only its number.
  if (p < 1 || r < 1) return "Subworksheet" + basic::Str(n);
  if (Is_Custom_Ws(p)) {
    title = gCustomWsRecords(p - gFirstCustomWs + 1).Caption(r);
    Int16 parent = p, row = r, format_class = 0;
    Row_Format_Class(n, parent, row, format_class);
    owner = parent;
  } else if (p == kK1ItemsWs || gFoundActivityItem(1) != 0) {
    Int16 line = static_cast<Int16>((p == kK1ItemsWs ? r : gFoundActivityItem(1)) - 1);
    Get_K1_Line_Title(line, title);
  } else if (p >= 214 && p <= gLastItemWindow) {
    title = gRowCaptions(gRowStart(46) + r);
  } else if (p == kActivityItemsWs) {
    title = gRowCaptions(gRowStart(46) + (r - 8) % 10);
  } else {
    title = gRowCaptions(gRowStart(p) + r - 1);
  }
  title = Activity_Title_Prefix(n, p) + title;
  if (owner != 112) {
    if (Is_Res_State_Ws(owner) || owner == 47) {
      title = basic::Trim(title) + ": " + gSpecDescription(1);
    } else if (Is_NY_Nonres_Ws(owner)) {
      title = basic::Trim(title) + ": New York";
    } else if (Is_Other_Nonres_Ws(owner)) {
      title = basic::Trim(title);
      if (!(gMultiNonresident && gExtraNonresCount != 1)) title += ": " + gSpecDescription(2);
    }
  }
  return title;
}

}  // namespace

std::string Activity_Title_Prefix(Int16 subworksheet, Int16 parent) {
  basic::RoutineScope scope("KVTITLES.ACTIVITY_TITLE_PREFIX");
  return Trap<std::string>("", [&]() -> std::string {
    Int16 activity = 0;
    std::string activity_text, item_text;
    if (parent == kK1ItemsWs || gFoundActivityItem(1) != 0) {
      activity = gFoundActivityItem(0);
      Get_Activity_Text(activity, 1, activity_text);
    } else if (parent >= 214 && parent <= gLastItemWindow) {
      activity = gItemActivity(parent - 213);
      Get_Activity_Text(activity, 1, activity_text);
      Get_Activity_Text(static_cast<Int16>(parent - 213), 2, item_text);
    } else if (parent == kActivityItemsWs) {
      activity = gCurrentActivity;
      Get_Activity_Text(activity, 1, activity_text);
      // With worksheet 84's pairs set aside the chain of custom subworksheets leads to the
      // activity item window that holds the subworksheet.
      Pair_List kept = gWsFeedPairs(kActivityItemsWs);
      gWsFeedPairs(kActivityItemsWs).Clear();
      Int16 window = parent, row = 0, format_class = 0;
      try {
        Row_Format_Class(subworksheet, window, row, format_class);
      } catch (...) {
        gWsFeedPairs(kActivityItemsWs) = kept;
        throw;
      }
      gWsFeedPairs(kActivityItemsWs) = kept;
      Get_Activity_Text(static_cast<Int16>(window - 213), 2, item_text);
    } else {
      return "";
    }
    if (activity == 0) return "";
    std::string name = basic::Trim(basic::Trim(activity_text) + " " + basic::Trim(item_text));
    return Activity_Caption(activity, name);
  });
}

std::string Ws_Title(Int16& n) {
  basic::RoutineScope scope("KVTITLES.WS_TITLE");
  return Trap<std::string>("", [&]() -> std::string {
    std::string title;
    if (Is_Custom_Ws(n)) {
      title = Custom_Ws_Title(n);
    } else if (n == 84) {
      for (Int16 i = 1; i <= gActivityItemCount; ++i) {
        if (gItemActivity(i) != gCurrentActivity) continue;
        title = Worksheet_Title_With_Item(84, static_cast<Int16>(213 + i)) + ": Act #" + Decimal(gCurrentActivity);
        Int16 row = gCurrentCell.Row;
        if (row >= 5) {
          long j = 0;
          for (Int16 k = i; k <= gActivityItemCount && gItemActivity(k) == gCurrentActivity; ++k) ++j;
          if (j * 10 + 4 >= row) title += ": Cumulative Item #" + Decimal(i + (row - 5) / 10);
        }
        break;
      }
    } else if (n == 64) {
      title = Worksheet_Title_With_Item(64, gCurrentActivity) + ": Act #" + Decimal(gCurrentActivity);
    } else if (n == -5) {
      title = "Watch Window";
    } else if (n == -6) {
      title = "Undo List: Prior Entries - double-click entry to restore";
    } else if (n == 89 && !gListUpdating) {
      title = "Security Transaction Analyzer";
    } else if (n == 28 && !gListUpdating) {
      title = "Passive & MAPRRA Income/Loss";
    } else if (n >= 214 && n <= gLastItemWindow) {
      // An activity item window: its activity and its own description.
      const Int16 activity = gItemActivity(static_cast<Int16>(n - 213));
      std::string activity_text, item_text;
      Get_Activity_Text(activity, 1, activity_text);
      Get_Activity_Text(static_cast<Int16>(n - 213), 2, item_text);
      title = basic::Trim(Activity_Caption(activity, activity_text) + basic::Trim(item_text));
    } else if (const Int16 p = Ws_List_Position(n); p < gWsTitles.LBound() || p > gWsTitles.UBound()) {
      title = "Worksheet" + basic::Str(n);  // a number with no place in the worksheet list
    } else {
      Int16 s = Ws_List_Position(n);
      title = basic::Trim(gWsTitles(s));
      if (n != 109 && n != 110) {
        if (n == -2) {
          title = Form_1040_Or_1041(title);
        } else if (Is_Res_Spec_Ws(n) && !gListUpdating) {
          title += " (Resident Spec)";
        } else if (Is_Nonres_Spec_Ws(n) && !gListUpdating) {
          title += " (Nonresident Spec)";
        } else if (Is_Res_State_Ws(n)) {
          title += ": " + basic::Trim(gSpecDescription(1));
        } else if (Is_Other_Nonres_Ws(n)) {
          std::string x;
          if (!gMultiNonresident || gExtraNonresCount == 1) {
            std::string d = basic::Trim(gSpecDescription(2));
            x = ": " + (d.empty() ? std::string("None") : d);
          }
          if (n == 105) {
            std::string res = basic::Trim(gSpecDescription(1));
            if (!res.empty()) title += " - Res: " + res + "  Nonres" + x;
          } else {
            title += x;
          }
        }
      }
    }
    return basic::Trim(Trim_Nul(title));
  });
}

void Set_Main_Caption(Int16 preview) {
  basic::RoutineScope scope("KVTITLES.SET_MAIN_CAPTION");
  Trap_Void([&] {
    const std::string base = preview ? "Orv - Print Preview" : kProductName;
    std::string caption = base;
    // A plan another copy of the program had open when it was opened, left to that copy.
    const std::string read_only = gPlanReadOnly != 0 ? " (Read-Only)" : "";
    if (!gClientFile.empty() && gViewFilename) {
      if (basic::Len(base + ": C:\\...\\" + gClientFileName + read_only) > 159) {
        caption = base + ": " + gClientFileName + read_only;
      } else {
        caption = base + ": " + (gOnlineMode ? Strip_Extension(gClientFileName) : gClientFile) + read_only;
        const long available = static_cast<long>(gMainWindowWidth) - gIconWidth - 3L * gCaptionButtonWidth - 2L * gFrameWidth;
        while (Caption_Text_Width(caption) > available || basic::Len(caption) > 159) {
          std::string shorter = Shorten_Path(caption);
          if (shorter == caption) break;
          caption = shorter;
        }
      }
    } else if (!gClientName.empty()) {
      caption = base + ": " + gClientName + read_only;
    }
    Set_Main_Window_Caption(caption);
  });
}

void Set_Spec_Mode_Caption() {
  basic::RoutineScope scope("KVTITLES.SET_SPEC_MODE_CAPTION");
  Trap_Void([&] {
    std::string caption = gSpecSlot == 1 ? "Orv - Resident State Specifications" : "Orv - Nonresident State Specifications";
    if (!gMultiNonresident || gExtraNonresCount == 1 ||
        (gSpecSlot == 1 && !basic::Trim(gSpecDescription(gSpecSlot)).empty()))
      caption += ": " + gSpecDescription(gSpecSlot);
    Set_Main_Window_Caption(caption);
  });
}

void Reset_Window_Titles() {
  gWsTitles.ReDim({{1, kListPositions}});
  gTitleLevel.ReDim({{1, kListPositions}});
  gTitleSlotWs.ReDim({{1, kListPositions}});
  gWsPosition.ReDim({{-8, 190}});
  gListHeadPos1 = gListHeadPos2 = gListPosWs28 = gListPosWs89 = 0;
}
