// The desktop's printers for the Printer object, installed by the program at start-up.
#pragma once

namespace printer {
// Offers the desktop print system's printers beside the virtual printer, and has the machine's
// font collection tell the symbol faces (Face_Charset).
void Install_Desktop_Printers();
}  // namespace printer
