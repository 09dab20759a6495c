/*
 * Builds the settings window's five tab pages in code, captions them from the language strings,
 * shows the stored choices and, on OK, hands the controls' values to StoreSettingsChoices before
 * copying what it put in use back into the shared app state. The constructor runs buildControls
 * and then LoadWindow, which needs every control already made because it sets their texts and then
 * calls showChoices. Values move between the controls and a SettingsChoices both ways: showChoices
 * writes them into the controls and choices reads them back. ColorSwatch is the colour button on
 * the Colors page, and its clicks go through the replaceable PickColor function.
 */
#include "ui/dialogs/frmSettings.h"
#include "base/MessageSeam.h"
#include "localisation/LangIds.h"
#include "ui/ErrorMessage.h"
#include "ui/HeaderBand.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include "ui/dialogs/DialogParts.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The fixed size matches sizeHint, so layouts never stretch the swatch. StrongFocus lets it take
// focus by Tab or click, which is what lets Space press it.
ColorSwatch::ColorSwatch(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(44, 20);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// update only schedules a repaint; no signal is sent, so a new colour reaches the settings only
// when choices() reads it.
void ColorSwatch::setColor(const QColor& color) {
    m_color = color;
    update();
}

// Paints the colour over the whole widget, then a one-pixel border in the palette's text colour,
// then the focus ring when focused.
void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_color);
    p.setPen(palette().color(QPalette::WindowText));
    // The rectangle is shrunk by one on the right and bottom because a one-pixel outline is drawn
    // one pixel past the rectangle's width and height; without this the border would be cut off at
    // the edges.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        // A dotted ring inside the border, in both black and white so it shows on any colour.
        QPen ring(Qt::white, 1, Qt::DotLine);
        p.setPen(ring);
        // The ring sits two pixels inside the border, so it never covers the border itself.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
        ring.setColor(Qt::black);
        // Shifting the dash pattern by one moves the black dots beside the white ones rather than
        // onto them, so the ring stays visible on both light and dark colours.
        ring.setDashOffset(1);
        p.setPen(ring);
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

