// The client file writer.
#include "kvwin/files/KVWRITE.h"

#include <sodium.h>

#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVCRYPT.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVLOCK.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/files/KVSAVEIO.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "platform/basic/header_code.h"

using basic::Int16;
using basic::Int32;

Int16 gRowSaveFlag = 0;
Int16 gLastInputRow = 0;
Int16 gFirstRowWritten = 0;
Int16 gBlockHasRows = 0;

namespace {

// The lines of one file, each ended by CR LF.
struct Out {
  std::string text;
  void line(std::string_view s) {
    text.append(s);
    text.append("\r\n");
  }
};

std::string n(double v) { return Field_Number(v); }

bool upper_ends_with(const std::string& path, std::string_view tail) {
  std::string u = basic::UCase(path);
  return u.size() >= tail.size() && u.compare(u.size() - tail.size(), tail.size(), tail) == 0;
}

bool is_plan_values_ws(Int16 w) {
  switch (w) {
    case 2: case 28: case 29: case 30: case 46: case 64: case 66: case 84: case 123: case 187: case 188:
      return false;
    default:
      return !Is_Res_Spec_Ws(w) && !Is_Nonres_Spec_Ws(w);
  }
}

// Zero header values take their defaults before the header is written.
void replace_zero_header_values() {
  if (gFirstYear == 0) gFirstYear = static_cast<Int16>(basic::Fix(basic::Val(gBaseVersion)));
  if (gColumnCount == 0) gColumnCount = 1;
  if (gAnalysisType == 0) gAnalysisType = 1;
  if (gNumYears == 0) gNumYears = gColumnCount;
  if (gNumCases == 0) gNumCases = 1;
}

Int16 custom_blocks_in_use() {
  Int16 count = 0;
  for (Int16 s = gFirstCustomWs; s <= gLastCustomWs; ++s)
    if (gWorksheetInUse(s) != 0 && gWorksheetRowCount(s) > 0) ++count;
  return count;
}

void header(Out& out, Int32 key, bool plan) {
  out.line("EK" + n(key));
  out.line("TP" + n(kFirstItemWindow) + n(0) + n(0) + n(gFirstCustomWs) + n(custom_blocks_in_use()));
  if (plan) {
    out.line("CO" + n(gCpiAdjustPercent) + n(gOasdiBase) + n(gFqRate) + n(gCompensationLimit) + n(gDeductionLimit) +
             n(g401kLimit) + n(g401kCatchUpLimit));
    out.line("CN" + gClientName);
    out.line("SA" + gClientSalutation);
    if (!gClientAddress.empty()) {
      out.line("AD" + n(static_cast<double>(gClientAddress.size())));
      out.line(gClientAddress);
    }
  }
  auto code = [&](Int16 v) { return Encode_Header_Number(v, key); };
  out.line("CY " + code(gNumCases) + " " + code(gNumYears));
  out.line("DY " + code(gDataLayout));
  out.line("SV " + code(gAnalysisType));
  if (plan) out.line("NC " + code(gColumnCount));
  out.line("YR " + code(static_cast<Int16>(gFirstYear - 1900)));
}

void plan_settings(Out& out) {
  out.line("IN" + n(gInflationRate * 100));
  out.line("ND" + n(gDollarDigits));
  out.line(gCentsOption != 0 ? "DC 1" : "DC 0");
}

void texts_and_notes(Out& out) {
  for (Int16 c = 1; c <= 20; ++c)
    if (!gCaseTitles(c).empty()) out.line("CT" + Field_Plain(c) + " " + gCaseTitles(c));
  for (Int16 i = 1; i <= Notes_Upper(); ++i) {
    const Note_Record& note = gNotes(i);
    if (note.In_Use == 0) continue;
    out.line("NT" + n(note.Worksheet) + n(note.Item) + n(note.Row) + n(note.Column) + " " + Encode_Note_Text(note.Text));
  }
}

std::vector<double> row_values(Int16 w, Int16 r, Int16 columns) {
  std::vector<double> v(static_cast<size_t>(columns));
  for (Int16 c = 1; c <= columns; ++c) Get_Cell_Value(w, r, c, v[static_cast<size_t>(c - 1)]);
  return v;
}

void plan_values(Out& out) {
  bool first = true;
  for (Int16 w = 1; w <= kLastBuiltInWs; ++w) {
    if (!is_plan_values_ws(w) || gWorksheetInUse(w) >= 0) continue;
    gLastInputRow = 0;
    gFirstRowWritten = 0;
    for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
      Int16 ws = w, row = r;
      Row_Needs_Saving(ws, row);
      if (gRowSaveFlag == 0) continue;
      std::string line = Value_Line(Value_Key(w, r), row_values(w, r, gColumnCount));
      out.line(first ? "RW" + line : line);
      first = false;
    }
  }
  out.line("");
}

