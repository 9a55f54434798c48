/*
 * Judges a frequency while it is being typed and turns finished text into numbers. validate()
 * accepts whole Hz values within the range, while the parse functions ignore that range, allow
 * fractions and leave the output untouched on failure.
 */
#include "eq/cornervalidator.h"

#include <QtGlobal>

#include <cmath>

namespace {

// Nine nines, 999999999, fit a 32-bit int; ten would not. Leading zeros count as digits too.
constexpr int kMaxDigits = 9; // keeps every accepted number inside int

// The text without surrounding blanks and without a trailing unit (any letter case).
QString withoutUnit(const QString &text, const QString &unit)
{
    QString t = text.trimmed();
    if (t.endsWith(unit, Qt::CaseInsensitive))
        t.chop(unit.size());
    return t.trimmed();
}

int digitCount(int v)
{
    return QString::number(v).size();
}

} // namespace

CornerValidator::CornerValidator(int bottom, int top, QObject *parent)
    : QValidator(parent)
    , bottom_(bottom)
    , top_(top)
{
}

void CornerValidator::setRange(int bottom, int top)
{
    if (bottom == bottom_ && top == top_)
        return;
    bottom_ = bottom;
    top_ = top;
    emit changed();
}

QValidator::State CornerValidator::validate(QString &input, int &) const
{
    QString t = input.trimmed();
    bool unitStarted = false;
    if (t.endsWith(QLatin1String("Hz"), Qt::CaseInsensitive)) {
        t.chop(2);
    } else if (t.endsWith(QLatin1Char('H'), Qt::CaseInsensitive)) {
        t.chop(1);
        unitStarted = true; // the unit is being typed
    }
    t = t.trimmed();
    if (t.isEmpty())
        return unitStarted ? Invalid : Intermediate;
    if (t.size() > kMaxDigits)
        return Invalid;
    for (const QChar c : t) {
        // isDigit() also accepts digits of other scripts, so the second test narrows it to 0 to 9.
        // Signs and decimal points fail here.
        if (!c.isDigit() || c.unicode() > '9')
            return Invalid;
    }
    const int v = t.toInt();
    // With a top of 20000, 30000 stays Intermediate because editing a digit can still mend it, but
    // 100000 has a digit too many.
    if (v > top_)
        return digitCount(v) > digitCount(top_) ? Invalid : Intermediate;
    if (v < bottom_ || unitStarted)
        return Intermediate;
    return Acceptable;
}

bool CornerValidator::parseHz(const QString &text, int *hz)
{
    double v = 0;
    if (!parseNumber(withoutUnit(text, QStringLiteral("Hz")), &v))
        return false;
    // Limited well inside int before the conversion; the callers clamp to their own ranges.
    *hz = static_cast<int>(std::trunc(qBound(-1.0e9, v, 1.0e9)));
    return true;
}

bool CornerValidator::parseKHz(const QString &text, double *khz)
{
    return parseNumber(withoutUnit(text, QStringLiteral("KHz")), khz);
}

bool CornerValidator::parseNumber(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}
