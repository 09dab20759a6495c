#pragma once
// The rules by which settings values are decoded, the file created on a first start, and the colours.
// The file itself is SettingsFile; the values the windows keep are WindowSettings.
#include "base/Failure.h"
#include "settings/SettingsFile.h"
#include <QColor>
#include <array>

// A switch is on exactly when its numeric value equals 1.
bool IsSwitchOn(const QString& value);
// The [View] keys: shown when the numeric value is 0 (an absent key included).
bool IsViewShown(const QString& value);
// A number setting rounded to a whole number (halves to even); 0 for nonsense or out-of-range values.
int WholeNumber(const QString& value);

// Writes the 23 values of a first start, in their order; stops at the first value that cannot be
// written and returns that failure.
MaybeFailure CreateDefaultSettings(SettingsFile& settings);
// The prompt of the message shown when the settings file of a first start cannot be created.
extern const QString CreateSettingsFailedPrompt;

struct ViewColors {
    std::array<QColor, 5> PriorityColor; // priorities 1..5 at 0..4
    QColor TodayColor;
    QColor ExpiredColor;
};

struct ColorSettings {
    ViewColors Colors;
    bool ColorPrioritiesOn = false;
    bool ColorExpiredOn = false;
    bool ColorTodayOn = false;
    bool GrayDoneListsOn = false;
};

// The colours of [Color]; a colour the file leaves at its default is the default for the task view's
// background: the light-background defaults as they are, on a dark background each brought to a
// readable contrast. The file is neither read differently nor written.
ColorSettings LoadColorSettings(const SettingsFile& settings, const QColor& background = QColor(Qt::white));
// Default colour n (as DefaultColor) for a background.
QColor DefaultColorOn(int n, const QColor& background);
// 1..5 the priority defaults, 6 the expired colour, 7 the today colour, anything else black.
QColor DefaultColor(int n);
// A settings colour number: red + 256 × green + 65536 × blue.
QColor ColorFromNumber(qint64 number);
qint64 NumberFromColor(const QColor& color);
