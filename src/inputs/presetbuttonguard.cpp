/*
 * Keeps a list of buttons it does not own and switches them all together.
 */
#include "inputs/presetbuttonguard.h"

#include <QPushButton>

PresetButtonGuard::PresetButtonGuard(QVector<QPushButton *> buttons, QObject *parent)
    : QObject(parent)
    , buttons_(std::move(buttons))
{
}

void PresetButtonGuard::setEnabled(bool on)
{
    for (QPushButton *button : buttons_)
        button->setEnabled(on);
}
