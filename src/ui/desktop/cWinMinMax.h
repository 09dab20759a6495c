#pragma once
// Size limits of a window while the user drags its frame. A limit counts only while it is above 0, so
// writing 0 lifts it again; the window's own limits come back where none is set and after Detach.
// The limits are those of the window's client area (the frame belongs to the desktop).
#include <QPointer>
#include <QSize>
#include <QWidget>

class cWinMinMax {
public:
    cWinMinMax() = default;
    // Lets go without touching the window, which may be going away itself (the limits are its own
    // from then on).
    ~cWinMinMax() = default;
    cWinMinMax(const cWinMinMax&) = delete;
    cWinMinMax& operator=(const cWinMinMax&) = delete;

    void Attach(QWidget* window);
    void Detach();

    // The height when maximized. Qt has no maximized size of its own: it caps the height as a whole.
    int MaxHeight() const { return m_maxHeight; }
    void setMaxHeight(int pixels) { set(m_maxHeight, pixels); }
    int MinTrackWidth() const { return m_minTrackWidth; }
    void setMinTrackWidth(int pixels) { set(m_minTrackWidth, pixels); }
    int MinTrackHeight() const { return m_minTrackHeight; }
    void setMinTrackHeight(int pixels) { set(m_minTrackHeight, pixels); }
    int MaxTrackHeight() const { return m_maxTrackHeight; }
    void setMaxTrackHeight(int pixels) { set(m_maxTrackHeight, pixels); }

private:
    void set(int& field, int pixels);
    void apply();

    QPointer<QWidget> m_window;
    QSize m_ownMinimum, m_ownMaximum;
    int m_maxHeight = 0;
    int m_minTrackWidth = 0;
    int m_minTrackHeight = 0;
    int m_maxTrackHeight = 0;
};
