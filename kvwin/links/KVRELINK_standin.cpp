// Stand-in for the renaming of links in other documents after Save As; the remote application
// control replaces it. Until then no other document holds links to a plan, so nothing is renamed;
// the DDE topic is kept as the text of the path.
#include "kvwin/links/KVRELINK.h"

#include "kvwin/files/KVFILECMD.h"

#define KV_STANDIN


KV_STANDIN void Rename_Links_After_Save_As() { gLinkRenameFailed = 0; }
