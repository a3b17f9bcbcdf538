#pragma once
// The partner programs the links talk to: the spreadsheets Excel, Lotus 1-2-3 and Quattro Pro and
// the word processors Word and WordPerfect, known by their link service names. On this desktop the
// spreadsheet partner "EXCEL" is played by LibreOffice Calc and the word processor "WINWORD" by
// LibreOffice Writer, both reached through the partner bridge (platform/partners); the other three
// answer as not installed.
//
// Here: the partner table, how a link string is taken apart, whether a partner runs, where it is
// installed, whether a document can be reached over a link, the documents opened in one pass over
// the links, and the forms a path takes inside partner commands.

#include <array>
#include <string>

#include "platform/basic/basic.h"

struct Partner_Program {
  const char* service;       // link service name in link strings ("EXCEL")
  const char* other_name;    // a further name Is_Application_Running accepts ("" for none)
  const char* title_word;    // sought in the partner's window titles
  const char* program_file;  // program file name ("EXCEL.EXE")
  const char* display_name;  // the name in message parameters ("Excel")
  const char* command_link;  // the link topic commands go to ("EXCEL|System")
  bool spreadsheet;          // a remote link may come from it
};

// The five partners, in the order Excel, Lotus 1-2-3, Quattro Pro, Word, WordPerfect.
const std::array<Partner_Program, 5>& Partner_Programs();
// The partner a name stands for: its service name, its further name or its program file name, in
// any letter case, with or without ".EXE"; nullptr for any other name.
const Partner_Program* Find_Partner(const std::string& name);

// ---- the settings' partner table -------------------------------------------------------------
// KV.INI section [Partners]: one key per service name whose value is the program that plays the
// partner ("EXCEL=/usr/bin/soffice"). A missing key takes the default: the desktop's LibreOffice
// for EXCEL and WINWORD, nothing for the others; an empty value means not installed. Only these
// programs are ever started for a partner.
std::string Partner_Program_Path(const std::string& service);
// The name messages give a partner: the program the user sees play it, from the partner table
// ("LibreOffice Calc" or "LibreOffice Writer" for the office suite, else the set program's file
// name), the partner's own name when none is set. A name outside the table stands as it is.
std::string Partner_Shown_Name(const std::string& name);
// The partner table's program for the partner, "" when the name is no partner, the program is not
// set or is not an executable file.
std::string Installed_Partner_Program(const std::string& name);
// Starts the partner with its document open (an empty document: just the partner), waiting at
// most `timeout_ms` for it to answer on its command link. True when it answers; false with `why`
// when the name is not in the partner table, the partner is not installed or does not come up.
bool Start_Partner_Program(const std::string& name, const std::string& document, std::string& why,
                           int timeout_ms = 30000);
// The partner's reference to a range of the active document ("copy" in the partner): its link
// reference, service "|" topic "!" item, goes on the clipboard for Paste Link. False with `why`
// when the partner does not answer or refuses the sheet or range; the clipboard then keeps what
// it held.
bool Copy_Partner_Reference(const std::string& name, const std::string& sheet, const std::string& range,
                            std::string& why);
// Before the program ends the partners it started: each partner document with changes not saved
// yet (the links pasted into it among them) is saved when the user says so (message 776); nothing
// changed in a partner document is discarded without asking.
void Save_Changed_Partner_Documents();
// What a partner of another process copied or cut on its command link (its "Selection" item):
// the link reference of a spreadsheet's selection, the document path of a word processor. The
// program's clipboard cannot receive it from another process. "" when the partner gives none.
std::string Partner_Copied_Text(const std::string& command_link);

// ---- the helpers the link code shares --------------------------------------------------------
// A running partner whose title holds the title word of `name` (a service or program file name; a
// name outside the table is sought as itself).
bool Is_Application_Running(const std::string& name);
// The file version's major and minor number ("16.0"), or "" when the file gives none; the partner
// programs of this desktop give none.
std::string Get_Module_Version(const std::string& file_name);
// The program's full path ("" when it is not installed): the settings' partner table stands for
// the installed programs' register.
std::string App_Path_From_Registry(const std::string& program);
// True when the document cannot be reached over a link now (or a client file is being read);
// False when a conversation with the partner on the document's topic opens.
bool Probe_DDE_Server(const std::string& service, const std::string& text);
// The document path of a link text: the text after the first "|", up to the first "]", with the
// first "[" removed (a workbook's folder, "[", its name, "]" and a sheet name give the workbook).
std::string Link_Topic_File(const std::string& text);
// The topic a conversation opens: for "EXCEL" links the sheet without its folder ("EXCEL|[book]sheet"),
// other links as they stand.
std::string Link_Topic_Without_Folder(const std::string& link);
// True when the document was opened earlier in this pass; records it otherwise (five at most).
bool Document_Already_Opened(const std::string& path);
// A document that an office program started outside this program has open: its lock file stands
// beside it (".~lock." + file name + "#"), and the partner this program starts would stop at it to
// ask whether to open it anyway. Returns who holds it ("pat on workstation, 19.12.2026 21:30"),
// or "" when no lock stands there; `lock` gets the lock file's path. Callers ask only about a
// document that does not answer in this program's partner.
std::string Office_Lock_Holder(const std::string& path, std::string& lock);
// When the document is held so, the user is told (message 779, unless `told` is already True,
// which it then becomes) and True returned: its links are not connected, and no partner is
// started or asked to open it.
bool Tell_Document_Held_Elsewhere(const std::string& path, basic::Int16& told);
// The documents opened in the current pass over the links: 1-5, upper-cased paths or "".
extern basic::Array1<std::string> gOpenedDocuments;
// The path in its short form; on this desktop a path is its own short form.
std::string Short_Path_Name(const std::string& path);
// The path as a word processor's field code inside a macro string writes it: each single
// backslash doubled up to the first pair, and the whole between doubled quotes when it holds a
// blank.
std::string Word_Field_Path(const std::string& path);
// The spreadsheet's colour index of a palette colour; 0 for a colour outside the palette.
basic::Int16 Excel_Color_Index(basic::Int32 colour);
