/*
 * Lets the user enter a CalDAV server and user, find the server's collections, tie each list to a
 * collection or untie it, take an untied collection in as a new list, and set the sync interval.
 * The network work is asynchronous. FindCollections gets a password, either typed or from the
 * SyncPasswords store; discover builds a transport and a CalDavClient and asks for the
 * collections; and the callback fills m_found, after which fillLists and fillUntaken rebuild both
 * views from the stored ties. Every callback first checks the shared m_alive flag, which the
 * destructor clears, so a reply that arrives after the window has gone does nothing. setBusy locks
 * the find button, the table and the take-in button while a request is running.
 */
#include "ui/dialogs/frmSync.h"
#include "localisation/LangIds.h"
#include "model/ListOperations.h"
#include "sync/SyncMessages.h"
#include "sync/SyncTies.h"
#include "ui/HeaderBand.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include "ui/SaveFailures.h"
#include "ui/dialogs/DialogParts.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {
// Makes a label that moves focus to the given widget when its mnemonic is used, named so that
// tests can find it.
QLabel* buddyLabel(QWidget* parent, const QString& name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}
} // namespace

frmSync::frmSync(AppState& app, const InterfaceFontChoice& font, MessageSeam& messages,
                 SyncPasswords& passwords, QWidget* parent)
    : QDialog(parent), m_app(app), m_font(font), m_messages(messages), m_passwords(passwords) {
    QVBoxLayout* outer = SetUpHeaderDialog(this, QStringLiteral("frmSync"), 560, 8, 10, m_header);
    const LangStrings& L = m_app.lang;
    m_header->setTitle(L(Str::SyncTitle));
    m_header->setPicture(CommandIcon(QStringLiteral("NET")));

    auto* account = new QGridLayout;
    account->setContentsMargins(12, 0, 12, 0);
    outer->addLayout(account);
    txtServer = new QLineEdit(this);
    txtServer->setObjectName(QStringLiteral("txtServer"));
    txtServer->setPlaceholderText(QStringLiteral("https://"));
    txtUser = new QLineEdit(this);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    account->addWidget(buddyLabel(this, QStringLiteral("lblServer"), L(Str::SyncServerLabel), txtServer), 0,
                       0);
    account->addWidget(txtServer, 0, 1, 1, 2);
    account->addWidget(buddyLabel(this, QStringLiteral("lblUser"), L(Str::SyncUserLabel), txtUser), 1, 0);
    account->addWidget(txtUser, 1, 1, 1, 2);
    account->addWidget(
        buddyLabel(this, QStringLiteral("lblPassword"), L(Str::SyncPasswordLabel), txtPassword), 2, 0);
    account->addWidget(txtPassword, 2, 1, 1, 2);
    // Shows whether an accepted password was kept in the store or only for this run; it is set in
    // discover and cleared when the server rejects the password.
    lblPassword = new QLabel(this);
    lblPassword->setObjectName(QStringLiteral("lblPasswordKept"));
    lblPassword->setWordWrap(true);
    account->addWidget(lblPassword, 3, 1, 1, 2);
    cmdFind = new QPushButton(L(Str::SyncFindButton), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    account->addWidget(cmdFind, 4, 1, Qt::AlignLeft);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Two text lines of height are reserved so the layout does not jump when a status message
    // wraps.
    lblStatus->setMinimumHeight(lblStatus->fontMetrics().height() * 2);
    account->addWidget(lblStatus, 5, 1, 1, 2);
    account->setColumnStretch(2, 1);

    auto* lists = new QVBoxLayout;
    lists->setContentsMargins(12, 0, 12, 0);
    outer->addLayout(lists);
    // Column 0 holds the indented list name with the list number as data; column 1 holds a combo
    // box with that list's sync choice.
    tblLists = new QTableWidget(0, 2, this);
    tblLists->setObjectName(QStringLiteral("tblLists"));
    tblLists->horizontalHeader()->hide();
    tblLists->verticalHeader()->hide();
    tblLists->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tblLists->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Rows cannot be selected or edited; all interaction goes through the combo boxes in column 1.
    tblLists->setSelectionMode(QAbstractItemView::NoSelection);
    tblLists->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblLists->setMinimumHeight(160);
    lists->addWidget(buddyLabel(this, QStringLiteral("lblLists"), L(Str::SyncListsLabel), tblLists));
    lists->addWidget(tblLists);
    lstUntaken = new QListWidget(this);
    lstUntaken->setObjectName(QStringLiteral("lstUntaken"));
    lstUntaken->setMaximumHeight(90);
    lists->addWidget(buddyLabel(this, QStringLiteral("lblUntaken"), L(Str::SyncUntakenLabel), lstUntaken));
    auto* untaken = new QHBoxLayout;
    untaken->addWidget(lstUntaken, 1);
    cmdTakeIn = new QPushButton(L(Str::SyncTakeInButton), this);
    cmdTakeIn->setObjectName(QStringLiteral("cmdTakeIn"));
    // Without autoDefault this button never takes over Enter, which stays with cmdFind.
    cmdTakeIn->setAutoDefault(false);
    untaken->addWidget(cmdTakeIn, 0, Qt::AlignTop);
    lists->addLayout(untaken);

    auto* every = new QHBoxLayout;
    every->setContentsMargins(12, 0, 12, 0);
    spnEvery = new QSpinBox(this);
    spnEvery->setObjectName(QStringLiteral("spnEvery"));
    spnEvery->setRange(0, MaxSyncEveryMinutes);
    every->addWidget(buddyLabel(this, QStringLiteral("lblEvery"), L(Str::SyncEveryLabel), spnEvery));
    every->addWidget(spnEvery);
    auto* unit = new QLabel(L(Str::SyncEveryUnit), this);
    unit->setObjectName(QStringLiteral("lblEveryUnit"));
    every->addWidget(unit, 1);
    outer->addLayout(every);

    cmdClose = AddButtonRow(this, outer, 12, {QStringLiteral("cmdClose")}).first();
    cmdClose->setText(L(Str::CloseButton));
    // The button row could make Close the default button, so that is turned off here and cmdFind
    // is made the default again, leaving Enter bound to finding collections.
    cmdClose->setAutoDefault(false);
    cmdClose->setDefault(false);
    cmdFind->setDefault(true);

    // Only the server, user and interval are loaded. The password field starts empty, and a kept
    // password is asked for only when finding collections.
    const SyncAccount stored = LoadSyncAccount(m_app.settings);
    txtServer->setText(stored.Server);
    txtUser->setText(stored.User);
    spnEvery->setValue(stored.EveryMinutes);

    connect(cmdFind, &QPushButton::clicked, this, &frmSync::FindCollections);
    connect(cmdTakeIn, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = lstUntaken->currentItem())
            TakeIn(QUrl(item->data(Qt::UserRole).toString()));
    });
    connect(lstUntaken, &QListWidget::currentRowChanged, this,
            [this](int row) { cmdTakeIn->setEnabled(row >= 0 && !m_busy); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Before any search, m_found is empty, so only the combo boxes of lists that are already tied
    // are enabled, and only to untie them.
    fillLists();
    fillUntaken();
    ApplyInterfaceFont(this, m_font);
    (txtServer->text().isEmpty() ? txtServer : txtPassword)->setFocus();
}

// Callbacks still pending hold only a weak reference to this flag, and they see it false or gone
// from this point on.
frmSync::~frmSync() {
    *m_alive = false;
}

QString frmSync::statusText() const {
    return lblStatus->text();
}

void frmSync::setStatus(const QString& text) {
    lblStatus->setText(text);
}

// Only the controls that start or change a request are locked; the account fields stay editable.
void frmSync::setBusy(bool busy) {
    m_busy = busy;
    cmdFind->setEnabled(!busy);
    tblLists->setEnabled(!busy);
    cmdTakeIn->setEnabled(!busy && lstUntaken->currentRow() >= 0);
}

// Spaces around the server and user are dropped, so a pasted address with a trailing space still
// matches the stored account.
SyncAccount frmSync::enteredAccount() const {
    SyncAccount account;
    account.Server = txtServer->text().trimmed();
    account.User = txtUser->text().trimmed();
    account.EveryMinutes = spnEvery->value();
    return account;
}

// Runs on every way of closing, including Close and Esc. It reloads the stored account and writes
// only the interval, and only when it changed, so a server or user that was typed but never used
// for a search is not saved.
void frmSync::done(int result) {
    // The interval takes effect at once; the account only once it was used to find collections.
    SyncAccount account = LoadSyncAccount(m_app.settings);
    if (account.EveryMinutes != spnEvery->value()) {
        account.EveryMinutes = spnEvery->value();
        ShowSaveFailure(m_messages, SaveSyncAccount(m_app.settings, account));
    }
    QDialog::done(result);
}

// The account is saved as soon as it is used to search, before the reply arrives. The typed
// password is taken out of the field at once. A typed password goes straight to discover;
// otherwise the password store is asked, and its answer may come later.
void frmSync::FindCollections() {
    const SyncAccount account = enteredAccount();
    if (!account.configured())
        return setStatus(m_app.lang(Str::SyncAccountMissing));
    const SyncAccount stored = LoadSyncAccount(m_app.settings);
    if (!(stored == account))
        ShowSaveFailure(m_messages, SaveSyncAccount(m_app.settings, account));
    const QString typed = txtPassword->text();
    txtPassword->clear();
    setBusy(true);
    setStatus(m_app.lang(Str::SyncFinding));
    // A weak copy of the flag, so the pending callback does not keep the flag alive and can tell
    // when the window has gone.
    std::weak_ptr<bool> alive = m_alive;
    if (!typed.isEmpty())
        return discover(account, typed, true);
    m_passwords.get(account.Server, account.User, [this, alive, account](std::optional<QString> kept) {
        if (!alive.lock() || !*alive.lock())
            return;
        // With no kept password, the request ends here: the controls are unlocked and the focus
        // goes to the password field.
        if (!kept) {
            setBusy(false);
            setStatus(m_app.lang(Str::SyncFailed).arg(m_app.lang(Str::SyncPasswordMissing)));
            txtPassword->setFocus();
            return;
        }
        discover(account, *kept, false);
    });
}

// The old client is dropped before the transport it was built on is replaced. Each search gets a
// new transport carrying the user and password.
void frmSync::discover(const SyncAccount& account, const QString& password, bool typed) {
    m_client.reset();
    m_transport = MakeNetworkTransport(account.User, password);
    m_client = std::make_unique<CalDavClient>(*m_transport);
    std::weak_ptr<bool> alive = m_alive;
    m_client->discover(
        SyncServerUrl(account.Server), [this, alive, account, password, typed](DiscoveredCalendars found) {
            if (!alive.lock() || !*alive.lock())
                return;
            setBusy(false);
            if (found.Error) {
                // A redirect from the server is not followed. The other address is put into the
                // server field, and a new search with it is left to the user.
                if (!found.Error->Elsewhere.isEmpty()) {
                    // Never followed silently: the user sees the address and decides.
                    txtServer->setText(found.Error->Elsewhere.toString());
                    return setStatus(m_app.lang(Str::SyncOtherAddress));
                }
                // A rejected password is removed from the store, so the next search asks for it
                // again rather than reusing it.
                if (found.Error->What == DavError::Kind::Unauthorized) {
                    m_passwords.forget(account.Server, account.User);
                    lblPassword->clear();
                    txtPassword->setFocus();
                }
                return setStatus(m_app.lang(Str::SyncFailed).arg(SyncErrorText(*found.Error, m_app.lang)));
            }
            // Kept only once the server took it: a mistyped password goes nowhere.
            if (typed)
                m_passwords.set(account.Server, account.User, password, [this, alive](bool inStore) {
                    if (alive.lock() && *alive.lock())
                        lblPassword->setText(
                            m_app.lang(inStore ? Str::SyncPasswordInStore : Str::SyncPasswordForRun));
                });
            // The found collections replace the earlier ones completely, and the status shows how
            // many there are.
            m_found = std::move(found);
            setStatus(m_app.lang(Str::SyncFound).arg(m_found.Collections.size()));
            fillLists();
            fillUntaken();
        });
}

// Returns the found collection's name. It falls back to the URL path when that name is empty or
// the URL is not among the found collections, as with a tied collection before any search.
QString frmSync::collectionName(const QUrl& url) const {
    for (const DavCollection& c : m_found.Collections)
        if (c.Url == url)
            return c.Name.isEmpty() ? url.path() : c.Name;
    return url.path();
}

// Rebuilds the table with one row per list in tree preorder, reading the ties again each time. The
// combo entries come in this order: not synced, the tied collection if any, the found collections
// not tied to another list, and "new collection" once a search has succeeded.
void frmSync::fillLists() {
    const std::vector<ListTie> ties = ReadListTies(m_app.db);
    const QStringList keys = m_app.db.Tree.preorder();
    tblLists->setRowCount(int(keys.size()));
    const bool found = m_found.Home.isValid() && !m_found.Home.isEmpty();
    for (int row = 0; row < keys.size(); ++row) {
        const ListNode* node = m_app.db.Tree.find(keys[row]);
        const int list = ListNumberFromKey(keys[row]);
        // The depth is counted by walking up the parents. For example, a list whose parent's
        // parent is a root list gets depth 2 and an indent of 8 spaces.
        int depth = 0;
        for (const ListNode* up = node; up && !up->Parent.isEmpty(); up = m_app.db.Tree.find(up->Parent))
            ++depth;
        auto* name = new QTableWidgetItem(QString(depth * 4, QLatin1Char(' ')) + node->Name);
        name->setData(Qt::UserRole, list);
        tblLists->setItem(row, 0, name);

        auto* choice = new QComboBox(tblLists);
        choice->setObjectName(QStringLiteral("cmbList%1").arg(list));
        choice->addItem(m_app.lang(Str::SyncNotSynced), NotSynced);
        QUrl tied;
        for (const ListTie& t : ties)
            if (t.List == list)
                tied = t.Collection;
        if (!tied.isEmpty())
            choice->addItem(collectionName(tied), tied.toString());
        for (const DavCollection& c : m_found.Collections) {
            const bool tiedElsewhere = std::any_of(ties.begin(), ties.end(), [&](const ListTie& t) {
                return t.Collection == c.Url && t.List != list;
            });
            if (c.Url != tied && !tiedElsewhere)
                choice->addItem(c.Name.isEmpty() ? c.Url.path() : c.Name, c.Url.toString());
        }
        if (found)
            choice->addItem(m_app.lang(Str::SyncNewCollection), NewCollection);
        // Row 1 is the tied collection, because it is always the second item added when a tie
        // exists.
        choice->setCurrentIndex(tied.isEmpty() ? 0 : 1);
        // Without the collections found, a list can only be untied.
        choice->setEnabled(found || !tied.isEmpty());
        // activated fires only on a user's choice, never on the setCurrentIndex above. The item
        // data is either a marker for not synced or new collection, or a collection URL as text.
        connect(choice, &QComboBox::activated, this,
                [this, list, choice](int index) { ChooseForList(list, choice->itemData(index).toString()); });
        tblLists->setCellWidget(row, 1, choice);
    }
}

// Lists the found collections that no list is tied to. The take-in button stays disabled until the
// user picks a row.
void frmSync::fillUntaken() {
    const std::vector<ListTie> ties = ReadListTies(m_app.db);
    lstUntaken->clear();
    for (const DavCollection& c : m_found.Collections) {
        if (std::any_of(ties.begin(), ties.end(), [&](const ListTie& t) { return t.Collection == c.Url; }))
            continue;
        auto* item = new QListWidgetItem(c.Name.isEmpty() ? c.Url.path() : c.Name, lstUntaken);
        item->setData(Qt::UserRole, c.Url.toString());
    }
    cmdTakeIn->setEnabled(false);
}

// Handles the three kinds of choice. Not synced unties the list, but only if it was tied. A URL
// ties the list to that collection. New collection needs a client from a search and no running
// request; it creates a collection named after the list and then ties the list to it by calling
// this method again with the new URL.
void frmSync::ChooseForList(int list, const QString& choice) {
    if (choice == NotSynced) {
        if (!TiedCollection(m_app.db, list).isEmpty()) {
            ShowSaveFailure(m_messages, UntieList(m_app.db.paths, list));
            m_tiesChanged = true;
        }
        fillLists();
        return fillUntaken();
    }
    if (choice != NewCollection) {
        ShowSaveFailure(m_messages, TieList(m_app.db, list, QUrl(choice)));
        m_tiesChanged = true;
        fillLists();
        return fillUntaken();
    }
    if (!m_client || m_busy)
        return;
    const ListNode* node = m_app.db.Tree.find(ListKey(list));
    if (!node)
        return;
    const QString name = node->Name;
    setBusy(true);
    setStatus(m_app.lang(Str::SyncFinding));
    std::weak_ptr<bool> alive = m_alive;
    m_client->makeCalendar(
        m_found.Home, name, [this, alive, list, name](QUrl made, std::optional<DavError> e) {
            if (!alive.lock() || !*alive.lock())
                return;
            setBusy(false);
            if (e || made.isEmpty()) {
                setStatus(m_app.lang(Str::SyncFailed)
                              .arg(e ? SyncErrorText(*e, m_app.lang) : m_app.lang(Str::SyncBadAnswer)));
                // The table is rebuilt from the stored ties, so the combo box shows the tie that
                // is actually kept rather than the failed new-collection choice.
                return fillLists();
            }
            // The new collection is added to m_found, so it has a name in the table, and the
            // recursive call ties the list to it.
            m_found.Collections.push_back({made, name});
            setStatus(m_app.lang(Str::SyncFound).arg(m_found.Collections.size()));
            ChooseForList(list, made.toString());
        });
}

// Adds a top-level list named after the collection and ties the new list to it. An empty key means
// no list was made, so nothing is tied. The tie call then rebuilds both views, which moves the
// collection out of the untaken list.
void frmSync::TakeIn(const QUrl& collection) {
    const Saved<QString> added = AddList(m_app.db, collectionName(collection), 0);
    if (added.Failure)
        ShowSaveFailure(m_messages, added.Failure);
    if (added.Value.isEmpty())
        return;
    m_treeChanged = true;
    ChooseForList(ListNumberFromKey(added.Value), collection.toString());
}
