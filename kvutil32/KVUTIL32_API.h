#pragma once
// The boundary of the utility library libkvutil32.so: the signature of every export, shared by the
// library (which defines them) and the program's binding (kvwin/common/KVUTIL32.h, which looks them
// up by name on first use).
//
// Values cross as in the rest of the system: 16-bit and 32-bit integers and Doubles by value or by
// reference, texts in as zero-terminated Windows-1252 bytes, arrays as a pointer to their first
// element, a worksheet grid as a pointer to its grid::Spread interface. A text out is allocated by
// the library (its length stands in front of it, like an automation string) and the caller frees it
// with KVU_FreeText; the program's binding does that for its callers.
//
// Handles (device contexts, metafiles, windows) are opaque pointers: a device context is a
// draw::DeviceContext*, a metafile a draw::MetaFile* (platform/draw), a window a QWidget*.

#include <cstdint>

namespace grid {
class Spread;
}

// Buffer sizes of the text arguments that an export writes into.
constexpr int KVU_PATH_BUFFER = 260;      // file name of FileNameDlg (259 characters and the zero)
constexpr int KVU_PASSWORD_BUFFER = 256;  // password of FileNameDlg (255 characters and the zero)

// A text returned by the library: zero-terminated, its byte count in the 4 bytes before it.
using KVU_Text = char*;

// The library's version number: major x 10000 + minor x 100 + patch of the release it was built for.
using KVU_Version_fn = std::int32_t();
// The version number of a release text: "1.2.3" gives 10203. Both sides compare versions this way.
inline std::int32_t KVU_Version_Number(const char* text) {
  long part[3] = {0, 0, 0};
  int i = 0;
  for (const char* p = text; *p && i < 3; ++p) {
    if (*p >= '0' && *p <= '9') part[i] = part[i] * 10 + (*p - '0');
    else if (*p == '.') ++i;
    else break;
  }
  return static_cast<std::int32_t>(part[0] * 10000 + part[1] * 100 + part[2]);
}
// Frees a text returned by an export (a null text is ignored).
using KVU_FreeText_fn = void(KVU_Text text);
// The byte count of a returned text.
using KVU_TextLength_fn = std::int32_t(const char* text);

// ---- grid bulk fill ------------------------------------------------------------------------------
using LOADSPREAD_fn = std::int16_t(grid::Spread* grid, std::int16_t worksheet, const double* values,
                                   std::int16_t rowCount, std::int16_t wsStride, std::int16_t rowStride,
                                   std::int16_t colCount, std::int16_t digits, std::int16_t decimals,
                                   const std::int16_t* rowFlags, const std::int16_t* colMap,
                                   std::int16_t noPad);
using LOADBATCHSPREAD_fn = std::int16_t(grid::Spread* grid, const double* mainValues,
                                        const double* itemValues, const std::int16_t* batchIndex,
                                        std::int16_t lineCount, std::int16_t wsStride,
                                        std::int16_t rowStride, std::int16_t itemRowStride,
                                        std::int16_t colCount, std::int16_t digits,
                                        std::int16_t decimals, const std::int16_t* rowFlags,
                                        const std::int16_t* colMap);

// ---- state specifications and row renumbering -----------------------------------------------------
using CHKSPEC_fn = std::int32_t(const char* specId);
using GETNEWNR_fn = std::int16_t(std::int32_t revision, std::int32_t worksheet, std::int32_t row,
                                 std::int16_t* newWorksheet, std::int16_t* newRow);

// ---- metafiles -----------------------------------------------------------------------------------
using PlayOrvMetaFile_fn = std::int32_t(void* dc, void* metafile);
// The per-record callback of the playback: device context, handle table, the record, the number of
// objects and the caller's data.
using EnumMetaFileLetter_fn = std::int32_t(void* dc, void* handleTable, const void* record,
                                           std::int32_t objectCount, void* data);
using GraphWmftoPdf_fn = KVU_Text(void* dc, void* metafile, std::int16_t viewportWidth,
                                  std::int16_t viewportHeight, std::int16_t originX,
                                  std::int16_t originY);

