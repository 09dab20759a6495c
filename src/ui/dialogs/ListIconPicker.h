#pragma once
// The list editor's icon picker: every list picture in its own square frame, eleven to a row, the
// chosen one on the highlight colour. Chosen by a click, or by the arrow keys once it has the focus.
#include <QWidget>

class ListIconPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int PerRow = 11;
    static constexpr int PictureSize = 24;
    // A frame is the picture with a margin on every side; neighbouring frames share their edge line.
    static constexpr int Margin = 2;
    static constexpr int FrameSize = PictureSize + 2 * Margin;

    explicit ListIconPicker(int count, QWidget* parent = nullptr);

    int count() const { return m_count; }
    // The chosen picture by index from 0; -1 when none is.
    int chosen() const { return m_chosen; }
    void choose(int index);
    // Where picture `index` is drawn, in the picker's coordinates.
    QRect frameRect(int index) const;
    QRect pictureRect(int index) const;
    int indexAt(const QPoint& pos) const;

    QSize sizeHint() const override;

    // The picker's name for screen readers and its description of the chosen picture, "%1" standing
    // for its number and "%2" for the count.
    void setScreenReaderTexts(const QString& name, const QString& choicePattern);

signals:
    // The user picked a picture (by mouse or key), the one already chosen included.
    void picked(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void describeChoice();

    QString m_choicePattern;
    int m_count;
    int m_chosen = -1;
};
