// Metafile playback with the caller's scaling, and graph metafiles to PDF content operators.
#include <string>

#include "platform/draw/draw.h"
#include "platform/draw/graph_pdf.h"

#include "kvutil32/KVU_INTERNAL.h"

namespace {

int Letter_Record(draw::HDC dc, draw::HANDLETABLE* table, const draw::METARECORD* record,
                  int nObj, std::intptr_t data);

}  // namespace

// Plays one record of a letter page unchanged, except the records that set the mapping mode, the
// window extent and the viewport extent: the caller's scaling stays in force. Always continues.
KVU_EXPORT std::int32_t EnumMetaFileLetter(void* dc, void* handleTable, const void* record,
                                           std::int32_t objectCount, void* /*data*/) {
  try {
    auto* r = static_cast<const draw::METARECORD*>(record);
    if (!r || !draw::IsValidDC(static_cast<draw::HDC>(dc)) || !handleTable) return 1;
    std::uint16_t fn = draw::Record_Function(r);
    if (fn == draw::META_SETMAPMODE || fn == draw::META_SETWINDOWEXT ||
        fn == draw::META_SETVIEWPORTEXT) {
      return 1;
    }
    draw::PlayMetaFileRecord(static_cast<draw::HDC>(dc),
                             static_cast<draw::HANDLETABLE*>(handleTable), r, objectCount);
  } catch (...) {
    // A record that cannot be played is left out; the page goes on.
  }
  return 1;
}

KVU_EXPORT std::int32_t PlayOrvMetaFile(void* dc, void* metafile) {
  try {
    auto* hdc = static_cast<draw::HDC>(dc);
    auto* mf = static_cast<draw::HMETAFILE>(metafile);
    if (draw::IsValidDC(hdc) && draw::IsValidMetaFile(mf)) {
      draw::EnumMetaFile(hdc, mf, Letter_Record, 0);
    }
  } catch (...) {
  }
  return 1;
}

// Converts a graph's metafile to PDF page-content operators for the area (width, height at
// x, y, in points) of the page. Every conversion starts from a clean state.
KVU_EXPORT KVU_Text GraphWmftoPdf(void* dc, void* metafile, std::int16_t viewportWidth,
                                  std::int16_t viewportHeight, std::int16_t originX,
                                  std::int16_t originY) {
  std::string ops;
  try {
    ops = draw::Graph_Meta_File_To_Pdf(static_cast<draw::HDC>(dc),
                                       static_cast<draw::HMETAFILE>(metafile), viewportWidth,
                                       viewportHeight, originX, originY);
  } catch (...) {
    ops.clear();  // out of memory: an empty text
  }
  return kvu::Make_Text(ops);
}

namespace {

int Letter_Record(draw::HDC dc, draw::HANDLETABLE* table, const draw::METARECORD* record,
                  int nObj, std::intptr_t data) {
  return EnumMetaFileLetter(dc, table, record, nObj, reinterpret_cast<void*>(data));
}

}  // namespace
