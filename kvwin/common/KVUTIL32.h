#pragma once
// The program's binding to the utility library libkvutil32.so: the library is loaded on the first
// call of one of its exports and each export is looked up by name when it is first called. The
// wrappers take and give the program's own types; a text that an export returns is copied into a
// std::string and freed in the library at once.
//
// The library file is found beside the executable (the folder of the running program), unless a
// path was set with Set_Library_Path. A missing library raises run-time error 48 at the call, a
// missing export error 453; the start-up checks call Check_Library_Version first.

#include <array>
#include <cstdint>
#include <string>

#include "kvutil32/KVUTIL32_API.h"

namespace kvutil32 {

// The library file: "" gives back the default (libkvutil32.so in the folder of the executable).
// Changing it unloads a loaded library.
void Set_Library_Path(const std::string& path);
std::string Library_Path();
bool Is_Loaded();
void Unload();

// ---- start-up check -----------------------------------------------------------------------------------
enum class Library_Status { Ok, Missing, Older };
// The version number the program needs (major x 10000 + minor x 100 + patch of its own release).
std::int32_t Required_Library_Version();
// Loads the library and compares its version with the program's. `found` receives the library's
// version number (0 when it could not be loaded); `problem` the loader's message when missing.
Library_Status Check_Library_Version(std::int32_t& found, std::string& problem);

// ---- the exports ------------------------------------------------------------------------------------
std::int16_t LOADSPREAD(grid::Spread* grid, std::int16_t worksheet, const double* values, std::int16_t rowCount,
                        std::int16_t wsStride, std::int16_t rowStride, std::int16_t colCount, std::int16_t digits,
                        std::int16_t decimals, const std::int16_t* rowFlags, const std::int16_t* colMap,
                        std::int16_t noPad);
std::int16_t LOADBATCHSPREAD(grid::Spread* grid, const double* mainValues, const double* itemValues,
                             const std::int16_t* batchIndex, std::int16_t lineCount, std::int16_t wsStride,
                             std::int16_t rowStride, std::int16_t itemRowStride, std::int16_t colCount,
                             std::int16_t digits, std::int16_t decimals, const std::int16_t* rowFlags,
                             const std::int16_t* colMap);
std::int32_t CHKSPEC(const std::string& specId);
std::int16_t GETNEWNR(std::int16_t revision, std::int16_t worksheet, std::int16_t row, std::int16_t& newWorksheet,
                      std::int16_t& newRow);
std::int32_t PlayOrvMetaFile(void* dc, void* metafile);
std::int32_t EnumMetaFileLetter(void* dc, void* handleTable, const void* record, std::int32_t objectCount,
                                void* data);
std::string GraphWmftoPdf(void* dc, void* metafile, std::int16_t viewportWidth, std::int16_t viewportHeight,
                          std::int16_t originX, std::int16_t originY);
// The dialog's remembered settings are in / out; fileName receives the chosen path, password the
// confirmed password (both cut to the library's buffer sizes); filter is passed unchanged.
std::int32_t FileNameDlg(std::int16_t save, void* owner, const std::string& filter, std::int32_t& filterIndex,
                         std::string& fileName, const std::string& initialDir, const std::string& title,
                         std::int32_t& flags, const std::string& defaultExt, std::int16_t clientLabelOff,
                         std::int16_t& cancelled, const std::string& helpFile, std::int32_t helpContext,
                         std::int16_t& reverse, std::int16_t& sortColumn, std::int16_t& peekShown,
                         std::int16_t& viewMode, std::array<std::int32_t, 4>& rect, std::int16_t passwordOn,
                         std::string& password);
std::int16_t EmailAttachment(void* owner, const std::string& path, std::int16_t nameOnly);
std::string GETLONGNAME(const std::string& path);
std::string GetPrinterName(const void* devNames);
std::string Paragraph_Marks(const std::string& richText, std::int16_t show);
std::int32_t AnalyzeJPEG(const std::string& path, std::int32_t& width, std::int32_t& height);
double fnsalestax(std::int16_t year, std::int16_t state, double income, std::int16_t familySize);
double fnsalestax2(std::int16_t year, std::int16_t locality, double income, std::int16_t familySize);
double fnsalestaxrate(std::int16_t year, std::int16_t state);
// Whether the sales tax table entry that fnsalestax (table 1), fnsalestax2 (table 2) or
// fnsalestaxrate (table 3) reads for these arguments is carried by the library, or the lookup's 0
// is the tables' own answer.
bool Sales_Table_Carried(std::int16_t table, std::int16_t year, std::int16_t place, double income,
                         std::int16_t familySize);
std::int32_t GET_HIWORD(std::int32_t value);
std::int16_t GET_LOWORD(std::int32_t value);
// The text of the file name dialog's peek frame for a client file.
std::string Preview_Text(const std::string& path, std::int16_t clientLabelOff);
// The library's outside services (launcher, program search, message box); null: its own again.
void Set_Hooks(const KVU_Hooks* hooks);

}  // namespace kvutil32
