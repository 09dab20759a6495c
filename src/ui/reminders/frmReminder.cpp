#include "ui/reminders/frmReminder.h"
#include "localisation/LangIds.h"
#include "model/modDatabase.h"
#include "settings/WindowSettings.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include "ui/TopMost.h"
#include "ui/WindowPlacement.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// Layout in pixels of the window's client area.
constexpr int WindowWidth = 380;
constexpr int Margin = 8;
constexpr int SubjectTop = 52;
constexpr int SubjectHeight = 44;
constexpr int ShortControlsTop = 106; // no notes
constexpr int ShortHeight = 140;
constexpr int NotesLabelTop = 102;
constexpr int NotesTop = 120;
constexpr int NotesHeight = 72;
constexpr int TallControlsTop = 200; // with notes
constexpr int TallHeight = 232;      // 262 pixels with a usual title bar and frame
constexpr int RowHeight = 24;

constexpr int BeepInterval = 1500;
constexpr int ShowAgainInterval = 60000;
constexpr int TimedBeeps = 3;       // after the first one: four in all
constexpr int ShowAgainMinutes = 5; // the daily entry: ticks of tmrShowAgain before it comes back

// A clock face for the header and the window icon, drawn by us in the sizes of 100 % and 200 %
// scaling, so that it stays sharp on a high-density screen.
QIcon clockPicture() {
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(QColor(0x8b, 0x45, 0x13), 2));
        p.setBrush(QColor(0xff, 0xf8, 0xdc));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 16), QPointF(16, 7));
        p.drawLine(QPointF(16, 16), QPointF(22, 19));
        icon.addPixmap(pm);
    }
    return icon;
}

QString remindAgainText(const LangStrings& lang, int minutes) {
    return lang(Str::RemindAgainBefore) + QStringLiteral(" %1 ").arg(minutes) + lang(Str::RemindAgainAfter);
}

QString answerText(const LangStrings& lang, ReminderAnswer answer, bool daily) {
    switch (answer) {
    case ReminderAnswer::Close:
        return lang(daily ? Str::DailyClose : Str::OnceClose);
    case ReminderAnswer::MarkDone:
        return lang(daily ? Str::DailyMarkDone : Str::OnceMarkDone);
    case ReminderAnswer::ShowAgainSoon:
        return remindAgainText(lang, ShowAgainMinutes);
    case ReminderAnswer::SwitchOff:
        return lang(Str::DailySwitchOff);
    case ReminderAnswer::RemoveTask:
        return lang(Str::DeleteTask);
    case ReminderAnswer::RemindTomorrow:
        return lang(Str::RemindTomorrow);
    default:
        return remindAgainText(lang, RemindAgainMinutes(answer));
    }
}

} // namespace

