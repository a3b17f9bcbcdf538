#pragma once
// The window layer's part of the links between programs: the event loop watches every link
// socket and hands a readable one to the link layer.
namespace dde {
void Install_Qt_Watcher();
}
