#pragma once
// The list editor: names a new list (a root list, or a child of the selected list) or the selected
// list, and picks its picture.
#include "base/MessageSeam.h"
#include "model/AppState.h"
#include "ui/WindowState.h"
#include <QDialog>

    class QLabel;
class QLineEdit;
class QPushButton;
class ListIconPicker;

class frmAddEditList : public QDialog {
    Q_OBJECT
public:
    frmAddEditList(AppState& app, const InterfaceFontChoice& font, EditorMemory& memory,
                   MessageSeam& messages, QWidget* parent = nullptr);

    // Open the window modally and return when it has closed: true when a list was added or changed
    // (and the tree file saved). A child list goes under `selectedKey`; editing changes `key`.
    bool ShowAdd(bool lbRoot, const QString& selectedKey = {});
    bool ShowEdit(const QString& key);

    // What they do before the window is shown; false (and nothing shown) when there is no such list.
    bool LoadForAdd(bool lbRoot, const QString& selectedKey = {});
    bool LoadForEdit(const QString& key);

    // The key of the list that OK added (empty until then).
    QString addedKey() const { return m_addedKey; }

public slots:
    void accept() override;

private:
    enum class Mode { Edit, AddRoot, AddChild };
    void LoadWindow(const QString& title, const QString& picture);

    AppState& m_app;
    const InterfaceFontChoice& m_font;
    EditorMemory& m_memory;
    MessageSeam& m_messages;
    Mode m_mode = Mode::AddRoot;
    QString m_key;           // the list edited, or the parent of a new child list
    qint16 m_storedIcon = 0; // editing: the icon number as stored, kept unless another is chosen
    bool m_iconPicked = false;
    QString m_addedKey;

    class HeaderBand* m_header = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    ListIconPicker* m_picker = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
