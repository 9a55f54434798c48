#ifndef DSLIDER_H
#define DSLIDER_H

#include <QSlider>

class QTimer;

// The band editor's gain slider: a limit below the maximum that the wheel, the
// drag and a groove click respect, a groove click above the handle that walks
// up in page steps every 100 ms while held, and tick marks on both sides.
class DSlider : public QSlider
{
    Q_OBJECT
public:
    explicit DSlider(QWidget *parent = nullptr);

    // Hide the base setters: both also move the limit to the new maximum.
    void setMaximum(int max);
    void setRange(int min, int max);
    void setLimit(int limit);
    int limit() const { return limit_; }

    // The value QSlider would give for a pixel position along the slider axis.
    int valueAtPos(int pos) const;

signals:
    void InSelected();
    void OutSelected();
    void keyPressLeft();
    void keyPressRight();

public slots:
    void timerRead();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum PressedPart { PressedNone = 0, PressedGroove = 1, PressedHandle = 2 };

    int alongAxis(const QPoint &point) const;
    QRect handleRect() const;
    void pressGroove(QMouseEvent *event);
    void paintTicks();

    int limit_;
    int dragOffset_ = 0;
    int target_ = 0;
    QTimer *stepTimer_;
    int pressedPart_ = PressedNone;
};

#endif // DSLIDER_H
