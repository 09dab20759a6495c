/*
 * Attach records the window's own minimum and maximum sizes and lays the set limits over them;
 * each setter stores its value and applies again, and Detach puts the recorded sizes back, so one
 * window at a time carries the limits.
 */
#include "ui/desktop/cWinMinMax.h"

void cWinMinMax::Attach(QWidget* window) {
    Detach();
    if (!window)
        return;
    m_window = window;
    m_ownMinimum = window->minimumSize();
    m_ownMaximum = window->maximumSize();
    apply();
}

void cWinMinMax::Detach() {
    if (m_window) {
        m_window->setMinimumSize(m_ownMinimum);
        m_window->setMaximumSize(m_ownMaximum);
    }
    m_window = nullptr;
}

void cWinMinMax::set(int& field, int pixels) {
    field = pixels;
    apply();
}

void cWinMinMax::apply() {
    if (!m_window)
        return;
    m_window->setMinimumSize(m_minTrackWidth > 0 ? m_minTrackWidth : m_ownMinimum.width(),
                             m_minTrackHeight > 0 ? m_minTrackHeight : m_ownMinimum.height());
    int maxHeight = m_ownMaximum.height();
    // The tighter of the two height limits wins, never above the window's own maximum: MaxHeight
    // 600 and MaxTrackHeight 400 give 400.
    for (int limit : {m_maxHeight, m_maxTrackHeight})
        if (limit > 0)
            maxHeight = std::min(maxHeight, limit);
    m_window->setMaximumHeight(maxHeight);
}
