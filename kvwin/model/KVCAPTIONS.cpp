#include "kvwin/model/KVCAPTIONS.h"

basic::Array1<std::string> gRowCaptions{{1, kCaptionRows}};
basic::Array1<basic::Int16> gRowHelpIds{{1, kCaptionRows}};
basic::Array1<basic::Int16> gRowKinds{{1, kCaptionRows}};
basic::Array1<basic::Int16> gRowTypeDefaults{{1, kCaptionRows}};

void Reset_Row_Captions() {
  gRowCaptions.ReDim({{1, kCaptionRows}});
  for (long i = 1; i <= kCaptionRows; ++i) gRowCaptions(i) = std::string(36, ' ');
  gRowHelpIds.ReDim({{1, kCaptionRows}});
  gRowKinds.ReDim({{1, kCaptionRows}});
  gRowTypeDefaults.ReDim({{1, kCaptionRows}});
}
