#pragma once
// The window layer's part of the links between programs: the event loop watches every link
// socket and hands a readable one to the link layer, and one the link server waits to write to
// (a peer that has not read all it was sent) once it has room.
namespace dde {
void Install_Qt_Watcher();
}
