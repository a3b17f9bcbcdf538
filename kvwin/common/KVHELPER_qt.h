#pragma once
// The application-wide mouse pointer and the system beep of the window layer: installed once at
// start-up, after the application object exists.

// Installs the override-cursor pointer behind Mouse_Pointer / Set_Mouse_Pointer and the beep
// behind Beep.
void Install_Qt_Pointer_And_Beep();
// The beep of the running application (none once its application object has gone).
void Qt_Beep();
