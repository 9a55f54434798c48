#include "eq/typednumber.h"

#include "data/valuecodec.h"
#include "widgets/typedtext.h"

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
    return readOrZero(ok, v, text, value);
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
