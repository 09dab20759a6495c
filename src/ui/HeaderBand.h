#pragma once
// The band at the top of a dialog: a picture and the title drawn over its own grey shadow.
#include <QWidget>

class QLabel;

class HeaderBand : public QWidget {
    Q_OBJECT
public:
    // The labels take the given object names, so that each window keeps its own control names.
    HeaderBand(QWidget* parent, const QString& titleName, const QString& shadowName,
               const QString& pictureName);
    void setTitle(const QString& text);
    void setPicture(const QPixmap& picture);

private:
    QLabel* m_title;
    QLabel* m_shadow;
    QLabel* m_picture;
};
