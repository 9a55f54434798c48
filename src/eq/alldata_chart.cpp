// The store's side of the EQ charts: whole curves and single band values
// pushed from the channel records into AllData::isChart.

#include "eq/alldata_chart.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "eq/chartview.h"

#include <algorithm>
#include <cstring>

int cornerHz(int ch, int which, int word)
{
    switch (ch) {
    case 2:
    case 12:
        return which == 0 ? AllData::IndexToFreq(word) : 4000 + 10 * word;
    case 6:
        return AllData::IndexToFreq(word);
    default:
        return word;
    }
}

namespace {

// The chart of record ch, or null when the index is out of range or no chart exists.
Chartview *chartOf(int ch)
{
    if (ch < 0 || ch >= AllData::kChannelCount)
        return nullptr;
    return AllData::isChart[ch];
}

// Selects band n on the chart when it is not selected already.
Chartview *selectBand(int n, int ch)
{
    Chartview *chart = chartOf(ch);
    if (chart && chart->PEQ_N_Value() != n)
        chart->selectPoint(n);
    return chart;
}

} // namespace

void AllData::ShowEQ(int ch)
{
    const int n = BandCount(ch);
    if (n == 0)
        return;
    Channel_Param &rec = channel_parm[ch];

    PEQ_Param peq;
    std::memset(&peq, 0, sizeof(peq));
    std::copy(rec.freq, rec.freq + n, peq.freq);
    std::copy(rec.gain, rec.gain + n, peq.gain);
    std::copy(rec.q, rec.q + n, peq.q);
    // The corners go over as the record holds them. For the records that keep a frequency index
    // or a step, the channel page sets them in Hz right after, before the chart draws again.
    peq.hpf_freq = static_cast<float>(rec.hpf);
    peq.lpf_freq = static_cast<float>(rec.lpf);
    peq.hpf_type = 1;
    peq.lpf_type = 1;
    peq.band_count = rec.band_count;

    rec.marker_flags[0] = (rec.hpf_on != 0 || rec.lpf_on != 0) ? 1 : 0;
    rec.marker_flags[2] = rec.hpf_on != 0 ? 1 : 0;

    Chartview *chart = chartOf(ch);
    if (!chart)
        return;
    chart->setPeqParam(peq);
    chart->setHLSelectable(rec.marker_flags[0] != 0, rec.marker_flags[1] != 0);
    chart->setHPFVisible(rec.marker_flags[2] != 0);
    chart->setLPFVisible(true);
    chart->setBypass(rec.bypass != 0);
}

void AllData::SetChartQ(int n, float q, int ch, bool apply)
{
    Chartview *chart = chartOf(ch);
    if (!chart)
        return;
    PANEL_DIAG(QStringLiteral("isChart[ch]->PEQ_N_Value()"),
               QStringLiteral("%1 %2 %3")
                   .arg(chart->PEQ_N_Value())
                   .arg(n)
                   .arg(apply ? QStringLiteral("true") : QStringLiteral("false")));
    selectBand(n, ch);
    if (apply)
        chart->setSelectedQ(q);
}

void AllData::SetChartFreq(int n, int freq, int ch, bool apply)
{
    Chartview *chart = selectBand(n, ch);
    if (chart && apply)
        chart->setSelectedFreq(static_cast<float>(freq));
}

void AllData::SetChartGain(int n, float gain, int ch, bool apply)
{
    Chartview *chart = selectBand(n, ch);
    if (chart && apply)
        chart->setSelectedGain(gain);
}

void feedImportedBands(int ch, int bandCount)
{
    Chartview *chart = chartOf(ch);
    if (!chart)
        return;
    const Channel_Param &rec = AllData::channel_parm[ch];
    const int n = std::clamp(bandCount, 0, Chartview::kBands);
    PEQ_Param peq = chart->peqParam();
    std::copy(rec.freq, rec.freq + n, peq.freq);
    std::copy(rec.gain, rec.gain + n, peq.gain);
    std::copy(rec.q, rec.q + n, peq.q);
    chart->setPeqParam(peq);
}
