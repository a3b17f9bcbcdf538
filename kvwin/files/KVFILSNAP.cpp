// The open plan kept whole before a client file is read, and put back when the read fails: every
// variable the registry names as the open plan's.
#include "kvwin/files/KVFILSNAP.h"

#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"

Plan_Snapshot Take_Plan_Snapshot() {
  // Only a plan read starts from the new plan; the other reads add to the open plan, which is
  // copied whole.
  const bool plan_read = !gMergeMode && !gReadingTemplate && !gPlainFileMode;
  Plan_Snapshot snapshot{plan_state::Keep_Plan(plan_read)};
  if (plan_read) {
    Set_Aside_Remote_Link_Conversations();
    snapshot.conversations_aside = true;
  }
  return snapshot;
}

void Restore_Plan_Snapshot(Plan_Snapshot& snapshot) {
  if (!snapshot.kept) return;
  // The read's conversations end before the plan is back, so that nothing they bring reaches it;
  // what the plan's brought meanwhile is stored once the read is over.
  if (snapshot.conversations_aside) End_Remote_Link_Set_Aside(true);
  snapshot.conversations_aside = false;
  snapshot.kept->Put_Back();
  // The notes of the first window show their marks again (a plan read took them away).
  Set_Note_Marks_Of(0, kFederalWs);
  // The read began as a new client does, the main window's caption without the client: it names
  // the plan put back again.
  Set_Main_Caption(0);
}

void Start_Plan_Read_From_New_Plan() {
  if (plan_state::Kept_Plan* kept = plan_state::Open_Kept_Plan())
    kept->Start_New_Plan();
  else
    plan_state::Reset_To_New_Plan();
}