// The rows of a custom subworksheet that carry a caption after their values.
bool custom_row_has_caption(Int16 type) {
  switch (type) {
    case 0: case 1: case 2: case 4: case 6: case 7: case 9: case 10: return true;
    default: return false;
  }
}

void custom_blocks(Out& out) {
  for (Int16 s = gFirstCustomWs; s <= gLastCustomWs; ++s) {
    if (gWorksheetInUse(s) == 0 || gWorksheetRowCount(s) <= 0) continue;
    std::vector<std::string> parents;
    for (Int16 w = 1; w <= gWsNumberLimit; ++w) {
      if (w == 2 || w == 46 || w == 64 || w == 84) continue;
      Int16 row = gWsFeedPairs(w).Find_First(s);
      if (row > 0) parents.push_back("CW" + n(s) + n(static_cast<double>(Value_Key(w, row))));
    }
    // A block without a parent record would be read as rows of the block before it.
    if (parents.empty()) continue;
    for (const std::string& p : parents) out.line(p);
    const Custom_Ws_Record& rec = gCustomWsRecords(s - gFirstCustomWs + 1);
    Int16 columns = std::min<Int16>(gColumnCount, 20);
    for (Int16 r = 1; r <= gWorksheetRowCount(s) && r <= 52; ++r) {
      Int16 type = rec.RowType(r);
      std::vector<double> values;
      if (type == 0 || type == 6 || type == 9)
        for (Int16 c = 1; c <= columns; ++c) values.push_back(rec.Value(r, c));
      std::string line = Value_Line(type, values);
      if (custom_row_has_caption(type)) {
        std::string caption = basic::RTrim(rec.Caption(r));
        line += "," + (caption.empty() ? std::string(" ") : caption);
      }
      out.line(line);
    }
  }
}

}  // namespace

std::function<Int32()>& Header_Key_Source() {
  static std::function<Int32()> source = Draw_Header_Key;
  return source;
}

Int32 Draw_Header_Key() {
  if (sodium_init() < 0) return header_code::kKeyMin + 1;
  const uint32_t span = static_cast<uint32_t>(header_code::kKeyMax - header_code::kKeyMin + 1);
  for (;;) {
    Int32 key = header_code::kKeyMin + static_cast<Int32>(randombytes_uniform(span));
    if (Is_Valid_Header_Key(key)) return key;
  }
}

void Row_Needs_Saving(Int16& worksheet, Int16& row) {
  gRowSaveFlag = 0;
  Int16 w = worksheet, r = row;
  Int16 kind = 0;
  bool analyzer_total = (w == 92 && r == 8) || (w == 4 && (r == 3 || r == 31));
  if (!analyzer_total) {
    if (gPostedRows.Contains(w, r)) return;
    Get_Row_Type(w, r, kind);
  }
  auto count_columns = [&](auto&& pick) {
    Int16 count = 0;
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      double v = 0;
      Get_Cell_Value(w, r, c, v);
      if (pick(v)) ++count;
    }
    return count;
  };
  switch (kind) {
    case 0: case 6: case 8: case 9:
      gLastInputRow = r;
      gRowSaveFlag = static_cast<Int16>(-count_columns([](double v) { return v != 0; }));
      break;
    case 5: {
      gLastInputRow = r;
      Int16 base = 0;
      Choice_List_Of_Row(w, r, base);
      if (base != 0)
        gRowSaveFlag = static_cast<Int16>(-count_columns([](double v) { return v != 0; }));
      else
        gRowSaveFlag = static_cast<Int16>(-count_columns([](double v) { return v == 2; }));
      break;
    }
    default: break;
  }
  if (gFirstRowWritten == 0 && gLastInputRow != 0) {
    gFirstRowWritten = 1;
    gRowSaveFlag = 1;
    gBlockHasRows = 1;
  }
}

