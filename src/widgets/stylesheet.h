#ifndef STYLESHEET_H
#define STYLESHEET_H

#include <QString>
#include <QWidget>

// Gives the widget the style sheet unless it has it already: setting a sheet
// polishes the widget and lays it out again even when nothing changed.
inline void setStyleSheetIfNew(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

#endif // STYLESHEET_H
