#include "platform/integration/integration.h"

namespace integration {
void GetMruEntry(basic::Int32, basic::Int16, std::string&, basic::Int32) {}
void SignOut(basic::Int32) {}
}  // namespace integration