void Save_Item_Row_Values(Int16 worksheet, Int16 activity, Int16 row, basic::Array1<double>& values,
                          Int16& any_nonzero) {
  for (Int16 c = 1; c <= 20; ++c) values(c) = 0;
  any_nonzero = 0;
  if (activity == 0 || row == 0) return;
  const basic::Array3<double>& store = worksheet == 187 ? gItemStore187 : gItemStore188;
  for (Int16 c = 1; c <= gColumnCount && c <= 20; ++c) {
    values(c) = store(activity, row, c);
    if (values(c) != 0) any_nonzero = basic::True;
  }
}

std::string Client_File_Text() {
  Out out;
  const bool templ = gWritingTemplate != 0;
  replace_zero_header_values();
  const Int16 columns = gColumnCount;
  std::string first = gProgramVersion + "-32 bit" + (templ ? " KVL" : "");
  out.line(first);
  Int32 key = Header_Key_Source()();
  header(out, key, !templ);
  if (!templ) {
    plan_settings(out);
    texts_and_notes(out);
    out.line("NN" + n(gNyNonresident));
    Int16 mode = 0;
    Reset_Spec_Row_Types(mode);
    plan_values(out);
    custom_blocks(out);
  }
  out.line("EF");
  gColumnCount = columns;
  return out.text;
}

void Write_Client_File() {
  // 1. No automatic backup while the file is written.
  gBackupTimerEnabled = basic::False;
  Trap_Void([] {
    // 2. An unattended run writes nothing.
    if (gAutoMode != 0 && gPromoteMode == 0) {
      gPlanChanged = gChangedSinceBackup = 0;
      gSpecAltered(1) = gSpecAltered(2) = 0;
      return;
    }
    const bool quiet_cursor = gAutoBackupWriting != 0;
    if (!quiet_cursor) Busy_Cursor_On();
    gLastDevError = 0;
    std::string text = Client_File_Text();
    const std::string password = Trim_Nul(gFilePassword);
    std::string bytes;
    if (!password.empty() && gWritingTemplate == 0) {
      size_t end = text.find("\r\n");
      std::string first = text.substr(0, end);
      std::vector<std::string> lines;
      if (!Protect_Plan_Lines(first, password, std::string_view(text).substr(end + 2), lines)) {
        gLastDevError = basic::errOutOfMemory;
      } else {
        bytes = first + "\r\n";
        for (const std::string& l : lines) bytes += l + "\r\n";
      }
      sodium_memzero(text.data(), text.size());
    } else {
      bytes = std::move(text);
    }
    if (gLastDevError == 0) gLastDevError = static_cast<Int16>(Replace_File_Atomically(gFilePath, bytes));

    // 21. The lock of a saved plan moves to the written file.
    if (gLastDevError == 0 && gNetworkInstall != 0 && gSavingUserFile != 0 && gWritingTemplate == 0) {
      std::string holder;
      Int16 locked = 0;
      if (!gLockFilePath.empty()) {
        Read_Lock_File(gLockFilePath, holder, locked);
        if (locked != 0 && holder == basic::UCase(File_Safe_User_Id(gUserId))) Release_Lock_File();
      }
      Read_Lock_File(gFilePath, holder, locked);
      if (locked == 0) {
        Int16 failed = 0;
        Write_Lock_File(gFilePath, gUserId, failed);
        if (failed != 0) Show_Message(208, "");
      }
    }
    if (!quiet_cursor) Busy_Cursor_Off();

    // 24. A saved plan is copied to the backup file; the change flags clear.
    if (gLastDevError == 0 && gAutoBackupWriting == 0) {
      if (upper_ends_with(gFilePath, ".KV")) {
        if (gOnlineMode == 0 && gBackupInterval != 0) {
          std::string backup = Backup_File_Path();
          if (Replace_File_Atomically(backup, bytes) != 0)
            Show_Message(604, "^2" + basic::LCase(backup) + "^1" + basic::LCase(gFilePath));
        }
        gPlanChanged = gChangedSinceBackup = 0;
        gSpecAltered(1) = gSpecAltered(2) = 0;
      } else if (upper_ends_with(gFilePath, ".ST")) {
        gSpecAltered(1) = 0;
      } else if (upper_ends_with(gFilePath, ".NR")) {
        gSpecAltered(2) = 0;
      }
    }
    sodium_memzero(bytes.data(), bytes.size());
  });
  // 25. The backup timer runs exactly when an interval is set.
  gBackupTimerEnabled = gBackupInterval != 0 ? basic::True : basic::False;
}
