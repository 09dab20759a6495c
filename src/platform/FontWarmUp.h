#pragma once
#include <functional>
#include <memory>

// The system's font list is read on a thread of its own while the application connects to the
// display, so that the first line of text in the window does not wait for it: first the font
// configuration, then, once the application exists, Qt's own list (whose functions may be called
// from any thread). Only the list is prepared here; each thread still loads the faces it draws with.
class FontWarmUp {
public:
    // Other work for the same thread, done in the gaps of its own: once the configuration is read, until
    // the application exists; then, after Qt's list is filled, until finish(). `yield` turns true
    // when it is to return, as soon as it can; it returns true once it is done.
    using SideWork = std::function<bool(const std::function<bool()>& yield)>;

    // Starts reading the font configuration.
    explicit FontWarmUp(SideWork sideWork = {});
    ~FontWarmUp(); // as finish()
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The application object exists: Qt's list may be filled now.
    void applicationReady();
    // Returns once the font configuration has been read. Any use of a font before that would read the
    // whole configuration a second time beside the thread, since fontconfig keeps only the first.
    void waitForConfiguration();
    // Stops the side work and waits for the thread; Qt's list is left to be filled on first use when
    // the thread has not begun it. Called before the application object goes away.
    void finish();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};
