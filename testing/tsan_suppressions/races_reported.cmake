# What the test tsan_suppressions_keep_our_races looks for in the probe's
# output: both races, in the order the probe runs them, each by the summary
# line that ends its report ("SUMMARY: ThreadSanitizer: data race <file>:<line>
# in <function>"). The function is spelled as the runtime's symbolizer
# spells it: GCC's runtime gives the bare name ("in CountInOurCode"),
# clang's the qualified name with its parameters ("in
# testing_tsan_suppressions::(anonymous namespace)::CountInOurCode()"). So
# the pattern takes any text of that line before the name. [^\n] keeps each
# part on one line: only the summary line holds both "data race" and " in ".
set(ORVEX_TSAN_RACES_REPORTED
    "data race [^\n]* in [^\n]*CountInOurCode.*data race [^\n]* in [^\n]*CountInASlot")
