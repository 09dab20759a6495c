// Start-up to a shown main window, measured on the real executables: from the moment a process is
// started until the X server maps its first top-level window, and its resident memory then. Several
// programs are measured in turns (A B A B ...), so that a change in the machine's load hits all alike.
// Run under an X server without a window manager (Xvfb):
//   startup_to_window RUNS PROGRAM...
// Prints one line a program: "PROGRAM median_ms median_resident_kB".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

struct Sample {
    double ms = -1;
    long residentKb = 0;
};

long residentKb(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
    long kb = 0;
    if (FILE* f = std::fopen(path, "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmRSS:", 6) == 0)
                kb = std::atol(line + 6);
        std::fclose(f);
    }
    return kb;
}

pid_t launch(const char* program) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

Sample measure(const char* program) {
    Sample s;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server\n");
        std::exit(2);
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = launch(program);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(e);
        if (mapped) {
            s.ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    usleep(300000); // resident memory once the window is up and painted
    s.residentKb = residentKb(pid);
    stop(pid);
    xcb_disconnect(c);
    return s;
}

// The CPU time the process has used so far, in clock ticks.
long cpuTicks(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    long utime = 0, stime = 0;
    if (FILE* f = std::fopen(path, "r")) {
        // The fields after the command's name, which is in parentheses and may hold blanks.
        char line[1024];
        if (std::fgets(line, sizeof line, f))
            if (const char* after = std::strrchr(line, ')'))
                std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
        std::fclose(f);
    }
    return utime + stime;
}

void warmUp(const char* program) {
    const pid_t pid = launch(program);
    // Left running until it has been idle for a second (at most 60 s): a first start may have work to
    // finish, such as saving the reminders that fell due, and one stopped in the middle of a save would
    // make every later start ask about the interrupted save instead of showing its window.
    sleep(2);
    long before = cpuTicks(pid);
    for (int waited = 0; waited < 58; ++waited) {
        sleep(1);
        const long now = cpuTicks(pid);
        if (now == before)
            break;
        before = now;
    }
    stop(pid);
}

template <typename T> T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_to_window RUNS PROGRAM...\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const int programs = argc - 2;
    std::vector<std::vector<double>> ms(static_cast<size_t>(programs));
    std::vector<std::vector<long>> kb(static_cast<size_t>(programs));
    // Each program is started once first and left running a few seconds, as a user's earlier start:
    // what a start keeps for the next one (the theme's pictures) is then there, as it is for users.
    for (int p = 0; p < programs; ++p)
        warmUp(argv[2 + p]);
    for (int run = 0; run < runs; ++run) {
        for (int p = 0; p < programs; ++p) {
            const Sample s = measure(argv[2 + p]);
            if (s.ms < 0) {
                std::fprintf(stderr, "%s showed no window\n", argv[2 + p]);
                return 1;
            }
            ms[size_t(p)].push_back(s.ms);
            kb[size_t(p)].push_back(s.residentKb);
        }
    }
    for (int p = 0; p < programs; ++p)
        std::printf("%s %.1f %ld\n", argv[2 + p], median(ms[size_t(p)]), median(kb[size_t(p)]));
    return 0;
}
