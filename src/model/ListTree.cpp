/*
 * Keeps the tree as a hash of nodes by key plus an ordered list of root keys. A node's Parent
 * names its parent, and the parent's Children (or the roots) hold the sibling order. Every change
 * updates both the node and its sibling list.
 */
#include "model/ListTree.h"

void ListTree::clear() {
    m_nodes.clear();
    m_roots.clear();
}

const ListNode* ListTree::find(const QString& key) const {
    auto it = m_nodes.constFind(key);
    return it == m_nodes.cend() ? nullptr : &*it;
}

ListNode* ListTree::find(const QString& key) {
    auto it = m_nodes.find(key);
    return it == m_nodes.end() ? nullptr : &*it;
}

QStringList& ListTree::siblingList(const QString& parent) {
    // m_nodes[parent] inserts a default node for an absent key, so callers pass only an empty
    // parent or one that exists.
    return parent.isEmpty() ? m_roots : m_nodes[parent].Children;
}

const QStringList& ListTree::siblings(const QString& key) const {
    const ListNode* n = find(key);
    if (!n || n->Parent.isEmpty())
        return m_roots;
    return find(n->Parent)->Children;
}

QStringList ListTree::preorder() const {
    QStringList out;
    out.reserve(m_nodes.size());
    // An explicit stack: a hand-made tree.txt may nest deeper than the call stack allows.
    std::vector<std::pair<const QStringList*, qsizetype>> stack{{&m_roots, 0}};
    while (!stack.empty()) {
        // list and i refer into the stack and are used only before push_back, which may move its
        // storage.
        auto& [list, i] = stack.back();
        if (i >= list->size()) {
            stack.pop_back();
            continue;
        }
        const QString& key = (*list)[i++];
        out.append(key);
        const ListNode* n = find(key);
        if (n && !n->Children.isEmpty())
            stack.push_back({&n->Children, 0});
    }
    return out;
}

QStringList ListTree::descendantsDeepestFirst(const QString& key) const {
    // Pre-order of the subtree reversed puts every child before its parent.
    QStringList below;
    // Children are pushed in reverse so they pop in sibling order; for A with children B (child C)
    // and D, below is B, C, D, reversed to D, C, B.
    std::vector<QString> todo;
    if (const ListNode* n = find(key))
        for (auto it = n->Children.crbegin(); it != n->Children.crend(); ++it)
            todo.push_back(*it);
    while (!todo.empty()) {
        QString k = todo.back();
        todo.pop_back();
        below.append(k);
        const ListNode* n = find(k);
        for (auto it = n->Children.crbegin(); it != n->Children.crend(); ++it)
            todo.push_back(*it);
    }
    std::reverse(below.begin(), below.end());
    return below;
}

bool ListTree::append(const QString& key, const QString& name, qint16 icon, const QString& parent) {
    if (key.isEmpty() || m_nodes.contains(key) || (!parent.isEmpty() && !m_nodes.contains(parent)))
        return false;
    ListNode n;
    n.Key = key;
    n.Name = name;
    n.Icon = icon;
    n.Parent = parent;
    m_nodes.insert(key, n);
    siblingList(parent).append(key);
    return true;
}

void ListTree::remove(const QString& key) {
    const ListNode* n = find(key);
    if (!n)
        return;
    // The node leaves its sibling list while n is still valid; then its descendants and itself
    // leave the hash.
    siblingList(n->Parent).removeOne(key);
    for (const QString& k : descendantsDeepestFirst(key))
        m_nodes.remove(k);
    m_nodes.remove(key);
}

bool ListTree::moveUpDown(const QString& key, bool up) {
    const ListNode* n = find(key);
    if (!n)
        return false;
    QStringList& sib = siblingList(n->Parent);
    const qsizetype i = sib.indexOf(key);
    // Moving the first sibling up gives j = -1 and the last down gives j = size; both return false
    // with nothing changed.
    const qsizetype j = up ? i - 1 : i + 1;
    if (j < 0 || j >= sib.size())
        return false;
    sib.swapItemsAt(i, j);
    return true;
}

bool ListTree::isInsideSubtree(const QString& target, const QString& node) const {
    const ListNode* t = find(target);
    // Walks up through target's ancestors; a root target gives false, and so does node equal to
    // target, which moveUnder checks on its own.
    while (t && !t->Parent.isEmpty()) {
        if (t->Parent == node)
            return true;
        t = find(t->Parent);
    }
    return false;
}

bool ListTree::moveUnder(const QString& key, const QString& target) {
    ListNode* n = find(key);
    if (!n || key == target || (!target.isEmpty() && !contains(target)) || isInsideSubtree(target, key))
        return false;
    // The node keeps its Children, so its whole subtree moves with it.
    siblingList(n->Parent).removeOne(key);
    n->Parent = target;
    siblingList(target).append(key);
    return true;
}

void ListTree::setAllExpanded(bool expanded) {
    for (ListNode& n : m_nodes)
        n.Expanded = expanded;
}
