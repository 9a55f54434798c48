#ifndef SHAREDTABWIDGET_H
#define SHAREDTABWIDGET_H

#include <QTabWidget>

// A tab widget whose tabs share the whole width of the bar in equal parts.
// A tab is never narrower than the widest tab's title needs; only when the
// bar cannot give every tab that much does it scroll.
class SharedTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit SharedTabWidget(QWidget *parent = nullptr);
};

#endif // SHAREDTABWIDGET_H
