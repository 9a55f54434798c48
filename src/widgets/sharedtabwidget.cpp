#include "widgets/sharedtabwidget.h"

#include <QTabBar>

namespace {

// Every tab asks for the width of the widest title, and the bar for the whole
// width of its tab widget; the bar's expanding layout then splits that width
// evenly among the tabs.
class SharedTabBar : public QTabBar
{
public:
    explicit SharedTabBar(QWidget *parent)
        : QTabBar(parent)
    {
        setExpanding(true);
    }

    QSize sizeHint() const override
    {
        QSize hint = QTabBar::sizeHint();
        if (const QWidget *host = parentWidget())
            hint.setWidth(qMax(hint.width(), host->width()));
        return hint;
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize hint = QTabBar::tabSizeHint(index);
        for (int i = 0; i < count(); ++i) {
            if (i != index)
                hint.setWidth(qMax(hint.width(), QTabBar::tabSizeHint(i).width()));
        }
        return hint;
    }

    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

} // namespace

SharedTabWidget::SharedTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new SharedTabBar(this));
}
