#pragma once
// The Sync window: the server account (address, user name, password), the task collections found
// there, which list syncs with which collection, collections taken in as new lists, and how often
// the lists sync. Ties take effect at once; the main window syncs when the window closes.
#include "base/MessageSeam.h"
#include "model/AppState.h"
#include "settings/SyncAccount.h"
#include "sync/CalDavClient.h"
#include "sync/SyncPasswords.h"
#include "ui/WindowState.h"
#include <QDialog>
#include <memory>

class HeaderBand;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

class frmSync : public QDialog {
    Q_OBJECT
public:
    frmSync(AppState& app, const InterfaceFontChoice& font, MessageSeam& messages, SyncPasswords& passwords,
            QWidget* parent = nullptr);
    ~frmSync() override;

    // Whether lists were tied, untied or taken in (the main window syncs), and whether the tree
    // changed (a list was added).
    bool tiesChanged() const { return m_tiesChanged; }
    bool treeChanged() const { return m_treeChanged; }

    // Finds the account's task collections, as the button does; the answer comes later.
    void FindCollections();
    // Ties list `list` to the choice of its row: a collection's URL, NotSynced or NewCollection.
    void ChooseForList(int list, const QString& choice);
    // Takes the collection in as a new root list named for it, tied to it.
    void TakeIn(const QUrl& collection);
    static inline const QString NotSynced = QString();
    static inline const QString NewCollection = QStringLiteral("new");

    // The collections found last (empty before a successful find).
    const std::vector<DavCollection>& collections() const { return m_found.Collections; }
    bool busy() const { return m_busy; }
    QString statusText() const;

    void done(int result) override;

private:
    void fillLists();
    void fillUntaken();
    void setStatus(const QString& text);
    void setBusy(bool busy);
    SyncAccount enteredAccount() const;
    void discover(const SyncAccount& account, const QString& password, bool typed);
    QString collectionName(const QUrl& url) const;

    AppState& m_app;
    const InterfaceFontChoice& m_font;
    MessageSeam& m_messages;
    SyncPasswords& m_passwords;
    HeaderBand* m_header = nullptr;
    QLineEdit* txtServer = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdFind = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblPassword = nullptr;
    QTableWidget* tblLists = nullptr;
    QListWidget* lstUntaken = nullptr;
    QPushButton* cmdTakeIn = nullptr;
    QSpinBox* spnEvery = nullptr;
    QPushButton* cmdClose = nullptr;

    DiscoveredCalendars m_found;
    std::unique_ptr<DavTransport> m_transport;
    std::unique_ptr<CalDavClient> m_client;
    bool m_busy = false;
    bool m_tiesChanged = false;
    bool m_treeChanged = false;
    std::shared_ptr<bool> m_alive =
        std::make_shared<bool>(true); // answers that come after the window are dropped
};
