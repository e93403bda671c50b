// Preloaded by scripts/mutants.sh into the programs it runs once per mutant: before the program's
// main, it starts a virtual X server for this run alone and points DISPLAY at it, so that runs
// side by side never share a server. On a shared one they see each other: the keyboard tests hold
// keys and change the keyboard's mapping for every window on it, and a window that takes the
// focus takes it from another run's window, so a run would fail or pass by what the run beside it
// did.
//
// KELVARIN_MUTANTS_OWN_DISPLAY names the server's screen (for example 1920x1080x24) and
// KELVARIN_MUTANTS_PROGRAM the program whose runs get one: the preload reaches every process the
// script starts with it (nice, xvfb-run, the runner and its shared server, the programs' own
// children), and only the program's runs are to have a server of their own. Without them a run
// goes on the DISPLAY it was given. The server ends with the run: the kernel tells it to when the
// run's main thread ends, however the run ends (a crash, a signal, the runner's time-out).
#define _GNU_SOURCE

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <unistd.h>

enum { DisplayDigits = 16 };

// Runs in the child: becomes the server, which writes its display number to the pipe once it
// accepts clients (-displayfd).
static void becomeServer(int readEnd, int writeEnd, const char* screen, pid_t parent) {
    close(readEnd);
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
        _exit(1);
    }
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    // The server itself needs no preload.
    unsetenv("LD_PRELOAD");
    char fd[DisplayDigits];
    snprintf(fd, sizeof fd, "%d", writeEnd);
    // -ac: the run's own programs are its only clients, and none of them has a cookie to show.
    execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-ac",
           "-noreset", (char*)NULL);
    _exit(1);
}

// Whether this process runs the program at that path (after links: the runner may name it by
// another path than the script).
static bool runsTheProgram(const char* program) {
    char wanted[PATH_MAX];
    char running[PATH_MAX];
    if (realpath(program, wanted) == NULL) {
        return false;
    }
    const ssize_t length = readlink("/proc/self/exe", running, sizeof running - 1);
    if (length <= 0) {
        return false;
    }
    running[length] = '\0';
    return strcmp(wanted, running) == 0;
}

__attribute__((constructor)) static void startOwnDisplay(void) {
    const char* screen = getenv("KELVARIN_MUTANTS_OWN_DISPLAY");
    const char* program = getenv("KELVARIN_MUTANTS_PROGRAM");
    if (screen == NULL || screen[0] == '\0' || program == NULL || !runsTheProgram(program)) {
        return;
    }
    int ends[2];
    if (pipe(ends) != 0) {
        return;
    }
    const pid_t parent = getpid();
    const pid_t server = fork();
    if (server == 0) {
        becomeServer(ends[0], ends[1], screen, parent);
    }
    close(ends[1]);
    char number[DisplayDigits];
    size_t got = 0;
    ssize_t n = 0;
    while (got < sizeof number - 1 && (n = read(ends[0], number + got, 1)) == 1 &&
           number[got] != '\n') {
        ++got;
    }
    close(ends[0]);
    if (server < 0 || got == 0) {
        // No server of its own: the run goes on with the shared one, as without this file.
        fprintf(stderr, "own_display: no X server could be started; using DISPLAY as given\n");
        return;
    }
    number[got] = '\0';
    char display[DisplayDigits + 1];
    snprintf(display, sizeof display, ":%s", number);
    // The run's own children (a shell it starts) inherit the display.
    setenv("DISPLAY", display, 1);
}
