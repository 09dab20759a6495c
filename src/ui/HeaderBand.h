#pragma once
// The band at the top of a dialog (a picture and the title drawn over its own grey shadow, a line
// under it) and the frame of the fixed-size dialogs that open with one.
#include <QWidget>

class QBoxLayout;
class QDialog;
class QIcon;
class QLabel;
class QVBoxLayout;

class HeaderBand : public QWidget {
    Q_OBJECT
public:
    // The object names of the labels, so that each window keeps its own control names.
    struct Names {
        QString Title = QStringLiteral("lblTitle");
        QString Shadow = QStringLiteral("lblTitleShadow");
        QString Picture = QStringLiteral("imgHeader");
    };
    // The title is cut at titleWidth pixels.
    HeaderBand(QWidget* parent, const Names& names, int titleWidth);
    // The title in the band, its shadow and the window's caption.
    void setTitle(const QString& text);
    void setPicture(const QIcon& icon);
    // Where the picture and the title stand in the band (the shadow 2 pixels right and down of the
    // title), for a window that places its controls itself; the title is cut at titleWidth pixels.
    void placeLabels(QPoint picture, QPoint title, int titleWidth);

private:
    QLabel* m_title;
    QLabel* m_shadow;
    QLabel* m_picture;
};

// Adds a band and its line at the top of `layout` (which should have no top margin). A band with a
// minimum width cuts its title 60 pixels before that width; one without at 600 pixels.
HeaderBand* AddHeaderBand(QWidget* window, QBoxLayout* layout, int minimumWidth,
                          const HeaderBand::Names& names = {});

// Makes `dialog` a fixed-size dialog whose title bar offers only a close button, laid out from the top
// down: the band (returned in `header`) first, then what the dialog adds to the returned layout, which
// has no margins but the bottom one.
QVBoxLayout* SetUpHeaderDialog(QDialog* dialog, const QString& objectName, int headerWidth, int spacing,
                               int bottomMargin, HeaderBand*& header, const HeaderBand::Names& names = {});
