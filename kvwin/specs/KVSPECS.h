#pragma once
// The state specification globals the worksheet model reads: which specification is loaded in
// each slot (1 resident, 2 and up nonresident) and its years; the state specification code fills
// them.

#include <string>

#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gSpecYears;       // (slot 1-20) years of the loaded specification, 0 none
extern basic::Array1<basic::Int16> gSpecFirstYear;   // (slot 1-20) its first year
extern basic::Array1<std::string> gSpecDescription;  // (slot 1-20) its description
extern basic::Int16 gSpecSlot;                       // slot of the current specification work
extern basic::Int16 gSpecPrintYears;                 // latest years to print; non-zero while printing

// No specification loaded (tests).
void Reset_Spec_Globals();

// ---- header lines -------------------------------------------------------------------------------
// Off except while the plan assumptions read their comma list of case numbers: then a comma is an
// ordinary delimiter. Off, a comma ends the splitting and the rest comes back as one last field.
extern basic::Int16 gCommaFieldMode;
// Takes the next field off the front of the text; each character of delimiters is one delimiter.
void Next_Comma_Field(std::string& text, const std::string& delimiters, std::string& field);
// Parses an "SH" line into the pending header (KVSPECTAB.h) and gives the slot it names: a line
// holding ".NR" names slot 2 (gSpecSlot in a multi-nonresident plan), any other slot 1. The line
// is consumed.
void Parse_State_Spec_Header(std::string& line, basic::Int16& slot);
// True for a bare file name (no folder, drive or parent part): only such names, which come from
// files, are looked up in the program and data folders.
bool Plain_Spec_File_Name(const std::string& name);
// Parses the header of an installed specification file (KVDEFAUL.ST in the data folder, any other
// in the program folder); missing is -1 when the file cannot be opened or read, else 0.
void Read_Spec_File_Header(const std::string& name, basic::Int16& missing);
// The number of a version text for comparing two versions for equality: the value at the front of
// its last four characters ("2017.4" 17.4, "2017.4S" 7.4); 0 for a text shorter than 3. Trailing
// blanks are cut from the caller's text too.
double Spec_Version_Number(std::string& version);
