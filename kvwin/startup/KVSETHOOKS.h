#pragma once
// The settings file's services that the program's start-up installs: Save as Default of the
// Assumptions and Calculations dialogs, the yearly limits shared through the working folder's
// settings file, and the calculation options and print settings read with the user's settings.

// Installs them (the start-up wiring of the program; tests that start the program without a screen).
void Install_Settings_File_Services();