// ---- file name dialog and e-mail ----------------------------------------------------------------
// fileName: a buffer of KVU_PATH_BUFFER bytes; password: a buffer of KVU_PASSWORD_BUFFER bytes;
// rect: four 32-bit values (left, top, right, bottom).
using FileNameDlg_fn = std::int32_t(std::int16_t save, void* owner, void* instance, char* filter,
                                    std::int32_t* filterIndex, char* fileName,
                                    const char* initialDir, const char* title, std::int32_t* flags,
                                    const char* defaultExt, std::int16_t clientLabelOff,
                                    std::int16_t* cancelled, const char* helpFile,
                                    std::int32_t helpContext, std::int16_t* reverse,
                                    std::int16_t* sortColumn, std::int16_t* peekShown,
                                    std::int16_t* viewMode, std::int32_t* rect,
                                    std::int16_t passwordOn, char* password);
using EmailAttachment_fn = std::int16_t(void* owner, const char* path, std::int16_t nameOnly);

// ---- path, printer and text helpers -----------------------------------------------------------------
using GETLONGNAME_fn = KVU_Text(const char* path);
using GetPrinterName_fn = KVU_Text(const void* devNames);
using Paragraph_Marks_fn = KVU_Text(const char* richText, std::int16_t show);
using AnalyzeJPEG_fn = std::int32_t(const char* path, std::int32_t* width, std::int32_t* height);

// ---- sales-tax tables ---------------------------------------------------------------------------------
using fnsalestax_fn = double(std::int16_t year, std::int16_t state, double income, std::int16_t familySize);
using fnsalestax2_fn = double(std::int16_t year, std::int16_t locality, double income, std::int16_t familySize);
using fnsalestaxrate_fn = double(std::int16_t year, std::int16_t state);
// Whether the release carries the entry a lookup of the state table (table 1, as fnsalestax), a
// local table (table 2, as fnsalestax2) or the state rates (table 3, as fnsalestaxrate) reads: 1
// carried, or a 0 that is the tables' own answer (no state or locality, income or family size
// outside them, no local table that year); 0 when the lookup's 0 only stands for an entry the
// release does not carry.
using KVU_SalesTaxCarried_fn = std::int16_t(std::int16_t table, std::int16_t year, std::int16_t place,
                                            double income, std::int16_t familySize);

// ---- words ---------------------------------------------------------------------------------------------
using GET_HIWORD_fn = std::int32_t(std::int32_t value);
using GET_LOWORD_fn = std::int16_t(std::int32_t value);

// ---- client-file preview (the text of the file name dialog's peek frame) -----------------------------
using KVU_PreviewText_fn = KVU_Text(const char* path, std::int16_t clientLabelOff);

// ---- outside services the library uses, replaceable by the program and by tests -------------------
struct KVU_Hooks {
  // Starts an outside program with an argument vector (argv[0] the program, null-terminated), without
  // waiting for it; returns 0 when it was started. Null: the library's own launcher.
  std::int32_t (*launch)(const char* const* argv);
  // Finds a program on the search path; returns 1 when found. Null: the library's own search.
  std::int32_t (*find_program)(const char* name);
  // Shows a message box (buttons: 0 OK, 1 OK and Cancel); returns 1 for OK, 2 for Cancel.
  // Null: a Qt message box when an application object exists, else nothing (OK).
  std::int32_t (*message_box)(void* owner, const char* title, const char* text, std::int32_t buttons);
};
// Installs hooks (null: the library's own services again). The library keeps a copy.
using KVU_SetHooks_fn = void(const KVU_Hooks* hooks);
// Help request of the file name dialog's Help button: file, help context. Returns the viewer's
// result; 0 once the viewer could not be started (never tried again while the library is loaded).
using KVU_HelpRequest_fn = std::int32_t(void* owner, const char* helpFile, std::int32_t command,
                                        std::int32_t data);
