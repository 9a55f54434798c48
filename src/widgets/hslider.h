#ifndef HSLIDER_H
#define HSLIDER_H

#include <QSlider>

// Slider that reports focus changes and turns Up/Down into signals; the wheel
// steps the value by one, and only while the slider has the focus.
class HSlider : public QSlider
{
    Q_OBJECT
public:
    explicit HSlider(QWidget *parent = nullptr);

signals:
    void InSelected();
    void OutSelected();
    void keyPressLeft();
    void keyPressRight();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool focused_ = false;
};

#endif // HSLIDER_H
