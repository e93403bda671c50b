// Preloaded by scripts/mutants.sh into the programs it runs once per mutant: when the mutant the
// runner turned on is one an earlier program already killed, the program ends at once, before
// any test or game runs, and costs a start instead of a whole run. A mutant needs one program
// that fails with it; the slow programs would otherwise replay every mutant the quick ones kill.
//
// mull turns a mutant on by setting the environment variable named after the mutant's
// identifier (the mutant_id of its SQLite report) to "1". KELVARIN_MUTANTS_KILLED names a file
// of such identifiers, one a line; without it the program runs as it would.
#define _POSIX_C_SOURCE 200809L

#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

// The run ends as a pass: the script drops the rows of these runs from the report afterwards,
// as no test ran.
enum { SkippedStatus = 0 };

static bool namesTheMutantOn(FILE* list) {
    char* line = NULL;
    size_t capacity = 0;
    ssize_t length = 0;
    bool on = false;
    while (!on && (length = getline(&line, &capacity, list)) > 0) {
        if (line[length - 1] == '\n') {
            line[length - 1] = '\0';
        }
        on = line[0] != '\0' && getenv(line) != NULL;
    }
    free(line);
    return on;
}

__attribute__((constructor)) static void skipKilledMutant(void) {
    const char* path = getenv("KELVARIN_MUTANTS_KILLED");
    if (path == NULL) {
        return;
    }
    FILE* list = fopen(path, "r");
    if (list == NULL) {
        return;
    }
    const bool killed = namesTheMutantOn(list);
    fclose(list);
    if (killed) {
        // _exit: no exit handlers, so no coverage profile is written either.
        _exit(SkippedStatus);
    }
}
