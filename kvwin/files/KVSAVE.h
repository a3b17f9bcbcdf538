#pragma once
// Save Client File, Save Client File As, the Save As dialog service and the question whether to
// save the changes.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

// The common-dialog settings that carry a file dialog's input and result.
struct File_Dialog_Settings {
  std::string file_name, title, filter, default_ext, initial_dir, help_file;
  basic::Int32 filter_index = 1, flags = 0, help_command = 0, help_context = 0;
};
extern File_Dialog_Settings gFileDialog;  // the main window's dialog control CD

// The file dialog as the file commands call it: save flag (-1 save, 0 open), the settings (name,
// flags and filter index in and out), whether the password fields are shown, the password (in and
// out) and the cancelled flag. Returns 0 when a name was chosen. The program installs the utility
// library's dialog; tests answer in its place.
using File_Name_Dialog = std::function<basic::Int32(basic::Int16 save, File_Dialog_Settings& settings,
                                                    basic::Int16 password_fields, std::string& password,
                                                    basic::Int16& cancelled)>;
File_Name_Dialog& File_Name_Dialog_Hook();

// The settings that choose a dialog's first folder, as the start-up reads them and the client-files
// folder dialog changes them: the administrator's folder (Default_Data_Directory of the working
// folder's settings file) and the user's (of the user's settings file), and the switches
// Use_Admin_Dir_As_Def_Dir and Use_Last_Dir_As_Def_Dir.
extern std::string& gAdminDataFolder;
extern std::string& gUserDataFolder;
extern basic::Int16& gUseAdminFolder;
extern basic::Int16& gUseLastFolder;

// The folder a file dialog of the file commands opens in (the settings choose it).
std::string First_Dialog_Folder();
// The user's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents, else the home folder).
std::string Documents_Folder();

void Save_Client_File();
void Save_Client_File_As();
basic::Int32 Choose_Save_File(File_Dialog_Settings& settings, basic::Int16& cancelled);
// answer: 0 nothing had changed, 6 saved, 7 changes discarded, 2 cancelled.
void Ask_Save_Changes(basic::Int16& answer);
// The calculation's notices about the plan's data (Roth conversion, state entries the
// specification needs).
void Show_Plan_Checks();

// The text of a failed save: the file, the platform's text for the error and what the preparer can
// do about it. Nothing on disk was changed by such a save.
std::string Save_Failure_Text(const std::string& path, int error);
// What the commands show of a failed write: the box with that text.
std::function<void(const std::string& title, const std::string& text)>& File_Error_Box_Hook();

void Reset_Save_Commands();
