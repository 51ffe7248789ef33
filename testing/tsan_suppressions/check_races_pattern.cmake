# Holds the pattern of races_reported.cmake against the summary lines both
# compilers' ThreadSanitizer runtimes print for the probe's two races (taken
# from real runs of the probe, paths shortened), and against outputs it must
# not take: one race reported, and the two in the other order. Run by
# `cmake -P` in every flavour, as the probe itself is built in the tsan
# flavour alone.
include(${CMAKE_CURRENT_LIST_DIR}/races_reported.cmake)

set(report_end "==================\n")
set(gcc_first
    "SUMMARY: ThreadSanitizer: data race /src/race_probe.cpp:41 in CountInOurCode\n")
set(gcc_second
    "SUMMARY: ThreadSanitizer: data race /src/race_probe.cpp:45 in CountInASlot\n")
set(clang_first "SUMMARY: ThreadSanitizer: data race /src/race_probe.cpp:41:3 in \
testing_tsan_suppressions::(anonymous namespace)::CountInOurCode()\n")
set(clang_second "SUMMARY: ThreadSanitizer: data race /src/race_probe.cpp:45:3 in \
testing_tsan_suppressions::(anonymous namespace)::CountInASlot()\n")
# A report's own first line and a frame naming the function: neither is a
# summary line.
set(warning "WARNING: ThreadSanitizer: data race (pid=4242)\n")
set(frame_first "    #0 CountInOurCode /src/race_probe.cpp:41 (tsan_race_probe+0x1234)\n")
set(frame_second "    #0 CountInASlot /src/race_probe.cpp:45 (tsan_race_probe+0x5678)\n")

set(failures "")
foreach(case gcc clang)
  set(both "${warning}${frame_first}${${case}_first}${report_end}")
  string(APPEND both "${warning}${frame_second}${${case}_second}${report_end}")
  if(NOT both MATCHES "${ORVEX_TSAN_RACES_REPORTED}")
    string(APPEND failures "  ${case}'s spelling of both races is not taken\n")
  endif()
  set(first_only "${warning}${frame_first}${${case}_first}${report_end}${warning}${frame_second}")
  if(first_only MATCHES "${ORVEX_TSAN_RACES_REPORTED}")
    string(APPEND failures "  ${case}: the first race alone is taken for both\n")
  endif()
  set(reversed "${warning}${${case}_second}${report_end}${warning}${${case}_first}${report_end}")
  if(reversed MATCHES "${ORVEX_TSAN_RACES_REPORTED}")
    string(APPEND failures "  ${case}: the races in the other order are taken\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "races_reported.cmake:\n${failures}")
endif()
message(STATUS "the races pattern takes both spellings, and nothing less")
