# Reads CTest's log (--output-on-failure) and prints a line for each test that did not pass:
# "hung <name>" when CTest ended it at its time-out, "silent <name>" when it failed (its status
# not 0) printing nothing at all, "failed <name>" otherwise (a failure with output, a crash, a
# test not run).
# A test's output follows its result line and runs to the next test's lines or CTest's summary.
function finish() {
    if (name != "") {
        print (hung ? "hung" : printed || !plainFailure ? "failed" : "silent"), name
    }
    name = ""
}
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
    finish()
    if ($0 !~ / Passed +[0-9.]+ sec$/) {
        name = $4
        printed = 0
        plainFailure = ($0 ~ /\*\*\*Failed +[0-9.]+ sec$/)
        hung = ($0 ~ /\*\*\*Timeout /)
    }
    next
}
/^ *Start +[0-9]+: / || /^[0-9]+% tests passed/ {
    finish()
    next
}
name != "" && NF > 0 {
    printed = 1
}
END {
    finish()
}
