#pragma once
// Services of neighbouring areas that the worksheet window calls, declared in one place: remote-link
// colouring and questions, the annualization factor text, activity selection, the watch window
// test, and the flags of the child window management and the main window it reads.

#include <string>

#include "platform/basic/basic.h"

class frmWsTemplate;

basic::Int16 Any_DDE_Links();
// The text colour of a cell with its link colouring, its link description and link index.
basic::Int32 Cell_Link_Info(basic::Int16 item, basic::Int16 worksheet, basic::Int16 row, basic::Int16 column,
                            basic::Int32 text_color, basic::Int32 back_color, std::string& description, basic::Int16& link);
// 0 when the cell receives no remote data, else the button of the question asked.
basic::Int16 Confirm_Overwrite_Remote_Link(frmWsTemplate& form, basic::Int16 worksheet, basic::Int16 row,
                                           basic::Int16 column);
std::string Annualization_Factor_Text(basic::Int16 period);
void Select_Window_Activity(frmWsTemplate& form);
basic::Int16 Is_Watch_Window(const frmWsTemplate& form);

// The child window management's and the main window's flags the worksheet window reads.
extern basic::Int16 gSavedWindowCount;     // saved window placements still to be restored
extern basic::Int16 gReshowingWindows, gHidingWindows, gArranging;
extern basic::Int16 gLetterWindowState;    // 1: the client letter window is shown
extern basic::Int16 gActivitiesWindowOpen, gFromActivitiesForm;
// The worksheet whose window the individual activities window reopens when it closes.
extern basic::Int16& gActivitiesReturnWs;  // the activities window's gActivitiesOpenedFromWs
// The K-1 line and the activity item a window goes to when its grid next gets the focus (0 none).
extern basic::Int16 gPendingK1Line, gPendingActivityItem;
// A double click on a line of the activity list (44) or the activity-item listing (-3) opens the
// Individual Activities window on that activity: gActivitiesFromList is -1 then, and
// gActivitiesReturnMode says where the window goes back to (2 the activity list, 1 the listing);
// from the listing, gPendingActivity is the activity and gPendingActivityItem the item of the line.
extern basic::Int16 gActivitiesFromList, gPendingActivity;
extern basic::Int16& gActivitiesReturnMode;  // gActivitiesOpenMode
// The activity item each line of the activity-item listing (-3) shows, line 1 first.
extern basic::Array1<basic::Int16> gAllowedListItems;
// An item window closed by the user goes back to the Individual Activities window (28) unless
// it was opened from the worksheet list; gReturnToActivities is set while it does.
extern basic::Int16 gReturnToActivities, gOpenFromList;
constexpr basic::Int16 kActivitiesFormWs = 28;
extern basic::Int16 gStartupDone;          // the splash form has gone
basic::Int16 Letter_Exists();
