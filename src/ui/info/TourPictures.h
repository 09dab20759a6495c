#pragma once
// The pictures of the guided tour, drawn from the program's own icons, colours and texts, so that they
// always match what the user sees in the main window.
#include "localisation/LangStrings.h"
#include "settings/modSettings.h"
#include <QWidget>

class TourPicture : public QWidget {
    Q_OBJECT
public:
    enum Kind {
        Tree,          // the tree of lists with its icons
        TaskView,      // the task view with its four columns
        PriorityColors // tasks coloured by priority, an expired due date, unfinished tasks first
    };
    TourPicture(Kind kind, const LangStrings& lang, const ViewColors& colors, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void paintTree(class QPainter& p);
    void paintTaskView(QPainter& p);
    void paintPriorityColors(QPainter& p);

    Kind m_kind;
    const LangStrings& m_lang;
    ViewColors m_colors;
};
