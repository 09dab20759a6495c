#pragma once
// What the windows keep for the program's life beside the data: where the start-up and the exit
// stand, how many modal windows are open, what the editors remember between openings, and the
// interface font. The application owns one; each window takes the part it uses.
#include <QString>

// The interface font and its script (0..6), from [General] Font and Charset at start-up; the script
// changes at once in the settings window, the font only at the next start.
struct InterfaceFontChoice {
    QString Family;
    int Script = 0;
};

// The task and list editors' memory between their openings.
struct EditorMemory {
    QString LastTaskType;
    int LastRootListIcon = 0;
    int LastChildListIcon = 2;
};

struct WindowState {
    bool IsStarting = true;
    bool IsExiting = false;
    bool StartedHidden = true;
    int OpenDialogCount = 0; // modal windows open now; no reminder fires meanwhile
    EditorMemory Editors;
    InterfaceFontChoice Font;
};
