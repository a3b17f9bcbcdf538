#pragma once
// The settings file KV.INI: the program's options held in globals that the rest of the program
// reads, loaded when the first worksheet window opens (Load_Settings), written back at exit
// (Save_Settings) and brought up to date when another program version wrote the file
// (Upgrade_Settings). Every key is read with its own default through the private-profile layer;
// a damaged file or value reads as the defaults and never stops the program.

#include <functional>
#include <optional>
#include <string>

#include "platform/basic/basic.h"

using basic::Int16;
using basic::Int32;

// ---- the file ---------------------------------------------------------------------------------
// Readers and writers of the settings file in use (gIniPath) or of an explicit path.
std::string Ini_String(const std::string& section, const std::string& key, const std::string& fallback,
                       const std::string& path = "");
// A key of up to 4095 characters (the stored header and footer texts).
std::string Ini_Long_String(const std::string& section, const std::string& key, const std::string& fallback);
// A whole-number key held in 16 bits; a value outside -32768 to 32767 reads as the default.
Int16 Ini_Int(const std::string& section, const std::string& key, Int16 fallback, const std::string& path = "");
Int32 Ini_Long(const std::string& section, const std::string& key, Int32 fallback, const std::string& path = "");
// A decimal key read by its leading number (blanks skipped; no number gives 0).
double Ini_Number(const std::string& section, const std::string& key, const std::string& fallback,
                  const std::string& path = "");
// Writes one key (std::nullopt deletes it); false when the file could not be written.
bool Ini_Write(const std::string& section, const std::string& key, const std::optional<std::string>& value,
               const std::string& path = "");
// Numbers as plain decimal text ("-1", "8", "10.5").
std::string Number_Text(double value);

// The numeric value of a version text: its leading decimal number, 0 when it starts otherwise.
double Version_Value(const std::string& version);

// ---- folders and names ------------------------------------------------------------------------
extern std::string gWorkingDir;        // the working folder, holds the template KV.INI
extern std::string gTempDir;           // the temporary folder
extern std::string gBuiltInClientDir;  // the documents folder + "Karvel/"
extern std::string gAdminClientDir;    // the administrator's client-files folder
extern std::string gDefaultClientDir;  // the default client-files folder
extern std::string gClientFolder;      // the folder last used for client files
extern std::string gFilePattern;       // the Retrieve list's pattern
extern Int16 gUseLastDirAsDefault;
extern Int16 gUseAdminDirAsDefault;

// ---- view and window options ------------------------------------------------------------------
extern Int16 gCloseOrMinimize;     // Escape in a child window: 0 nothing, 1 close, 2 minimize
extern Int16 gSaveDesktop;
extern Int16 gUseSameWindow;
extern Int16 gShowWsStructure;
extern Int16 gLetterStdToolbarVisible;
extern Int16 gLetterFormatToolbarVisible;
extern Int16 gRulerVisible;
extern Int16 gToolbarVisible;
extern Int16 gTabBarPos;            // 0 hidden, 1 top, 2 bottom
extern Int16 gWorksheetListAlign;   // 0 hidden, 3 left, 4 right
extern Int16 gReverseSort;
extern Int16 gSortColumn;
extern Int16 gPeekMode;
extern Int16 gViewMode;
extern Int32 gFileRectLeft, gFileRectTop, gFileRectRight, gFileRectBottom;
extern Int16 gLinkTimeout;          // seconds
extern Int16 gLinkSaveSame;
extern Int16 gBackupInterval;       // minutes, 0 off
extern Int16 gEnableFilePassword;
extern Int16 gAutoWebUpdate;        // -1 every start, 1, 7, 30 days, 0 never
extern Int16 gPassiveFtp;
extern Int16 gSupplyDefaultHdrFtr;
extern Int16 gFilingStatus;         // filing status of an annualization analysis

// ---- fonts and colours ------------------------------------------------------------------------
extern std::string gScreenFontName;
extern float gScreenFontSize;
extern Int16 gScreenFontBold;
extern Int16 gScreenFontItalic;

constexpr int kColorAreas = 18;
// The 18 area colours of the worksheet grids (decimal RGB values), in the key order of section
// [Colors]; Area_Color(i) is the global of area i.
extern Int32 gColorInputCellBack, gColorInputCellText, gColorInputLinkTo, gColorInputLinkFrom;
extern Int32 gColorCalcCellBack, gColorCalcCellText, gColorCalcLinkFrom, gColorCellGrid, gColorCellUnderline;
extern Int32 gColorActiveCellBack, gColorActiveCellText, gInputTitleBackground, gColorInputTitleText;
extern Int32 gColorCalcTitleBack, gColorCalcTitleText, gColorTitleGrid, gColorRemoteLinkTo, gColorRemoteLinkFrom;
Int32& Area_Color(int area);
extern const char* const kColorKeys[kColorAreas];
extern const Int16 kColorDefaultEntries[kColorAreas];  // Color_Palette entry of each default
extern Int16 gUnderlines;
extern Int16 gColorViruruzLinks;
extern Int16 gColorRemoteLinks;
extern Int16 gGradientBackground;
extern float gRowHeightFactor;  // 1, 1.25, 1.5 or 1.75

// ---- what the main window supplies ------------------------------------------------------------
struct Settings_Window_Hooks {
  // Enables or disables the backup timer; returns whether it runs afterwards.
  std::function<bool(bool enable)> backup_timer;
  // The main window's restored rectangle in twips; false when it cannot be had.
  std::function<bool(Int32& left, Int32& top, Int32& width, Int32& height)> window_rect;
  // The main window's state: 0 normal, 1 minimized, 2 maximized.
  std::function<Int16()> window_state;
  // Applies the loaded view options to the main window (toolbars, tab bar, worksheet list).
  std::function<void()> apply_layout;
  // Whether the program runs over a remote desktop connection.
  std::function<bool()> remote_session;
};
Settings_Window_Hooks& Settings_Hooks();

// ---- the routines -----------------------------------------------------------------------------
void Load_Settings();
void Save_Settings();
void Upgrade_Settings();
void Load_Nonres_Spec_List();
// Section Graph into the graph settings; the graph window leaves the worksheets in use and the
// print list.
void Load_Graph_Settings();
// Section Prints, Print_Ws_List: each window number listed is marked for printing.
void Load_Print_Ws_List();
// Copies one file into a folder (made one level deep when missing); message 604 when it fails.
void Copy_File_Into_Folder(const std::string& name, const std::string& source_folder, std::string target_folder,
                           bool replace);

// Back to the values before any load (tests).
void Reset_Settings();
