#include "eq/typednumber.h"

#include "data/valuecodec.h"

#include <QString>

#include <cmath>

namespace TypedNumber {

bool number(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || std::isnan(v))
        return false;
    *value = v;
    return true;
}

bool hertz(const QString &text, int *hz)
{
    const QLatin1String unit("Hz");
    if (!text.endsWith(unit)) {
        bool ok = false;
        const int v = text.toInt(&ok, 10);
        if (ok)
            *hz = v;
        return ok;
    }
    double v = 0;
    if (!number(text.chopped(unit.size()), &v))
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
