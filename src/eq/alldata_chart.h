#ifndef ALLDATA_CHART_H
#define ALLDATA_CHART_H

// Gives bands 0..bandCount-1 of record ch, just imported from a parameter
// file, to the channel's chart; installed as AllData::chartBandsHook.
void feedImportedBands(int ch, int bandCount);

#endif // ALLDATA_CHART_H