namespace {
// The script entries, in their order: entry n stands for [General] Charset n + 1.
constexpr Str::Id ScriptEntryTexts[ScriptEntryCount] = {Str::ScriptCentralEuropean, Str::ScriptWestern,
                                                        Str::ScriptBaltic,          Str::ScriptGreek,
                                                        Str::ScriptTurkish,         Str::ScriptSystemDefault};
// One key per tab page, stored as that tab's data in the order buildControls adds the pages. The
// count must stay equal to the five pages and to the five captions LoadWindow sets.
const char* const kTabKeys[] = {"GENERAL", "TODOLISTVIEW", "TREE", "REMINDER", "COLORS"};

// Makes a widget owned by the parent, so Qt deletes it along with the window, and gives it an
// object name so that tests can find the control by name.
template <typename T> T* Named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The "+" shown between the modifier boxes and the key list in the hotkey row.
QLabel* PlusLabel(QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("+"), parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

// PickColor is set before the controls are built. Tests can replace it after construction, because
// onSwatchClicked reads it only when a swatch is clicked.
frmSettings::frmSettings(AppState& app, InterfaceFontChoice& font, MessageSeam& messages,
                         const SettingsHooks& hooks, QWidget* parent)
    : QDialog(parent), m_app(app), m_font(font), m_messages(messages), m_hooks(hooks) {
    // QColorDialog::getColor returns an invalid colour when the dialog is cancelled, and that case
    // becomes nullopt.
    PickColor = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    buildControls();
    LoadWindow();
}

void frmSettings::buildControls() {
    // m_header must be set by this call, because the next line uses it straight away.
    QVBoxLayout* outer = SetUpHeaderDialog(
        this, QStringLiteral("frmSettings"), 0, 6, 8, m_header,
        {QStringLiteral("lblSettings"), QStringLiteral("lblSettingsShaddow"), QStringLiteral("imgSettings")});
    m_header->setPicture(CommandIcon(QStringLiteral("SETTINGS")));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 0, 10, 0);
    outer->addLayout(body);
    tsSettings = Named<QTabWidget>(this, "tsSettings");
    tsSettings->setMinimumWidth(440);
    // The builders use tsSettings as their parent, so it has to exist first. They also create
    // chkUseHotkey and the seven swatches that the connections below need. Tab index i matches
    // kTabKeys[i] and LoadWindow's tabTexts[i].
    QWidget* pages[] = {buildGeneral(), buildTaskView(), buildTree(), buildReminder(), buildColors()};
    for (int i = 0; i < 5; ++i) {
        // Captions start empty; LoadWindow fills them in the interface language.
        tsSettings->addTab(pages[i], QString());
        tsSettings->tabBar()->setTabData(i, QString::fromLatin1(kTabKeys[i]));
    }
    body->addWidget(tsSettings);

    const auto buttons =
        AddButtonRow(this, outer, 10, {QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")});
    cmdOK = buttons[0];
    cmdCancel = buttons[1];
    // The OK caption is fixed text, while Cancel gets its caption from the language strings in
    // LoadWindow.
    cmdOK->setText(QStringLiteral("&OK"));

    // OK goes through ClickOK, which closes the window only if the choices were stored. Cancel
    // rejects at once and stores nothing.
    connect(cmdOK, &QPushButton::clicked, this, &frmSettings::ClickOK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSettings::reject);
    connect(chkUseHotkey, &QCheckBox::toggled, this, &frmSettings::onUseHotkeyToggled);
    // Each connection captures its own swatch, so one slot serves all seven buttons.
    for (ColorSwatch* s : m_swatches)
        connect(s, &ColorSwatch::clicked, this, [this, s] { onSwatchClicked(s); });
}

QWidget* frmSettings::buildGeneral() {
    auto* page = Named<QFrame>(tsSettings, "fraGeneral");
    auto* v = new QVBoxLayout(page);

    fraHotkey = Named<QGroupBox>(page, "fraHotkey");
    auto* hv = new QVBoxLayout(fraHotkey);
    chkUseHotkey = Named<QCheckBox>(fraHotkey, "chkUseHotkey");
    hv->addWidget(chkUseHotkey);
    auto* keys = new QHBoxLayout;
    chkControl = Named<QCheckBox>(fraHotkey, "chkControl");
    chkControl->setText(QStringLiteral("&Control"));
    chkShift = Named<QCheckBox>(fraHotkey, "chkShift");
    chkShift->setText(QStringLiteral("&Shift"));
    chkAlt = Named<QCheckBox>(fraHotkey, "chkAlt");
    chkAlt->setText(QStringLiteral("&Alt"));
    cmbKey = Named<QComboBox>(fraHotkey, "cmbKey");
    cmbKey->setMaxVisibleItems(16);
    // Each entry carries its key code as item data. choices reads that code back through
    // currentData, and showChoices maps a code to its row through HotkeyKeyIndex.
    for (const HotkeyKeyEntry& e : HotkeyKeyEntries())
        cmbKey->addItem(e.Text, e.Code);
    keys->addWidget(chkControl);
    keys->addWidget(PlusLabel(fraHotkey));
    keys->addWidget(chkShift);
    keys->addWidget(PlusLabel(fraHotkey));
    keys->addWidget(chkAlt);
    keys->addWidget(PlusLabel(fraHotkey));
    keys->addWidget(cmbKey);
    keys->addStretch(1);
    hv->addLayout(keys);
    // Said plainly where the desktop gives no global keys (Wayland without the portal's shortcuts);
    // the choice is still kept for a session that has them.
    lblNoGlobalKeys = Named<QLabel>(fraHotkey, "lblNoGlobalKeys");
    lblNoGlobalKeys->setWordWrap(true);
    // The label shows only when the hook is set and reports that no global keys exist. If the hook
    // is unset, the label stays hidden.
    lblNoGlobalKeys->setVisible(m_hooks.DesktopOffersGlobalKeys && !m_hooks.DesktopOffersGlobalKeys());
    hv->addWidget(lblNoGlobalKeys);
    v->addWidget(fraHotkey);

    fraAutostart = Named<QGroupBox>(page, "fraAutostart");
    auto* av = new QVBoxLayout(fraAutostart);
    // The three options stand for RunOnStartup 0, 1 and 2, in the mapping used by both showChoices
    // and choices.
    optDonststart = Named<QRadioButton>(fraAutostart, "optDonststart");
    optForCurrentUser = Named<QRadioButton>(fraAutostart, "optForCurrentUser");
    optAllUsers = Named<QRadioButton>(fraAutostart, "optAllUsers");
    av->addWidget(optDonststart);
    av->addWidget(optForCurrentUser);
    av->addWidget(optAllUsers);
    v->addWidget(fraAutostart);

    auto* fonts = new QGridLayout;
    lblFontScript = Named<QLabel>(page, "lblFontScript");
    cmbFontScript = Named<QComboBox>(page, "cmbFontScript");
    lblFont = Named<QLabel>(page, "lblFont");
    cmbFont = Named<QComboBox>(page, "cmbFont");
    cmbFont->setMaxVisibleItems(16);
    cmbFont->setMinimumWidth(200);
    // A buddy makes a mnemonic in the label's text move the focus to its combo box.
    lblFontScript->setBuddy(cmbFontScript);
    lblFont->setBuddy(cmbFont);
    fonts->addWidget(lblFontScript, 0, 0);
    fonts->addWidget(cmbFontScript, 0, 1);
    fonts->addWidget(lblFont, 1, 0);
    fonts->addWidget(cmbFont, 1, 1);
    fonts->setColumnStretch(1, 1);
    v->addLayout(fonts);
    v->addStretch(1);
    return page;
}

QWidget* frmSettings::buildTaskView() {
    auto* page = Named<QFrame>(tsSettings, "fraToDoListView");
    auto* v = new QVBoxLayout(page);
    fraToDoListViewColors = Named<QGroupBox>(page, "fraToDoListViewColors");
    auto* cv = new QVBoxLayout(fraToDoListViewColors);
    chkColorPriorities = Named<QCheckBox>(fraToDoListViewColors, "chkColorPriorities");
    chkColorExpiredDueDates = Named<QCheckBox>(fraToDoListViewColors, "chkColorExpiredDueDates");
    chkColorTodayDueDates = Named<QCheckBox>(fraToDoListViewColors, "chkColorTodayDueDates");
    cv->addWidget(chkColorPriorities);
    cv->addWidget(chkColorExpiredDueDates);
    cv->addWidget(chkColorTodayDueDates);
    v->addWidget(fraToDoListViewColors);
    chkForceWhiteBackground = Named<QCheckBox>(page, "chkForceWhiteBackground");
    chkUnfinnishedAlwaysFirst = Named<QCheckBox>(page, "chkUnfinnishedAlwaysFirst");
    v->addWidget(chkForceWhiteBackground);
    v->addWidget(chkUnfinnishedAlwaysFirst);
    v->addStretch(1);
    return page;
}

QWidget* frmSettings::buildTree() {
    auto* page = Named<QFrame>(tsSettings, "fraTree");
    auto* v = new QVBoxLayout(page);
    chkGrayOutListsWithAllTasksDone = Named<QCheckBox>(page, "chkGrayOutListsWithAllTasksDone");
    chkExpandTree = Named<QCheckBox>(page, "chkExpandTree");
    chkDoNotAutoCollapse = Named<QCheckBox>(page, "chkDoNotAutoCollapse");
    v->addWidget(chkGrayOutListsWithAllTasksDone);
    v->addWidget(chkExpandTree);
    v->addWidget(chkDoNotAutoCollapse);
    v->addStretch(1);
    return page;
}

QWidget* frmSettings::buildReminder() {
    auto* page = Named<QFrame>(tsSettings, "fraReminder");
    auto* v = new QVBoxLayout(page);
    chkMarkRepeatedUndone = Named<QCheckBox>(page, "chkMarkRepeatedUndone");
    chkReminderSound = Named<QCheckBox>(page, "chkReminderSound");
    chkDesktopNotifications = Named<QCheckBox>(page, "chkDesktopNotifications");
    v->addWidget(chkMarkRepeatedUndone);
    v->addWidget(chkReminderSound);
    v->addWidget(chkDesktopNotifications);
    v->addStretch(1);
    return page;
}

QWidget* frmSettings::buildColors() {
    auto* page = Named<QFrame>(tsSettings, "fraColors");
    auto* v = new QVBoxLayout(page);
    fraPriorityColors = Named<QGroupBox>(page, "fraPriorityColors");
    auto* pg = new QGridLayout(fraPriorityColors);
    // Swatch index 0 to 4 is priority 1 to 5, index 5 is the expired-date colour and index 6 is
    // today's. showChoices, choices and LoadWindow all rely on this same order.
    const char* swatchNames[7] = {"lblPriorityColor1", "lblPriorityColor2", "lblPriorityColor3",
                                  "lblPriorityColor4", "lblPriorityColor5", "lblExpiredColor",
                                  "lblTodayColor"};
    const char* labelNames[7] = {"lblLowestPriority", "lblLowPriority",     "lblMediumPriority",
                                 "lblHighPriority",   "lblHighestPriority", "lblExpiredDate",
                                 "lblTodayDueDate"};
    for (int i = 0; i < 7; ++i) {
        // The five priority swatches belong to the group box. The two date swatches sit on the
        // page itself and are laid out in the separate dates grid below.
        QWidget* owner = i < 5 ? static_cast<QWidget*>(fraPriorityColors) : page;
        m_swatches[i] = Named<ColorSwatch>(owner, swatchNames[i]);
        m_swatchLabels[i] = Named<QLabel>(owner, labelNames[i]);
        m_swatchLabels[i]->setBuddy(m_swatches[i]);
    }
    for (int i = 0; i < 5; ++i) {
        pg->addWidget(m_swatches[i], i, 0);
        pg->addWidget(m_swatchLabels[i], i, 1);
    }
    pg->setColumnStretch(1, 1);
    v->addWidget(fraPriorityColors);
    auto* dates = new QGridLayout;
    dates->setContentsMargins(12, 0, 0, 0);
    for (int i = 5; i < 7; ++i) {
        dates->addWidget(m_swatches[i], i - 5, 0);
        dates->addWidget(m_swatchLabels[i], i - 5, 1);
    }
    dates->setColumnStretch(1, 1);
    v->addLayout(dates);
    lblClickToModify = Named<QLabel>(page, "lblClickToModify");
    lblClickToModify->setWordWrap(true);
    v->addWidget(lblClickToModify);
    v->addStretch(1);
    return page;
}

// Sets every caption in the interface language, applies the interface font, fills the font list
// and finally shows the stored choices. It depends on buildControls having made every control.
void frmSettings::LoadWindow() {
    const LangStrings& L = m_app.lang;
    m_header->setTitle(L(Str::SettingsTitle));
    const Str::Id tabTexts[5] = {Str::GeneralTab, Str::TaskViewTab, Str::ListsTab, Str::RemindersTab,
                                 Str::Colors};
    for (int i = 0; i < 5; ++i)
        tsSettings->setTabText(i, L(tabTexts[i]));
    cmdCancel->setText(L(Str::CancelButton));
    fraHotkey->setTitle(L(Str::HotkeyFrame));
    chkUseHotkey->setText(L(Str::UseHotkeyCheck));
    lblNoGlobalKeys->setText(L(Str::NoGlobalKeys));
    fraAutostart->setTitle(L(Str::StartAtLogonFrame));
    optDonststart->setText(L(Str::StartNever));
    optForCurrentUser->setText(L(Str::StartForUser));
    optAllUsers->setText(L(Str::StartForAllUsers));
    lblFontScript->setText(L(Str::ScriptLabel));
    lblFont->setText(L(Str::FontLabel));
    // Entries are appended in ScriptEntryTexts order, so an entry's row number is the ScriptEntry
    // that showChoices and choices use. Because items are appended, this may run only once per
    // window.
    for (Str::Id n : ScriptEntryTexts)
        cmbFontScript->addItem(L(n));
    fraToDoListViewColors->setTitle(L(Str::Colors));
    chkColorPriorities->setText(L(Str::ColorPrioritiesCheck));
    chkColorExpiredDueDates->setText(L(Str::ColorExpiredCheck));
    chkColorTodayDueDates->setText(L(Str::ColorTodayCheck));
    chkForceWhiteBackground->setText(L(Str::WhiteBackgroundCheck));
    chkUnfinnishedAlwaysFirst->setText(L(Str::UnfinishedFirstCheck));
    chkGrayOutListsWithAllTasksDone->setText(L(Str::GrayDoneListsCheck));
    chkExpandTree->setText(L(Str::ExpandTreeCheck));
    chkDoNotAutoCollapse->setText(L(Str::NoAutoCollapseCheck));
    chkMarkRepeatedUndone->setText(L(Str::MarkRepeatedUndoneCheck));
    chkReminderSound->setText(L(Str::ReminderSoundCheck));
    chkDesktopNotifications->setText(L(Str::DesktopNotificationsCheck));
    fraPriorityColors->setTitle(L(Str::PriorityColorsFrame));
    for (int i = 0; i < 5; ++i)
        m_swatchLabels[i]->setText(PriorityName(i + 1, L));
    m_swatchLabels[5]->setText(L(Str::ExpiredColorLabel));
    m_swatchLabels[6]->setText(L(Str::TodayColorLabel));
    // Copies each label's text into its swatch's accessible name; it runs after all the labels
    // have their captions.
    for (int i = 0; i < 7; ++i)
        m_swatches[i]->setAccessibleName(m_swatchLabels[i]->text());
    lblClickToModify->setText(L(Str::ClickColorHint));

    ApplyInterfaceFont(this, m_font);
    tsSettings->setCurrentIndex(0);

    // Private font families are left out, so only fonts the user could pick elsewhere are offered.
    QStringList screenFonts;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            screenFonts.append(family);
    // The combo box and ReadSettingsChoices get the same entries, so a stored font name maps onto
    // the same list. Row 0 stands for no font of one's own: choices stores an empty name for it,
    // and showChoices picks it for an empty name.
    cmbFont->addItems(FontListEntries(screenFonts));
    // The stored file values are read together with the colours in use, so the swatches start from
    // what the views show.
    showChoices(ReadSettingsChoices(m_app.settings, FontListEntries(screenFonts), m_app.view.Colors.Colors));
}

// Writes every field of c into its control; choices is its inverse, field for field.
void frmSettings::showChoices(const SettingsChoices& c) {
    chkReminderSound->setChecked(c.ReminderSound);
    chkDesktopNotifications->setChecked(c.DesktopNotifications);
    chkMarkRepeatedUndone->setChecked(c.MarkRepeatedUndone);
    chkColorPriorities->setChecked(c.ColorPriorities);
    chkColorExpiredDueDates->setChecked(c.ColorExpiredDueDates);
    chkColorTodayDueDates->setChecked(c.ColorTodayDueDates);
    chkForceWhiteBackground->setChecked(c.ForceWhiteBackground);
    chkUnfinnishedAlwaysFirst->setChecked(c.UnfinishedFirst);
    chkGrayOutListsWithAllTasksDone->setChecked(c.GrayDoneLists);
    chkExpandTree->setChecked(c.ExpandTree);
    chkDoNotAutoCollapse->setChecked(c.DoNotAutoCollapse);
    (c.RunOnStartup == 1   ? optForCurrentUser
     : c.RunOnStartup == 2 ? optAllUsers
                           : optDonststart)
        ->setChecked(true);
    // Modifiers is a bit mask, and each box is ticked when its bit is set.
    chkControl->setChecked(c.Modifiers & HotkeyModifier::Control);
    chkShift->setChecked(c.Modifiers & HotkeyModifier::Shift);
    chkAlt->setChecked(c.Modifiers & HotkeyModifier::Alt);
    // An empty name selects row 0. A name that is not in the list gets -1 from findText, which
    // qMax raises to 0; for example, a font that is no longer installed shows as row 0 and would
    // be stored back as empty.
    cmbFont->setCurrentIndex(
        c.Font.isEmpty() ? 0 : qMax(0, cmbFont->findText(c.Font, Qt::MatchExactly | Qt::MatchCaseSensitive)));
    // A HotkeyKey below zero leaves the key list with no row selected, which choices reads back as
    // -1.
    cmbKey->setCurrentIndex(c.HotkeyKey >= 0 ? HotkeyKeyIndex(c.HotkeyKey) : -1);
    chkUseHotkey->setChecked(c.UseHotkey);
    // setChecked emits toggled only when the state changes. This direct call makes sure the
    // modifier boxes and key list are enabled or disabled even when the box keeps its default
    // state.
    onUseHotkeyToggled(c.UseHotkey);
    cmbFontScript->setCurrentIndex(c.ScriptEntry);
    for (int i = 0; i < 5; ++i)
        m_swatches[i]->setColor(c.Colors.PriorityColor[size_t(i)]);
    m_swatches[5]->setColor(c.Colors.ExpiredColor);
    m_swatches[6]->setColor(c.Colors.TodayColor);
}

// Reads the controls back into a new SettingsChoices, in the same encodings that showChoices
// expects.
SettingsChoices frmSettings::choices() const {
    SettingsChoices c;
    c.UseHotkey = chkUseHotkey->isChecked();
    // Builds the modifier mask by OR-ing the bit of each ticked box; for example, Control and
    // Shift ticked give Control | Shift.
    c.Modifiers = (chkAlt->isChecked() ? HotkeyModifier::Alt : 0) |
                  (chkControl->isChecked() ? HotkeyModifier::Control : 0) |
                  (chkShift->isChecked() ? HotkeyModifier::Shift : 0);
    // No selected key (row -1) is stored as -1, never as the data of some row.
    c.HotkeyKey = cmbKey->currentIndex() >= 0 ? cmbKey->currentData().toInt() : -1;
    c.RunOnStartup = optForCurrentUser->isChecked() ? 1 : optAllUsers->isChecked() ? 2 : 0;
    // With no row selected, currentIndex returns -1, and qMax turns that into script entry 0.
    c.ScriptEntry = qMax(0, cmbFontScript->currentIndex());
    // Row 0 is the no-font entry and becomes an empty name; any other row stores its text.
    c.Font = cmbFont->currentIndex() > 0 ? cmbFont->currentText() : QString();
    c.ColorPriorities = chkColorPriorities->isChecked();
    c.ColorExpiredDueDates = chkColorExpiredDueDates->isChecked();
    c.ColorTodayDueDates = chkColorTodayDueDates->isChecked();
    c.ForceWhiteBackground = chkForceWhiteBackground->isChecked();
    c.UnfinishedFirst = chkUnfinnishedAlwaysFirst->isChecked();
    c.GrayDoneLists = chkGrayOutListsWithAllTasksDone->isChecked();
    c.ExpandTree = chkExpandTree->isChecked();
    c.DoNotAutoCollapse = chkDoNotAutoCollapse->isChecked();
    c.MarkRepeatedUndone = chkMarkRepeatedUndone->isChecked();
    c.ReminderSound = chkReminderSound->isChecked();
    c.DesktopNotifications = chkDesktopNotifications->isChecked();
    for (int i = 0; i < 5; ++i)
        c.Colors.PriorityColor[size_t(i)] = m_swatches[i]->color();
    c.Colors.ExpiredColor = m_swatches[5]->color();
    c.Colors.TodayColor = m_swatches[6]->color();
    return c;
}

// The modifier boxes and key list keep their values while disabled, so choices still reads them
// even when the hotkey is off.
void frmSettings::onUseHotkeyToggled(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(chkControl), static_cast<QWidget*>(chkShift),
                       static_cast<QWidget*>(chkAlt), static_cast<QWidget*>(cmbKey)})
        w->setEnabled(on);
}

// With PickColor cleared, clicks do nothing. A chosen colour is converted to RGB before it is
// kept, and an invalid or cancelled result leaves the swatch as it was.
void frmSettings::onSwatchClicked(ColorSwatch* swatch) {
    if (!PickColor)
        return;
    if (const std::optional<QColor> chosen = PickColor(swatch->color()); chosen && chosen->isValid())
        swatch->setColor(chosen->toRgb());
}

void frmSettings::ClickOK() {
    // inUse starts from the current view values. StoreSettingsChoices updates it, and it is copied
    // back below only when storing was not refused.
    SettingsInUse inUse{m_app.view.Colors, m_app.view.UnfinishedFirst, m_font.Script};
    const StoredSettings stored = StoreSettingsChoices(m_app.settings, choices(), inUse, m_hooks);
    // A refused store, whose message says the hotkey needs a modifier, keeps the window open and
    // changes nothing in the app state.
    if (stored.Refused) {
        m_messages.inform(MsgIcon::None, AppTitle, m_app.lang(Str::HotkeyNeedsModifier));
        return;
    }
    m_app.view.Colors = inUse.Colors;
    m_app.view.UnfinishedFirst = inUse.UnfinishedFirst;
    m_font.Script = inUse.FontScript;
    // The tree's grey-out switch is taken from the colours put in use, so the list tree follows
    // the setting at once.
    m_app.db.GrayDoneListsOn = inUse.Colors.GrayDoneListsOn;
    // A write failure is reported, but the choices already copied into use stay in effect and the
    // window still closes.
    if (stored.WriteFailure)
        ShowError(m_messages, QStringLiteral("Unable to write settings."), *stored.WriteFailure);
    if (stored.FontChanged)
        m_messages.inform(MsgIcon::Information, AppTitle, m_app.lang(Str::FontAtNextStart));
    // Kept so that stored() can tell the main window, after closing, what this OK did.
    m_stored = stored;
    accept();
}