frmReminder::frmReminder(AppState& app, const InterfaceFontChoice& font, const Clock& clock, quint64 taskUid,
                         int listNumber, const Task& snapshot, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Beep([] { QApplication::beep(); }), m_app(app), m_font(font), m_clock(clock), m_uid(taskUid),
      m_listNumber(listNumber), m_snapshot(snapshot),
      // The window opens after the firing has used up a one-time reminder, so a one-time reminder has
      // type 0 here. A one-time reminder still pending (set in the task editor while a daily repeat was
      // waiting) is offered the same entries: none of them switches it off unasked.
      m_daily(snapshot.ReminderType != ReminderKind::None && snapshot.ReminderType != ReminderKind::Once) {
    setObjectName(QStringLiteral("frmReminder"));
    buildControls();
    ApplyInterfaceFont(this, m_font);
}

void frmReminder::buildControls() {
    setWindowIcon(clockPicture());

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgClock"));
    m_picture->setPixmap(clockPicture().pixmap(32));
    m_picture->setGeometry(Margin, 6, 32, 32);

    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() > 0 ? titleFont.pointSizeF() * 1.4 : 12);
    m_titleShadow = new QLabel(this);
    m_titleShadow->setObjectName(QStringLiteral("lblTitleShadow"));
    m_titleShadow->setTextFormat(Qt::PlainText);
    m_titleShadow->setFont(titleFont);
    m_titleShadow->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
    m_titleShadow->setGeometry(50, 10, WindowWidth - 60, 26);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(titleFont);
    m_title->setGeometry(48, 8, WindowWidth - 60, 26);

    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("linSeparator"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_line->setGeometry(0, 42, WindowWidth, 4);

    // Plain text: an ampersand in the task's text shows as it is and makes no keyboard mnemonic.
    m_subject = new QLabel(this);
    m_subject->setObjectName(QStringLiteral("lblSubject"));
    m_subject->setTextFormat(Qt::PlainText);
    m_subject->setWordWrap(true);
    m_subject->setFrameShape(QFrame::Box);
    m_subject->setMargin(4);
    QFont bold = font();
    bold.setBold(true);
    m_subject->setFont(bold);
    m_subject->setAutoFillBackground(true);
    QPalette tip = m_subject->palette();
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    m_subject->setPalette(tip);
    m_subject->setGeometry(Margin, SubjectTop, WindowWidth - 2 * Margin, SubjectHeight);

    m_notesLabel = new QLabel(this);
    m_notesLabel->setObjectName(QStringLiteral("lblNotes"));
    m_notesLabel->setTextFormat(Qt::PlainText);
    m_notesLabel->setGeometry(Margin, NotesLabelTop, WindowWidth - 2 * Margin, 18);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("txtNotes"));
    m_notes->setReadOnly(true);
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette face = m_notes->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    m_notes->setPalette(face);
    m_notes->setGeometry(Margin, NotesTop, WindowWidth - 2 * Margin, NotesHeight);
    m_notesLabel->hide();
    m_notes->hide();

    m_options = new QComboBox(this);
    m_options->setObjectName(QStringLiteral("cmbOptions"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setText(QStringLiteral("OK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &frmReminder::cmdOKClick);

    m_onTopOn = new QToolButton(this);
    m_onTopOn->setObjectName(QStringLiteral("icmdAlwaysOnTopTurnOn"));
    m_onTopOn->setAutoRaise(true);
    m_onTopOn->setIcon(CommandIcon(QStringLiteral("PINUP")));
    connect(m_onTopOn, &QToolButton::clicked, this, [this] { SetAlwaysOnTop(true); });
    m_onTopOff = new QToolButton(this);
    m_onTopOff->setObjectName(QStringLiteral("icmdAlwaysOnTopTurnOff"));
    m_onTopOff->setAutoRaise(true);
    m_onTopOff->setIcon(CommandIcon(QStringLiteral("PINDOWN")));
    connect(m_onTopOff, &QToolButton::clicked, this, [this] { SetAlwaysOnTop(false); });
    m_onTopOff->hide();

    m_beepTimer = new QTimer(this);
    m_beepTimer->setObjectName(QStringLiteral("tmrBeep"));
    m_beepTimer->setInterval(BeepInterval);
    connect(m_beepTimer, &QTimer::timeout, this, &frmReminder::tmrBeepTick);
    m_showAgainTimer = new QTimer(this);
    m_showAgainTimer->setObjectName(QStringLiteral("tmrShowAgain"));
    m_showAgainTimer->setInterval(ShowAgainInterval);
    connect(m_showAgainTimer, &QTimer::timeout, this, &frmReminder::tmrShowAgainTick);

    placeControls(false);
}

void frmReminder::placeControls(bool withNotes) {
    const int top = withNotes ? TallControlsTop : ShortControlsTop;
    m_options->setGeometry(Margin, top, 250, RowHeight);
    m_ok->setGeometry(266, top, 70, RowHeight);
    m_onTopOn->setGeometry(344, top, 28, RowHeight);
    m_onTopOff->setGeometry(344, top, 28, RowHeight);
    setFixedSize(WindowWidth, withNotes ? TallHeight : ShortHeight);
}

void frmReminder::fillOptions() {
    m_options->clear();
    // Each entry carries its answer: the core is told what was chosen, never where it stood.
    for (ReminderAnswer answer : OfferedAnswers(m_daily))
        m_options->addItem(answerText(m_app.lang, answer, m_daily), int(answer));
    m_options->setCurrentIndex(0);
}

void frmReminder::ShowReminder() {
    const LangStrings& lang = m_app.lang;
    m_title->setText(lang(Str::ReminderCaption));
    m_titleShadow->setText(lang(Str::ReminderCaption));
    m_picture->setAccessibleName(lang(Str::ReminderCaption)); // the picture stands for the window's purpose
    m_notesLabel->setText(lang(Str::Notes));
    // Picture-only buttons: named for screen readers.
    m_onTopOn->setAccessibleName(lang(Str::ReminderOnTopName));
    m_onTopOff->setAccessibleName(lang(Str::ReminderNotOnTopName));
    fillOptions();

    if (ReminderSoundOn(m_app.settings)) {
        if (Beep)
            Beep();
        m_beepTimer->start();
    }
    SetAlwaysOnTop(MainAlwaysOnTop && MainAlwaysOnTop());
    m_beepCount = 0;

    const auto where = FindTaskByUid(m_app.db, m_uid);
    const int list = where ? where->first : m_listNumber;
    setWindowTitle(lang(Str::ReminderCaption) + QStringLiteral(" (") + GetListName(m_app.db, list) +
                   QStringLiteral(")"));

    m_subject->setText(m_snapshot.Text);
    const bool withNotes = !m_snapshot.Notes.isEmpty();
    if (withNotes) {
        QString notes = m_snapshot.Notes;
        notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_notes->setPlainText(notes);
        m_notesLabel->setEnabled(true);
        m_notes->setEnabled(true);
        m_notesLabel->show();
        m_notes->show();
    }
    placeControls(withNotes);

    CenterWindow(this);
    CascadeOverOthers();
    show();
    m_options->setFocus();
}

void frmReminder::CascadeOverOthers() {
    // A window that would cover another one exactly steps down and right by a title bar, so that the
    // user sees how many reminders are waiting.
    int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    QVector<QPoint> taken;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && qobject_cast<frmReminder*>(w)) {
            taken.append(w->pos());
            // The window system's real title bar, once a window has one.
            if (const int bar = w->geometry().top() - w->frameGeometry().top(); bar > 0)
                step = bar;
        }
    if (step <= 0)
        step = 24;
    QPoint at = pos();
    while (taken.contains(at))
        at += QPoint(step, step);
    move(at);
}

void frmReminder::AddMinute(int liMinutes) {
    m_working = ::AddMinute(m_working, liMinutes);
}

void frmReminder::SetAlwaysOnTop(bool on) {
    SetTopMost(this, on);
    m_onTopOn->setVisible(!on);
    m_onTopOff->setVisible(on);
}

void frmReminder::tmrBeepTick() {
    ++m_beepCount;
    if (Beep)
        Beep();
    if (m_beepCount >= TimedBeeps)
        m_beepTimer->stop();
}

void frmReminder::cmdOKClick() {
    Answer(ReminderAnswer(m_options->currentData().toInt()));
}

void frmReminder::Answer(ReminderAnswer answer) {
    m_beepTimer->stop();
    // The task is looked up again: since the window opened it may have moved, or it or its list may
    // be gone, and then there is nothing left to act on.
    const auto where = FindTaskByUid(m_app.db, m_uid);
    if (!where) {
        close();
        return;
    }
    const AnsweredReminder outcome =
        AnswerReminder(m_app.db, where->first, where->second, m_daily, answer, m_clock.now());
    if (outcome.WaitMinutes > 0) {
        m_repeatCount = 0;
        m_waitMinutes = outcome.WaitMinutes;
        m_showAgainTimer->start();
        hide();
        emit dismissed();
        return;
    }
    if (outcome.RemindAt)
        m_working = *outcome.RemindAt;
    if (!outcome.Change.empty())
        emit listsChanged(outcome.Change);
    close();
}

void frmReminder::tmrShowAgainTick() {
    if (++m_repeatCount < (m_waitMinutes > 0 ? m_waitMinutes : ShowAgainMinutes))
        return;
    m_showAgainTimer->stop();
    // Comes up also while a modal window is open: the repeat is not held back like the scan.
    const ReminderFiring firing =
        FireAgain(m_app.db, m_uid, SetRepeatedlyRemindedTasksUndone(m_app.settings));
    for (const FiredReminder& fired : firing.Fired)
        emit fellDueAgain(fired);
    if (!firing.Change.empty())
        emit listsChanged(firing.Change);
    close();
}

void frmReminder::keyPressEvent(QKeyEvent* e) {
    // Enter answers with the default button, as in a dialog; the drop-down passes it on when closed.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        m_ok->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmReminder::closeEvent(QCloseEvent* e) {
    // Closed by its title-bar button: nothing changes and nothing is saved.
    m_beepTimer->stop();
    m_showAgainTimer->stop();
    QWidget::closeEvent(e);
    emit dismissed();
}
