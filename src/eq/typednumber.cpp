#include "eq/typednumber.h"

#include <QString>
#include <QtGlobal>

#include <cmath>

namespace TypedNumber {

bool finite(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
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
    if (!finite(text.chopped(unit.size()), &v))
        return false;
    // Limited well inside int before the conversion; the callers clamp to their own ranges.
    *hz = static_cast<int>(std::trunc(qBound(-1.0e9, v, 1.0e9)));
    return true;
}

bool kilohertz(const QString &text, double *khz)
{
    const QLatin1String unit("KHz");
    return finite(text.endsWith(unit) ? text.chopped(unit.size()) : text, khz);
}

} // namespace TypedNumber
