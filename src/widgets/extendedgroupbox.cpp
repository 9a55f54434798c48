/*
 * Folds and unfolds a list of registered widgets when the user clicks the title check box, keeping
 * the frame and expanded_ in step with it.
 */
#include "widgets/extendedgroupbox.h"

ExtendedGroupBox::ExtendedGroupBox(QWidget *parent, bool state)
    : QGroupBox(parent)
{
    init(state);
}

ExtendedGroupBox::ExtendedGroupBox(const QString &title, QWidget *parent, bool state)
    : QGroupBox(title, parent)
{
    init(state);
}

void ExtendedGroupBox::init(bool state)
{
    setObjectName(QStringLiteral("ExtendedGroupBox"));
    setCheckable(true);
    expanded_ = state ? 1 : 0;
    if (!state) {
        setFlat(true);
        setChecked(false);
    }
    // clicked() comes from user action and not from setChecked(), so changing the check state in
    // code does not fold the box.
    connect(this, SIGNAL(clicked(bool)), this, SLOT(onChecked(bool)));
}

void ExtendedGroupBox::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    // Matches a widget added while the box is folded to the others; otherwise its visibility is
    // left as it was.
    if (expanded_ == 0)
        widget->setVisible(false);
    foldList_.append(widget);
}

void ExtendedGroupBox::onChecked(bool checked)
{
    setFlat(!checked);
    for (const QPointer<QWidget> &widget : qAsConst(foldList_)) {
        if (widget)
            widget->setVisible(checked);
    }
    expanded_ = checked ? 1 : 0;
}
