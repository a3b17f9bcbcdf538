# The yearly limits of data/limits/limits.txt, written into a generated header as one text that
# the program reads at start-up (the limits are part of the program, not a file beside it).
set(KV_LIMITS_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/limits/limits.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KV_LIMITS_SOURCE})
file(READ ${KV_LIMITS_SOURCE} KV_LIMITS_TEXT)
file(WRITE ${CMAKE_BINARY_DIR}/generated/kvlimits_text.h.new
  "// Generated from data/limits/limits.txt.\n#pragma once\ninline const char* const kYearlyLimitsText = R\"KVLIMITS(${KV_LIMITS_TEXT})KVLIMITS\";\n")
file(COPY_FILE ${CMAKE_BINARY_DIR}/generated/kvlimits_text.h.new ${CMAKE_BINARY_DIR}/generated/kvlimits_text.h
  ONLY_IF_DIFFERENT)
