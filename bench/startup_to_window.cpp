// Start-up to a shown main window, measured on the real executable: from the moment the process is
// started until the X server maps its first top-level window. Run under an X server without a window
// manager (Xvfb): startup_to_window PROGRAM [RUNS]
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

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_to_window PROGRAM [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "no X server\n");
            return 2;
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(argv[1], argv[1], static_cast<char*>(nullptr));
            _exit(127);
        }
        double elapsed = -1;
        while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
            const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(e);
            if (mapped) {
                elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                              .count();
                break;
            }
        }
        // Resident memory once the window is up.
        usleep(300000);
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
        if (FILE* f = std::fopen(path, "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, "VmRSS:", 6) == 0)
                    std::printf("  resident: %s", line + 6);
            std::fclose(f);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        xcb_disconnect(c);
        if (elapsed < 0)
            return 1;
        ms.push_back(elapsed);
        std::printf("run %d: %.1f ms\n", run + 1, elapsed);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("median: %.1f ms\n", ms[ms.size() / 2]);
    return 0;
}
