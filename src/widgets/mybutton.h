#ifndef MYBUTTON_H
#define MYBUTTON_H

#include <QPushButton>

// Push button whose double click asks to close the window; mouse moves are swallowed.
class MyButton : public QPushButton
{
    Q_OBJECT
public:
    explicit MyButton(QWidget *parent = nullptr);

signals:
    void execClose();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

#endif // MYBUTTON_H
