#ifndef EXTENDEDGROUPBOX_H
#define EXTENDEDGROUPBOX_H

#include <QGroupBox>
#include <QPointer>
#include <QVector>

// Group box whose title check box folds it: unchecked, the box is flat and the
// widgets added to it are hidden; checked, the frame and the widgets return.
class ExtendedGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    ExtendedGroupBox(QWidget *parent, bool state);
    ExtendedGroupBox(const QString &title, QWidget *parent, bool state);

    // Registers a widget to fold with the box; the caller places it in a layout.
    void addWidget(QWidget *widget);
    int isExpanded() const { return expanded_; }

public slots:
    void onChecked(bool checked);

private:
    void init(bool state);

    // Guarded: a registered widget deleted before the box is skipped.
    QVector<QPointer<QWidget>> foldList_;
    qint32 expanded_ = 0;
};

#endif // EXTENDEDGROUPBOX_H
