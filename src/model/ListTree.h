#pragma once
// The tree of lists as a structure: keys, names, icons, hierarchy and sibling order, with no knowledge
// of files or list numbers. The tree view only displays it; modTree reads and writes tree.txt from it,
// ListOperations changes it together with the files and numbers of the database.
#include <QHash>
#include <QString>
#include <QStringList>

struct ListNode {
    QString Key; // "list" followed by the list number
    QString Name;
    qint16 Icon = 0;
    QString Parent; // empty for a root list
    QStringList Children;
    bool Expanded = false; // kept here so that the view can follow it
    bool Grey = false;     // derived: every task done (when that colouring is on)
};

class ListTree {
public:
    bool isEmpty() const { return m_nodes.isEmpty(); }
    qsizetype count() const { return m_nodes.size(); }
    void clear();

    const ListNode* find(const QString& key) const;
    ListNode* find(const QString& key);
    bool contains(const QString& key) const { return m_nodes.contains(key); }

    const QStringList& roots() const { return m_roots; }
    // The siblings of a node (the roots for a root node), in their order.
    const QStringList& siblings(const QString& key) const;
    // Every key, each list before its children, children in sibling order: the order of tree.txt.
    QStringList preorder() const;
    // The keys of a node's whole subtree below it, deepest first.
    QStringList descendantsDeepestFirst(const QString& key) const;

    // Appends a node as the last root (parent empty) or last child. False when the key is taken or the
    // parent does not exist.
    bool append(const QString& key, const QString& name, qint16 icon, const QString& parent = {});
    // Removes a node with its whole subtree.
    void remove(const QString& key);
    // Trades places with the previous (up) or next sibling; false when there is none.
    bool moveUpDown(const QString& key, bool up);
    // Moves a node with its subtree to the end of target's children (target empty: the roots).
    // Refused (false) when target is the node itself or inside its subtree.
    bool moveUnder(const QString& key, const QString& target);
    // True when node is an ancestor of target.
    bool isInsideSubtree(const QString& target, const QString& node) const;
    void setAllExpanded(bool expanded);

private:
    QStringList& siblingList(const QString& parent);
    QHash<QString, ListNode> m_nodes;
    QStringList m_roots;
};
