#pragma once
// The file commands that start-up calls (the client file commands define them): opening the plan
// named by gFilePath, and opening the file that the command line (or a second copy) named.

// Opens the client file named by gFilePath; gClientFile holds its path when the plan loaded and
// is "" otherwise.
void Retrieve_Client_File();
// Reads Setup Command_Line_File of the data folder's KV.INI; when it names a file, clears the key,
// takes a "/GOTOWS(n)" worksheet number out of it and opens the file.
void Open_Start_Up_File();
