#ifndef WIDGETEVENTS_H
#define WIDGETEVENTS_H

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

// Synthesized user input. Qt 5's QTest::mouseMove carries no buttons, so the
// mouse events are built here with the button state a real drag has.
namespace WidgetEvents {

inline void wheel(QWidget *w, int delta, QPoint pos = QPoint(-1, -1), bool horizontalWheel = false)
{
    if (pos == QPoint(-1, -1))
        pos = w->rect().center();
    const QPoint angle = horizontalWheel ? QPoint(delta, 0) : QPoint(0, delta);
    QWheelEvent event(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

inline void mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

inline void press(QWidget *w, QPoint pos)
{
    mouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

inline void dragTo(QWidget *w, QPoint pos)
{
    mouse(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
}

inline void release(QWidget *w, QPoint pos)
{
    mouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

inline void click(QWidget *w, QPoint pos)
{
    press(w, pos);
    release(w, pos);
}

inline void enter(QWidget *w)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(w, &event);
}

inline void leave(QWidget *w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

inline void focusIn(QWidget *w, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent event(QEvent::FocusIn, reason);
    QApplication::sendEvent(w, &event);
}

inline void focusOut(QWidget *w, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent event(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &event);
}

// Typing as the user does: select everything with Ctrl+A, erase it, type.
inline void typeOver(QLineEdit *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The same, then Return.
inline void typeAndCommit(QLineEdit *edit, const QString &text)
{
    typeOver(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The same with the edit focused and its text selected first, as after a click into it.
inline void typeAndConfirm(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace WidgetEvents

#endif // WIDGETEVENTS_H
