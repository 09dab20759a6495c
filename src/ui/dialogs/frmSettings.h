#pragma once
// The settings window: the global hotkey, starting at log-in, the interface font and script, how the
// task view and the tree colour and order their entries, the reminder options and the view colours.
#include "base/MessageSeam.h"
#include "model/AppState.h"
#include "settings/SettingsChoices.h"
#include "ui/WindowState.h"
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <functional>
#include <optional>

    class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

// A small bordered button that shows a colour and is pressed (click, or Space with the focus) to
// change it; its accessible name is the text of the label beside it.
class ColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    QSize sizeHint() const override { return QSize(44, 20); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_color;
};

class frmSettings : public QDialog {
    Q_OBJECT
public:
    // Builds the window with every control set from the settings file and the colours in use.
    frmSettings(AppState& app, InterfaceFontChoice& font, MessageSeam& messages, const SettingsHooks& hooks,
                QWidget* parent = nullptr);

    // The controls' present values, as OK would store them.
    SettingsChoices choices() const;
    // What the last successful OK did; the main window follows it after the window has closed.
    const StoredSettings& stored() const { return m_stored; }

    // The colour dialog: the chosen colour, or nothing when the user cancelled. Tests replace it.
    std::function<std::optional<QColor>(const QColor& initial)> PickColor;

    // Named controls, for the main window's tests and for the language of the captions.
    QTabWidget* tabs() const { return tsSettings; }
    ColorSwatch* swatch(int i) const { return m_swatches[i]; } // priorities 1..5 at 0..4, expired 5, today 6

private:
    void buildControls();
    QWidget* buildGeneral();
    QWidget* buildTaskView();
    QWidget* buildTree();
    QWidget* buildReminder();
    QWidget* buildColors();
    void LoadWindow();
    void showChoices(const SettingsChoices& c);
    void onUseHotkeyToggled(bool on);
    void onSwatchClicked(ColorSwatch* swatch);
    void ClickOK();

    AppState& m_app;
    InterfaceFontChoice& m_font;
    MessageSeam& m_messages;
    SettingsHooks m_hooks;
    StoredSettings m_stored;

    class HeaderBand* m_header = nullptr;
    QTabWidget* tsSettings = nullptr;
    QGroupBox* fraHotkey = nullptr;
    QCheckBox* chkUseHotkey = nullptr;
    QCheckBox* chkControl = nullptr;
    QCheckBox* chkShift = nullptr;
    QCheckBox* chkAlt = nullptr;
    QComboBox* cmbKey = nullptr;
    QLabel* lblNoGlobalKeys = nullptr;
    QGroupBox* fraAutostart = nullptr;
    QRadioButton* optDonststart = nullptr;
    QRadioButton* optForCurrentUser = nullptr;
    QRadioButton* optAllUsers = nullptr;
    QLabel* lblFontScript = nullptr;
    QComboBox* cmbFontScript = nullptr;
    QLabel* lblFont = nullptr;
    QComboBox* cmbFont = nullptr;
    QGroupBox* fraToDoListViewColors = nullptr;
    QCheckBox* chkColorPriorities = nullptr;
    QCheckBox* chkColorExpiredDueDates = nullptr;
    QCheckBox* chkColorTodayDueDates = nullptr;
    QCheckBox* chkForceWhiteBackground = nullptr;
    QCheckBox* chkUnfinnishedAlwaysFirst = nullptr;
    QCheckBox* chkGrayOutListsWithAllTasksDone = nullptr;
    QCheckBox* chkExpandTree = nullptr;
    QCheckBox* chkDoNotAutoCollapse = nullptr;
    QCheckBox* chkMarkRepeatedUndone = nullptr;
    QCheckBox* chkReminderSound = nullptr;
    QCheckBox* chkDesktopNotifications = nullptr;
    QGroupBox* fraPriorityColors = nullptr;
    ColorSwatch* m_swatches[7] = {};
    QLabel* m_swatchLabels[7] = {};
    QLabel* lblClickToModify = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
