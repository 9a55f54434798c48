#include "eq/typednumber.h"

#include "data/valuecodec.h"
#include "widgets/typedtext.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace TypedNumber {

namespace {

// A text the conversion could not read counts as 0 when it holds no digit.
template <typename T>
bool zeroWithoutDigits(const QString &text, T *value)
{
    if (TypedText::holdsDigit(text))
        return false;
    *value = T(0);
    return true;
}

template <typename T>
bool readOrZero(bool ok, T v, const QString &text, T *value)
{
    if (!ok)
        return zeroWithoutDigits(text, value);
    if (std::isnan(v))
        return false;
    *value = v;
    return true;
}

// Too small for a double ("1e-400"): the conversion reads nothing, yet the text is a finite,
// nonzero mantissa with a negative whole exponent.
bool tooSmallForDouble(const QString &text)
{
    static const QRegularExpression negativeWhole(QStringLiteral("\\A-\\d+\\z"));
    const int e = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    bool ok = false;
    const double mantissa = text.left(e).toDouble(&ok);
    return e > 0 && ok && std::isfinite(mantissa) && mantissa != 0
           && negativeWhole.match(text.mid(e + 1)).hasMatch();
}

// A number whose nearest float is 0 ("1e-50", "-1e-50", "1e-400"). The float conversion fails on
// it and gives 0, which here is also what was typed.
bool tooSmallForFloat(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return tooSmallForDouble(text);
    return v != 0 && static_cast<float>(v) == 0;
}

} // namespace

bool number(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return readOrZero(ok, v, text, value);
}

bool floatNumber(const QString &text, float *value)
{
    bool ok = false;
    const float v = text.toFloat(&ok);
    return readOrZero(ok || tooSmallForFloat(text), v, text, value);
}

bool wholeNumber(const QString &text, int *value)
{
    return TypedText::wholeNumber(text, value) || zeroWithoutDigits(text, value);
}

bool hertz(const QString &text, int *hz)
{
    const QLatin1String unit("Hz");
    if (!text.endsWith(unit))
        return TypedText::wholeNumber(text, hz);
    bool ok = false;
    const double v = text.chopped(unit.size()).toDouble(&ok);
    if (!ok || std::isnan(v))
        return false;
    *hz = ValueCodec::saturatingInt(v); // the callers clamp to their own ranges
    return true;
}

bool kilohertz(const QString &text, double *khz)
{
    const QLatin1String unit("KHz");
    return number(text.endsWith(unit) ? text.chopped(unit.size()) : text, khz);
}

} // namespace TypedNumber
