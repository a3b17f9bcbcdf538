#include "kvwin/common/KVTITLES.h"

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;

basic::Array1<std::string> gWsTitles{{1, kListPositions}};
basic::Array1<Int16> gTitleLevel{{1, kListPositions}};
basic::Array1<Int16> gTitleSlotWs{{1, kListPositions}};
basic::Array1<Int16> gWsPosition{{-8, 190}};
Int16 gListHeadPos1 = 0, gListHeadPos2 = 0;
Int16 gListPosWs28 = 0, gListPosWs89 = 0;

namespace {

constexpr Int16 kCaptionTestFile = 2;
constexpr size_t kTitleChars = 58;

std::string Trim_Nul(const std::string& text) {
  size_t nul = text.find('\0');
  return nul == std::string::npos ? text : text.substr(0, nul);
}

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
              std::string path = basic::LCase(gCaptionFile);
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

std::string Ws_Title(Int16& n) {
  basic::RoutineScope scope("KVTITLES.WS_TITLE");
  return Trap<std::string>("", [&]() -> std::string {
    std::string title;
    if (n == 84) {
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
